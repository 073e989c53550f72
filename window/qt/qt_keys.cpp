#include "window/qt/qt_keys.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace vantrel {
namespace {

constexpr std::array<std::pair<int, std::int16_t>, 16> keypadKeys = {{
    {Qt::Key_Asterisk, 0x6A}, // VK_MULTIPLY
    {Qt::Key_Plus, 0x6B},     // VK_ADD
    {Qt::Key_Comma, 0x6C},    // VK_SEPARATOR
    {Qt::Key_Minus, 0x6D},    // VK_SUBTRACT
    {Qt::Key_Period, 0x6E},   // VK_DECIMAL
    {Qt::Key_Slash, 0x6F},    // VK_DIVIDE
    {Qt::Key_Enter, 0x0D},    // VK_RETURN
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Insert, 0x2D}, // the keypad's digits with Num Lock off
    {Qt::Key_End, 0x23},
    {Qt::Key_Down, 0x28},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Home, 0x24},
}};

constexpr std::array<std::pair<int, std::int16_t>, 71> mainKeys = {{
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // Shifted digits: the digit key.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    // Punctuation: the VK_OEM codes of a US keyboard.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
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
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return static_cast<std::int16_t>(0x60 + (key - Qt::Key_0));
        }
        if (const std::int16_t code = lookUp(keypadKeys, key)) {
            return code;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return static_cast<std::int16_t>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::int16_t>(0x70 + (key - Qt::Key_F1));
    }
    return lookUp(mainKeys, key);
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
    if (isTextBoxKey(event) || (alt && !control)) {
        return {};
    }
    if (control && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
        }
        for (const auto& [qtKey, code] : controlKeys) {
            if (qtKey == key) {
                return QString(QChar(code));
            }
        }
        return {};
    }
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
