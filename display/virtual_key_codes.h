#pragma once

#include <cstdint>

namespace vantrel {

// Windows virtual-key codes of the keys that the program and its tests know by name.
namespace vk {
inline constexpr std::int16_t back = 0x08;
inline constexpr std::int16_t tab = 0x09;
inline constexpr std::int16_t enter = 0x0D;
inline constexpr std::int16_t shift = 0x10;
inline constexpr std::int16_t escape = 0x1B;
inline constexpr std::int16_t space = 0x20;
inline constexpr std::int16_t end = 0x23;
inline constexpr std::int16_t home = 0x24;
inline constexpr std::int16_t left = 0x25;
inline constexpr std::int16_t right = 0x27;
inline constexpr std::int16_t del = 0x2E;
inline constexpr std::int16_t numpad0 = 0x60;
inline constexpr std::int16_t multiply = 0x6A;
inline constexpr std::int16_t add = 0x6B;
inline constexpr std::int16_t subtract = 0x6D;
inline constexpr std::int16_t decimal = 0x6E;
inline constexpr std::int16_t divide = 0x6F;
inline constexpr std::int16_t oemPlus = 0xBB;
inline constexpr std::int16_t oemComma = 0xBC;
inline constexpr std::int16_t oemMinus = 0xBD;
inline constexpr std::int16_t oemPeriod = 0xBE;
inline constexpr std::int16_t oem2 = 0xBF;   // "/" and "?"
inline constexpr std::int16_t packet = 0xE7; // a character that no key of the layout types
} // namespace vk

} // namespace vantrel
