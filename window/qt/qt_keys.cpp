/*
 * Turns a Qt key event into the three things the rest of the window asks of it: a key code, the
 * modifiers held and the characters typed. The functions keep no state and read only the event and
 * constant tables, so they can be called in whatever order suits. The code and the characters are
 * worked out separately: Ctrl and Alt change what is typed but take no part in choosing the code.
 * The text path first rules out the keys for which isTextBoxKey answers true.
 */
#include "window/qt/qt_keys.h"

#include "display/virtual_key_codes.h"
#include "window/qt/keypad_key_symbol.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace vantrel {
namespace {

// Searched only when Qt sets its keypad modifier, so Key_Plus gives vk::add here but vk::oemPlus
// in the main table. A keypad key without an entry, such as Key_Up, falls through to the main
// table and gets its code there.
constexpr std::array<std::pair<int, std::int16_t>, 16> keypadKeys = {{
    {Qt::Key_Asterisk, vk::multiply},
    {Qt::Key_Plus, vk::add},
    {Qt::Key_Comma, vk::separator},
    {Qt::Key_Minus, vk::subtract},
    {Qt::Key_Period, vk::decimal},
    {Qt::Key_Slash, vk::divide},
    {Qt::Key_Enter, vk::enter},
    {Qt::Key_Return, vk::enter},
    {Qt::Key_Insert, vk::insert}, // the keypad's digits with Num Lock off
    {Qt::Key_End, vk::end},
    {Qt::Key_Down, vk::down},
    {Qt::Key_PageDown, vk::next},
    {Qt::Key_Left, vk::left},
    {Qt::Key_Clear, vk::clear},
    {Qt::Key_Right, vk::right},
    {Qt::Key_Home, vk::home},
}};

// Qt names a key by the symbol it produces, so both symbols of one key need an entry:
// Key_Semicolon and Key_Colon both lead to vk::oem1. Unshifted digits, letters and function keys
// are absent because virtualKeyCode computes them first.
constexpr std::array<std::pair<int, std::int16_t>, 71> mainKeys = {{
    {Qt::Key_Backspace, vk::back},
    {Qt::Key_Tab, vk::tab},
    {Qt::Key_Backtab, vk::tab},
    {Qt::Key_Clear, vk::clear},
    {Qt::Key_Return, vk::enter},
    {Qt::Key_Enter, vk::enter},
    {Qt::Key_Shift, vk::shift},
    {Qt::Key_Control, vk::control},
    {Qt::Key_Alt, vk::menu},
    {Qt::Key_AltGr, vk::menu},
    {Qt::Key_Pause, vk::pause},
    {Qt::Key_CapsLock, vk::capital},
    {Qt::Key_Escape, vk::escape},
    {Qt::Key_Space, vk::space},
    {Qt::Key_PageUp, vk::prior},
    {Qt::Key_PageDown, vk::next},
    {Qt::Key_End, vk::end},
    {Qt::Key_Home, vk::home},
    {Qt::Key_Left, vk::left},
    {Qt::Key_Up, vk::up},
    {Qt::Key_Right, vk::right},
    {Qt::Key_Down, vk::down},
    {Qt::Key_Print, vk::snapshot},
    {Qt::Key_Insert, vk::insert},
    {Qt::Key_Delete, vk::del},
    {Qt::Key_Help, vk::help},
    {Qt::Key_Meta, vk::leftWindows},
    {Qt::Key_Super_L, vk::leftWindows},
    {Qt::Key_Super_R, vk::rightWindows},
    {Qt::Key_Menu, vk::apps},
    {Qt::Key_NumLock, vk::numLock},
    {Qt::Key_ScrollLock, vk::scrollLock},
    // Shifted digits: the digit key.
    {Qt::Key_ParenRight, vk::key0},
    {Qt::Key_Exclam, vk::key0 + 1},
    {Qt::Key_At, vk::key0 + 2},
    {Qt::Key_NumberSign, vk::key0 + 3},
    {Qt::Key_Dollar, vk::key0 + 4},
    {Qt::Key_Percent, vk::key0 + 5},
    {Qt::Key_AsciiCircum, vk::key0 + 6},
    {Qt::Key_Ampersand, vk::key0 + 7},
    {Qt::Key_Asterisk, vk::key0 + 8},
    {Qt::Key_ParenLeft, vk::key0 + 9},
    // Punctuation: the OEM codes of a US keyboard.
    {Qt::Key_Semicolon, vk::oem1},
    {Qt::Key_Colon, vk::oem1},
    {Qt::Key_Equal, vk::oemPlus},
    {Qt::Key_Plus, vk::oemPlus},
    {Qt::Key_Comma, vk::oemComma},
    {Qt::Key_Less, vk::oemComma},
    {Qt::Key_Minus, vk::oemMinus},
    {Qt::Key_Underscore, vk::oemMinus},
    {Qt::Key_Period, vk::oemPeriod},
    {Qt::Key_Greater, vk::oemPeriod},
    {Qt::Key_Slash, vk::oem2},
    {Qt::Key_Question, vk::oem2},
    {Qt::Key_QuoteLeft, vk::oem3},
    {Qt::Key_AsciiTilde, vk::oem3},
    {Qt::Key_BracketLeft, vk::oem4},
    {Qt::Key_BraceLeft, vk::oem4},
    {Qt::Key_Backslash, vk::oem5},
    {Qt::Key_Bar, vk::oem5},
    {Qt::Key_BracketRight, vk::oem6},
    {Qt::Key_BraceRight, vk::oem6},
    {Qt::Key_Apostrophe, vk::oem7},
    {Qt::Key_QuoteDbl, vk::oem7},
}};

// Ctrl with these keys types a control code, as it does on Windows.
constexpr std::array<std::pair<int, char16_t>, 8> controlKeys = {{
    {Qt::Key_BracketLeft, 27},
    {Qt::Key_Backslash, 28},
    {Qt::Key_BracketRight, 29},
    {Qt::Key_AsciiCircum, 30},
    {Qt::Key_Underscore, 31},
    {Qt::Key_Return, 10},
    {Qt::Key_Enter, 10},
    {Qt::Key_Backspace, 127},
}};

// Linear search in which the first match wins. The result 0 means no entry, so no table may use 0
// as a real code.
template <std::size_t N>
std::int16_t lookUp(const std::array<std::pair<int, std::int16_t>, N>& table, int key) {
    for (const auto& [qtKey, code] : table) {
        if (qtKey == key) {
            return code;
        }
    }
    return 0;
}

} // namespace

