#pragma once

#include <stdexcept>

namespace vantrel {

// The numbered run-time errors of the arithmetic. The error traps tell a division by zero apart
// from every other failure by this number.
enum class ErrorNumber { Overflow = 6, DivisionByZero = 11 };

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(ErrorNumber number);

    ErrorNumber number() const noexcept { return number_; }

private:
    ErrorNumber number_;
};

} // namespace vantrel
