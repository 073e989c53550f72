#pragma once

#include "engine/text.h"

namespace vantrel {

// The longest leading number of the text, after leading spaces and tabs: an optional sign,
// digits with at most one ".", then optionally "E" or "e" with an optional sign and digits.
// No leading number reads as 0. Throws RunTimeError(Overflow) beyond the range of a double; a
// magnitude too small for a double reads as 0.
double textToNumber(const Text& text);

// The standard text of a finite double: at most 15 significant digits, "." as the point, a
// leading "-" for a negative value, no trailing zeros, "0" for zero of either sign. Magnitudes
// of 1E+15 or more (after the rounding to 15 digits) take exponent form with an uppercase "E";
// small magnitudes never do.
Text numberToText(double x);

// x rounded to n decimal places, n >= 0. The digits rounded are those of x's shortest
// round-trip decimal form, the value as the user reads it, and halves go away from zero.
double roundDecimals(double x, int n);

} // namespace vantrel
