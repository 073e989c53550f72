#pragma once

#include <cstdint>

namespace vantrel {

// Windows virtual-key codes, by the names the program and its tests know them by: the one place
// where key numbers are written. The digit and letter keys of the main keyboard have the codes of
// their characters ('0' to '9', 'A' to 'Z').
namespace vk {
inline constexpr std::int16_t back = 0x08;
inline constexpr std::int16_t tab = 0x09;
inline constexpr std::int16_t clear = 0x0C;
inline constexpr std::int16_t enter = 0x0D;
inline constexpr std::int16_t shift = 0x10;
inline constexpr std::int16_t control = 0x11;
inline constexpr std::int16_t menu = 0x12; // Alt
inline constexpr std::int16_t pause = 0x13;
inline constexpr std::int16_t capital = 0x14; // Caps Lock
inline constexpr std::int16_t escape = 0x1B;
inline constexpr std::int16_t space = 0x20;
inline constexpr std::int16_t prior = 0x21; // Page Up
inline constexpr std::int16_t next = 0x22;  // Page Down
inline constexpr std::int16_t end = 0x23;
inline constexpr std::int16_t home = 0x24;
inline constexpr std::int16_t left = 0x25;
inline constexpr std::int16_t up = 0x26;
inline constexpr std::int16_t right = 0x27;
inline constexpr std::int16_t down = 0x28;
inline constexpr std::int16_t snapshot = 0x2C; // Print Screen
inline constexpr std::int16_t insert = 0x2D;
inline constexpr std::int16_t del = 0x2E;
inline constexpr std::int16_t help = 0x2F;
inline constexpr std::int16_t key0 = 0x30;
inline constexpr std::int16_t keyA = 0x41;
inline constexpr std::int16_t leftWindows = 0x5B;
inline constexpr std::int16_t rightWindows = 0x5C;
inline constexpr std::int16_t apps = 0x5D; // the context menu key
inline constexpr std::int16_t numpad0 = 0x60;
inline constexpr std::int16_t multiply = 0x6A;
inline constexpr std::int16_t add = 0x6B;
inline constexpr std::int16_t separator = 0x6C;
inline constexpr std::int16_t subtract = 0x6D;
inline constexpr std::int16_t decimal = 0x6E;
inline constexpr std::int16_t divide = 0x6F;
inline constexpr std::int16_t f1 = 0x70;
inline constexpr std::int16_t numLock = 0x90;
inline constexpr std::int16_t scrollLock = 0x91;
inline constexpr std::int16_t oem1 = 0xBA; // ";" and ":"
inline constexpr std::int16_t oemPlus = 0xBB;
inline constexpr std::int16_t oemComma = 0xBC;
inline constexpr std::int16_t oemMinus = 0xBD;
inline constexpr std::int16_t oemPeriod = 0xBE;
inline constexpr std::int16_t oem2 = 0xBF;   // "/" and "?"
inline constexpr std::int16_t oem3 = 0xC0;   // "`" and "~"
inline constexpr std::int16_t oem4 = 0xDB;   // "[" and "{"
inline constexpr std::int16_t oem5 = 0xDC;   // "\" and "|"
inline constexpr std::int16_t oem6 = 0xDD;   // "]" and "}"
inline constexpr std::int16_t oem7 = 0xDE;   // "'" and '"'
inline constexpr std::int16_t packet = 0xE7; // a character that no key of the layout types
} // namespace vk

} // namespace vantrel
