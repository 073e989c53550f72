/*
 * Pairs the error number with the what() text that std::runtime_error carries.
 */
#include "engine/run_time_error.h"

namespace vantrel {

RunTimeError::RunTimeError(ErrorNumber number)
    : std::runtime_error(number == ErrorNumber::Overflow ? "Overflow" : "Division by zero"),
      number_(number) {}

} // namespace vantrel
