/*
 * Checks the two conversions between display text and double, and decimal rounding, mostly through
 * tables of named rows. Reading takes the longest number at the start of a text and gives 0 when
 * there is none; only a value beyond the double range raises an error. Writing gives at most
 * fifteen significant digits, and the round-trip test joins both directions. Doubles are compared
 * exactly, so an expected value must be the very double its literal stands for.
 */
#include "engine/number_text.h"
#include "engine/run_time_error.h"
#include "tests/support/table_rows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace vantrel {
namespace {

using testing_session::rowName;

struct ReadCase {
    const char* name;
    Text text;
    double value;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failure would print the row as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class DisplayText : public testing::TestWithParam<ReadCase> {};

TEST_P(DisplayText, reads_the_longest_leading_number) {
    const ReadCase& c = GetParam();
    // Since -0.0 == 0.0, the rows "-0" and "-1e-999" do not settle the sign of the zero that comes
    // back.
    EXPECT_EQ(textToNumber(c.text), c.value) << textToUtf8(c.text);
}

// An exponent counts only when digits follow it: "25E-1" is 2.5, but "3E" and "3e+x" stop after
// the 3. "0x1A" stops at the x and gives 0. Size is judged by value and not by length: 400 zeros
// before a 5 still read as 5, and a zero with a 20-digit exponent stays 0 where a check of the
// exponent alone would report overflow.
INSTANTIATE_TEST_SUITE_P(
    TextToNumber, DisplayText,
    testing::Values(
        ReadCase{"empty", U"", 0}, ReadCase{"lone_minus", U"-", 0},
        ReadCase{"negative_zero", U"-0", 0}, ReadCase{"zero_crlf", U"0\r\n", 0},
        ReadCase{"division_message", U"CANNOT DIVIDE BY ZERO", 0},
        ReadCase{"overflow_message", U"OVERLFLOW", 0}, ReadCase{"trailing_point", U"3.", 3},
        ReadCase{"second_point_stops", U"12.5.3", 12.5}, ReadCase{"leading_zeros", U"007", 7},
        ReadCase{"point_first", U".5", 0.5}, ReadCase{"plus_sign", U"+4", 4},
        ReadCase{"minus_sign", U"-2.5", -2.5}, ReadCase{"exponent_upper", U"1E+15", 1e15},
        ReadCase{"exponent_lower", U"2e3", 2000}, ReadCase{"exponent_negative", U"25E-1", 2.5},
        ReadCase{"exponent_without_digits", U"3E", 3},
        ReadCase{"exponent_sign_without_digits", U"3e+x", 3},
        ReadCase{"blanks_skipped", U" \t 42", 42}, ReadCase{"no_radix_prefix", U"0x1A", 0},
        ReadCase{"junk_after_number", U"12.5abc", 12.5}, ReadCase{"letters", U"abc", 0},
        ReadCase{"nan_is_no_number", U"NaN", 0}, ReadCase{"inf_is_no_number", U"inf", 0},
        ReadCase{"fullwidth_digit_is_no_digit", U"\uFF11", 0},
        ReadCase{"underflow_reads_as_zero", U"-1e-999", 0},
        ReadCase{"many_leading_zeros", Text(400, U'0') + U"5", 5},
        ReadCase{"zero_with_huge_exponent", U"0e99999999999999999999", 0}),
    rowName);

// Overflow has to be found by value again: 400 nines have no exponent at all, and the 20-digit
// exponent does not even fit a 64-bit integer.
TEST(TextToNumber, beyond_the_double_range_raises_overflow) {
    const struct {
        const char* name;
        Text text;
    } rows[] = {
        {"1e999", U"1e999"},
        {"-1e309", U"-1e309"},
        {"400 nines", Text(400, U'9')},
        {"a 20-digit exponent", U"1e99999999999999999999"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        try {
            textToNumber(text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << textToUtf8(text) << " was read";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::Overflow);
        }
    }
}

// The upper edge of the range, the counterpart of the overflow rows: these 17 digits read back as
// exactly the largest finite double.
TEST(TextToNumber, the_largest_double_is_still_read) {
    EXPECT_EQ(textToNumber(U"1.7976931348623157e308"), std::numeric_limits<double>::max());
}

struct WriteCase {
    const char* name;
    double value;
    Text text;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class Value : public testing::TestWithParam<WriteCase> {};

TEST_P(Value, writes_the_standard_form) {
    EXPECT_EQ(numberToText(GetParam().value), GetParam().text);
}

// The exponent form starts at 1E+15 and is chosen after rounding to fifteen digits:
// 999999999999999.9 has sixteen, rounds up to 1000000000000000 and so comes out as "1E+15". Small
// values have no such switch, and 1.5e-20 is written out in full. 0.1 + 0.2 is 0.30000000000000004
// as a double, which fifteen digits reduce to "0.3". A negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    NumberToText, Value,
    testing::Values(WriteCase{"zero", 0.0, U"0"}, WriteCase{"negative_zero", -0.0, U"0"},
                    WriteCase{"integer", 7, U"7"}, WriteCase{"negative", -12, U"-12"},
                    WriteCase{"fraction", 2.5, U"2.5"}, WriteCase{"below_one", 0.33333, U"0.33333"},
                    WriteCase{"negative_below_one", -0.5, U"-0.5"},
                    WriteCase{"small_without_exponent", 0.000001, U"0.000001"},
                    WriteCase{"tiny_without_exponent", 1.5e-20, U"0.000000000000000000015"},
                    WriteCase{"fifteen_nines", 999999999999999.0, U"999999999999999"},
                    WriteCase{"ten_to_the_fifteenth", 1e15, U"1E+15"},
                    WriteCase{"rounds_up_into_exponent_form", 999999999999999.9, U"1E+15"},
                    WriteCase{"exponent_with_mantissa", 9.9999998e15, U"9.9999998E+15"},
                    WriteCase{"fifteen_significant_digits", 1.21932631112635269e17,
                              U"1.21932631112635E+17"},
                    WriteCase{"three_digit_exponent", 1e100, U"1E+100"},
                    WriteCase{"fifteen_digits_kept", 0.1 + 0.2, U"0.3"},
                    WriteCase{"trailing_zeros_dropped", 120.0, U"120"},
                    WriteCase{"large_integer", 123456789012345.0, U"123456789012345"}),
    rowName);

// Text that is already in standard form comes back unchanged, other spellings settle into it:
// "007" reads as 7 and is written "7". Only the first row needs to name the pair type; the others
// take it from there.
TEST(NumberText, standard_forms_survive_the_round_trip) {
    for (const auto& [in, out] : {std::pair<Text, Text>{U"007", U"7"},
                                  {U"-0", U"0"},
                                  {U"2.50", U"2.5"},
                                  {U"1E+15", U"1E+15"},
                                  {U"999999999999999", U"999999999999999"}}) {
        EXPECT_EQ(numberToText(textToNumber(in)), out) << textToUtf8(in);
    }
}

struct RoundCase {
    const char* name;
    double value;
    int places;
    double rounded;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueAndPlaces : public testing::TestWithParam<RoundCase> {};

// Halves are decided on the decimal digits a reader sees. The double nearest to 2.675 lies
// slightly below it, so rounding its binary value would give 2.67, yet 2.68 is expected.
TEST_P(ValueAndPlaces, rounds_the_value_as_read_with_halves_away_from_zero) {
    EXPECT_EQ(roundDecimals(GetParam().value, GetParam().places), GetParam().rounded);
}

// 1.1 + 2.2 is 3.3000000000000003 and must lose its tail, and 9.999995 must carry through all its
// nines to 10. The large value has no decimals to round and must return bit for bit; passing it
// through fifteen-digit text would change it to 1.21932631112635e17.
INSTANTIATE_TEST_SUITE_P(RoundDecimals, ValueAndPlaces,
                         testing::Values(RoundCase{"half_up", 1.000005, 5, 1.00001},
                                         RoundCase{"read_value_half", 2.675, 2, 2.68},
                                         RoundCase{"negative_half_away", -0.000005, 5, -0.00001},
                                         RoundCase{"binary_noise_dropped", 1.1 + 2.2, 5, 3.3},
                                         RoundCase{"below_half_down", 0.333333333, 5, 0.33333},
                                         RoundCase{"carry_through_nines", 9.999995, 5, 10.0},
                                         RoundCase{"too_small_becomes_zero", 0.0000001, 5, 0.0},
                                         RoundCase{"already_short", 12.5, 5, 12.5},
                                         RoundCase{"large_untouched", 1.2193263111263526e17, 5,
                                                   1.2193263111263526e17},
                                         RoundCase{"three_places", 0.2469, 3, 0.247}),
                         rowName);

TEST(RoundDecimals, rounded_result_reads_as_its_short_text) {
    EXPECT_EQ(numberToText(roundDecimals(1.1 + 2.2, 5)), U"3.3");
    EXPECT_EQ(numberToText(roundDecimals(1.0 / 3.0, 5)), U"0.33333");
    // The rounded value is a negative zero. An equality check cannot tell it from 0.0, hence
    // signbit; the next line shows that the sign does not reach the text.
    EXPECT_TRUE(std::signbit(roundDecimals(-0.0000001, 5)));
    EXPECT_EQ(numberToText(roundDecimals(-0.0000001, 5)), U"0");
}

} // namespace
} // namespace vantrel
