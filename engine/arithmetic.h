#pragma once

namespace vantrel {

enum class OperatorKind { Subtract, Add, Divide, Multiply };

// a op b in double precision. A division by zero, of any dividend, throws
// RunTimeError(DivisionByZero); a result beyond the range of a double throws
// RunTimeError(Overflow). The operands are finite, so no other invalid operation can arise.
double calculate(OperatorKind kind, double a, double b);

} // namespace vantrel
