/*
 * Checks how a pasted text is tidied before it goes into the display. Two things are removed: one
 * line break at the very end, and digit grouping when the whole text is a single number that can
 * be read in one way only. A text that fails the second test in any point stays as it was, apart
 * from that line break. The table is laid out in that order, with the refused forms last.
 */
#include "engine/pasted_text.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing_session::rowName;

struct PasteRow {
    const char* name;
    Text pasted;
    Text shown;
};

// Keeps failure messages to the row's name; googletest looks it up through the namespace of
// PasteRow.
void PrintTo(const PasteRow& row, std::ostream* out) {
    *out << row.name;
}

class PastedText : public testing::TestWithParam<PasteRow> {};

TEST_P(PastedText, becomes_the_display_text) {
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(textToUtf8(cleanPastedText(GetParam().pasted)), textToUtf8(GetParam().shown));
}

const PasteRow rows[] = {
    // One line break at the end.
    {"lf_dropped", U"1.5\n", U"1.5"},
    {"cr_lf_dropped", U"1.5\r\n", U"1.5"},
    {"cr_dropped", U"1.5\r", U"1.5"},
    {"only_one_break_dropped", U"1.5\n\n", U"1.5\n"},
    {"only_one_cr_lf_dropped", U"1.5\r\n\r\n", U"1.5\r\n"},
    {"lf_cr_loses_only_the_cr", U"1.5\n\r", U"1.5\n"},
    {"lone_break_becomes_empty", U"\n", U""},
    {"inner_break_kept", U"1.5\n2", U"1.5\n2"},
    {"several_lines_kept_whole", U"1\r\n2\r\n3\r\n", U"1\r\n2\r\n3"},
    {"blank_before_break_kept", U"1.5 \n", U"1.5 "},
    {"text_without_break_unchanged", U"12.5abc", U"12.5abc"},
    {"empty_stays_empty", U"", U""},
    // One number written with digit grouping that cannot be misread.
    {"comma_with_fraction", U"1,234.5", U"1234.5"},
    {"two_commas", U"1,234,567", U"1234567"},
    {"two_commas_with_fraction", U"12,345,678.25", U"12345678.25"},
    {"space", U"1 234", U"1234"},
    {"spaces_with_fraction", U"123 456 789.5", U"123456789.5"},
    {"no_break_space", U"1\u00A0234", U"1234"},
    {"narrow_no_break_space", U"1\u202F234\u202F567", U"1234567"},
    {"thin_space", U"1\u2009234.75", U"1234.75"},
    {"apostrophe", U"1'234'567.5", U"1234567.5"},
    {"apostrophe_alone", U"12'345", U"12345"},
    {"hyphen_minus", U"-1,234.5", U"-1234.5"},
    {"minus_sign_becomes_hyphen", U"\u22121 234", U"-1234"},
    {"surrounding_blanks_dropped", U"  1,234.5\t", U"1234.5"},
    {"surrounding_no_break_spaces_dropped", U"\u00A01 234\u00A0", U"1234"},
    {"after_trailing_break", U"1,234.5\r\n", U"1234.5"},
    {"zero_groups", U"0,000,000", U"0000000"},
    // Everything else goes in as it stands.
    {"one_comma_alone", U"1,234", U"1,234"},
    {"point_grouping_comma_fraction", U"1.234,5", U"1.234,5"},
    {"point_grouping", U"1.234.567", U"1.234.567"},
    {"group_of_two", U"1,23.5", U"1,23.5"},
    {"group_of_four", U"1 2345", U"1 2345"},
    {"first_group_of_four", U"1234,567.5", U"1234,567.5"},
    {"mixed_separators", U"1,234 567", U"1,234 567"},
    {"mixed_blanks", U"1 234\u00A0567", U"1 234\u00A0567"},
    {"two_spaces_between_groups", U"1  234", U"1  234"},
    {"separator_at_the_start", U",234.5", U",234.5"},
    {"separator_at_the_end", U"1,234,", U"1,234,"},
    {"separator_before_point", U"1,234,.5", U"1,234,.5"},
    {"point_without_fraction_digits", U"1,234.", U"1,234."},
    {"separator_in_fraction", U"1,234.567,8", U"1,234.567,8"},
    {"two_signs", U"--1,234.5", U"--1,234.5"},
    {"plus_sign", U"+1,234.5", U"+1,234.5"},
    {"sign_after_blank_inside", U"- 1 234", U"- 1 234"},
    {"exponent", U"1,234.5E3", U"1,234.5E3"},
    {"letters_after", U"1,234.5 kg", U"1,234.5 kg"},
    {"two_numbers_on_two_lines", U"1,234.5\n1", U"1,234.5\n1"},
    {"break_before_the_number", U"\n1,234.5", U"\n1,234.5"},
    {"ungrouped_number_keeps_blanks", U" 12.5 ", U" 12.5 "},
    {"minus_sign_without_grouping", U"\u22125", U"\u22125"},
    {"tab_is_no_separator", U"1\t234", U"1\t234"},
};
// googletest insists on distinct test names within a suite, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(CleanPastedText, PastedText, testing::ValuesIn(rows), rowName);

} // namespace
} // namespace vantrel