std::int16_t virtualKeyCode(const QKeyEvent& event) {
    if (const std::int16_t code = keypadVirtualKey(event.nativeVirtualKey())) {
        return code;
    }
    const int key = event.key();
    // This block has to precede the main digit range: Qt gives Key_7 for both sevens, and only the
    // modifier leads to numpad0 + 7 instead of key0 + 7.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return static_cast<std::int16_t>(vk::numpad0 + (key - Qt::Key_0));
        }
        if (const std::int16_t code = lookUp(keypadKeys, key)) {
            return code;
        }
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<std::int16_t>(vk::key0 + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<std::int16_t>(vk::keyA + (key - Qt::Key_A));
    }
    // Relies on consecutive values on both sides: Key_F5 gives vk::f1 + 4. A key above F24 drops
    // to the table, finds nothing and gives 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::int16_t>(vk::f1 + (key - Qt::Key_F1));
    }
    return lookUp(mainKeys, key);
}

KeyModifiers heldModifiers(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The values are matched by position, so their order, Ctrl, Shift, Alt, Meta, must stay that
    // of the fields of KeyModifiers.
    return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier),
            modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::MetaModifier)};
}

bool isTextBoxKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

QString typedCharacters(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const int key = event.key();
    // Tested first because Qt may attach text to such a key, Delete for instance, which would
    // otherwise come out as a typed character. Ctrl and Alt together pass on to the last switch,
    // since AltGr can be reported that way and does type characters.
    if (isTextBoxKey(event) || (alt && !control)) {
        return {};
    }
    if (control && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Key_A gives 1, so Ctrl+C gives 3; Shift makes no difference.
            return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
        }
        for (const auto& [qtKey, code] : controlKeys) {
            if (qtKey == key) {
                return QString(QChar(code));
            }
        }
        // Any other Ctrl chord types nothing, even if the event carries text.
        return {};
    }
    // These keys get fixed characters whatever text the event carries, so both Enter keys give 13.
    // Other keys pass on the event's text, which may be empty or longer than one unit.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(u'\r'));
    case Qt::Key_Escape:
        return QString(QChar(u'\x1b'));
    case Qt::Key_Backspace:
        return QString(QChar(u'\b'));
    default:
        return event.text();
    }
}

} // namespace vantrel
