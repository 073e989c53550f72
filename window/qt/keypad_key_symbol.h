#pragma once

#include "display/virtual_key_codes.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vantrel {

// The keys of the numeric keypad by their key symbols, the names that X11 and Wayland give a key
// once the keyboard layout has been applied (X11's keysymdef.h). A key symbol names the keypad's
// keys on every platform and layout alike, where a toolkit's own marks do not: Qt 6.4 on Wayland
// delivers keypad keys without its keypad modifier. The digits, operators, Enter and decimal keys
// have their Windows keypad codes; with Num Lock off the digit keys move the caret as Windows has
// them. KP_Separator, the decimal key of a German layout, keeps a code of its own, which the
// display's handlers take as the keypad's decimal key (display/keypad_decimal.h).
namespace keysym {
inline constexpr std::uint32_t kpEnter = 0xFF8D;
inline constexpr std::uint32_t kpHome = 0xFF95;
inline constexpr std::uint32_t kpLeft = 0xFF96;
inline constexpr std::uint32_t kpUp = 0xFF97;
inline constexpr std::uint32_t kpRight = 0xFF98;
inline constexpr std::uint32_t kpDown = 0xFF99;
inline constexpr std::uint32_t kpPageUp = 0xFF9A;
inline constexpr std::uint32_t kpPageDown = 0xFF9B;
inline constexpr std::uint32_t kpEnd = 0xFF9C;
inline constexpr std::uint32_t kpBegin = 0xFF9D; // keypad 5 with Num Lock off
inline constexpr std::uint32_t kpInsert = 0xFF9E;
inline constexpr std::uint32_t kpDelete = 0xFF9F;
inline constexpr std::uint32_t kpMultiply = 0xFFAA;
inline constexpr std::uint32_t kpAdd = 0xFFAB;
inline constexpr std::uint32_t kpSeparator = 0xFFAC;
inline constexpr std::uint32_t kpSubtract = 0xFFAD;
inline constexpr std::uint32_t kpDecimal = 0xFFAE;
inline constexpr std::uint32_t kpDivide = 0xFFAF;
inline constexpr std::uint32_t kp0 = 0xFFB0; // to KP_9, 0xFFB9
} // namespace keysym

inline constexpr std::array<std::pair<std::uint32_t, std::int16_t>, 18> keypadKeySymbols = {{
    {keysym::kpEnter, vk::enter},
    {keysym::kpHome, vk::home},
    {keysym::kpLeft, vk::left},
    {keysym::kpUp, vk::up},
    {keysym::kpRight, vk::right},
    {keysym::kpDown, vk::down},
    {keysym::kpPageUp, vk::prior},
    {keysym::kpPageDown, vk::next},
    {keysym::kpEnd, vk::end},
    {keysym::kpBegin, vk::clear},
    {keysym::kpInsert, vk::insert},
    {keysym::kpDelete, vk::del},
    {keysym::kpMultiply, vk::multiply},
    {keysym::kpAdd, vk::add},
    {keysym::kpSeparator, vk::separator},
    {keysym::kpSubtract, vk::subtract},
    {keysym::kpDecimal, vk::decimal},
    {keysym::kpDivide, vk::divide},
}};

// The Windows virtual-key code of the keypad key with the key symbol `keySymbol`; 0 for a key
// symbol of any other key, and for 0, which a platform without key symbols gives.
constexpr std::int16_t keypadVirtualKey(std::uint32_t keySymbol) {
    if (keySymbol >= keysym::kp0 && keySymbol <= keysym::kp0 + 9) {
        return static_cast<std::int16_t>(vk::numpad0 + (keySymbol - keysym::kp0));
    }
    for (const auto& [symbol, code] : keypadKeySymbols) {
        if (symbol == keySymbol) {
            return code;
        }
    }
    return 0;
}

} // namespace vantrel
