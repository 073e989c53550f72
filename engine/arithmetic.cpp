/*
 * Computes one operation and throws RunTimeError instead of returning an infinite result or
 * dividing by zero.
 */
#include "engine/arithmetic.h"

#include "engine/run_time_error.h"

#include <cmath>

namespace vantrel {

double calculate(OperatorKind kind, double a, double b) {
    double r = 0;
    switch (kind) {
    case OperatorKind::Subtract:
        r = a - b;
        break;
    case OperatorKind::Add:
        r = a + b;
        break;
    case OperatorKind::Divide:
        // Tested before dividing, since 0 / 0 would give NaN, which the isinf check below lets
        // through.
        if (b == 0) {
            throw RunTimeError(ErrorNumber::DivisionByZero);
        }
        r = a / b;
        break;
    case OperatorKind::Multiply:
        r = a * b;
        break;
    }
    if (std::isinf(r)) {
        throw RunTimeError(ErrorNumber::Overflow);
    }
    return r;
}

} // namespace vantrel
