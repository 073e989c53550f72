/*
 * Checks, one table row at a time, that keypadVirtualKey turns an X11 keypad symbol into the
 * Windows virtual-key code beside it, and gives 0 for symbols it leaves alone.
 */
#include "display/virtual_key_codes.h"
#include "tests/support/table_rows.h"
#include "window/qt/keypad_key_symbol.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing_session::rowName;

// A virtualKey of 0 is the expected answer for a symbol that is no key of the mapping, not a key
// code.
struct SymbolCase {
    const char* name;
    std::uint32_t keySymbol; // as X11's keysymdef.h names it
    std::int16_t virtualKey;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SymbolCase; without it a failing row would be printed as raw bytes.
void PrintTo(const SymbolCase& c, std::ostream* out) {
    *out << c.name;
}

class KeySymbol : public testing::TestWithParam<SymbolCase> {};

TEST_P(KeySymbol, names_the_keypad_key_by_its_windows_code) {
    EXPECT_EQ(keypadVirtualKey(GetParam().keySymbol), GetParam().virtualKey);
}

// One key can have two rows: keypad 5 sends 0xFFB5 with Num Lock on, which is 5 past 0xFFB0 and so
// numpad0 + 5, but 0xFF9D with it off, which is clear. The rows expecting 0 include near
// neighbours, such as 0xFFA9 just below multiply's 0xFFAA. GoogleTest needs the names that rowName
// returns to be unique.
INSTANTIATE_TEST_SUITE_P(
    KeypadKeySymbol, KeySymbol,
    testing::Values(
        SymbolCase{"kp_0", 0xFFB0, vk::numpad0}, SymbolCase{"kp_5", 0xFFB5, vk::numpad0 + 5},
        SymbolCase{"kp_9", 0xFFB9, vk::numpad0 + 9}, SymbolCase{"kp_decimal", 0xFFAE, vk::decimal},
        SymbolCase{"kp_separator_of_a_comma_layout", 0xFFAC, vk::separator},
        SymbolCase{"kp_add", 0xFFAB, vk::add}, SymbolCase{"kp_subtract", 0xFFAD, vk::subtract},
        SymbolCase{"kp_multiply", 0xFFAA, vk::multiply},
        SymbolCase{"kp_divide", 0xFFAF, vk::divide}, SymbolCase{"kp_enter", 0xFF8D, vk::enter},
        SymbolCase{"kp_home_num_lock_off", 0xFF95, vk::home},
        SymbolCase{"kp_left_num_lock_off", 0xFF96, vk::left},
        SymbolCase{"kp_up_num_lock_off", 0xFF97, vk::up},
        SymbolCase{"kp_right_num_lock_off", 0xFF98, vk::right},
        SymbolCase{"kp_down_num_lock_off", 0xFF99, vk::down},
        SymbolCase{"kp_page_up_num_lock_off", 0xFF9A, vk::prior},
        SymbolCase{"kp_page_down_num_lock_off", 0xFF9B, vk::next},
        SymbolCase{"kp_end_num_lock_off", 0xFF9C, vk::end},
        SymbolCase{"kp_begin_num_lock_off", 0xFF9D, vk::clear},
        SymbolCase{"kp_insert_num_lock_off", 0xFF9E, vk::insert},
        SymbolCase{"kp_delete_num_lock_off", 0xFF9F, vk::del},
        // Other keys are left to the toolkit's own names.
        SymbolCase{"no_key_symbol", 0, 0}, SymbolCase{"main_digit_7", 0x37, 0},
        SymbolCase{"main_comma", 0x2C, 0}, SymbolCase{"main_period", 0x2E, 0},
        SymbolCase{"main_return", 0xFF0D, 0}, SymbolCase{"kp_space", 0xFF80, 0},
        SymbolCase{"kp_equal", 0xFFBD, 0}, SymbolCase{"f1_after_kp_9", 0xFFBE, 0},
        SymbolCase{"before_kp_multiply", 0xFFA9, 0}),
    rowName);

} // namespace
} // namespace vantrel
