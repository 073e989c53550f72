#include "display/display_events.h"

#include "display/accepted_characters.h"
#include "display/virtual_key_codes.h"
#include "engine/number_text.h"
#include "engine/run_time_error.h"

#include <array>
#include <utility>

namespace vantrel {
namespace {

constexpr std::int16_t escCode = 27;
constexpr std::int16_t enterCode = 13;
constexpr std::int16_t backspaceCode = 8;
constexpr std::int16_t pointCode = 46;
// The longest entry: typing stops at it, and the focus return cuts the display to it.
constexpr std::size_t entryLengthLimit = 15;

constexpr std::array<std::pair<std::int16_t, OperatorKind>, 4> operatorKeys = {{
    {'+', OperatorKind::Add},
    {'-', OperatorKind::Subtract},
    {'*', OperatorKind::Multiply},
    {'/', OperatorKind::Divide},
}};

// The keys whose buttons are highlighted while they are held, by Windows virtual-key code.
constexpr std::array<std::pair<std::int16_t, Button>, 18> highlightKeys = {{
    {vk::numpad0, Button::Command10},
    {vk::numpad0 + 1, Button::Command1},
    {vk::numpad0 + 2, Button::Command2},
    {vk::numpad0 + 3, Button::Command3},
    {vk::numpad0 + 4, Button::Command4},
    {vk::numpad0 + 5, Button::Command5},
    {vk::numpad0 + 6, Button::Command6},
    {vk::numpad0 + 7, Button::Command7},
    {vk::numpad0 + 8, Button::Command8},
    {vk::numpad0 + 9, Button::Command9},
    {vk::decimal, Button::Command12},
    {vk::add, Button::Command15},
    {vk::subtract, Button::Command14},
    {vk::multiply, Button::Command18},
    {vk::divide, Button::Command17},
    {vk::escape, Button::Command13},
    {vk::enter, Button::Command19},
    {vk::back, Button::Command16},
}};

} // namespace

void DisplayEvents::gotFocus() {
    // The overflow check sees the whole display before the cut, so that an exponent beyond the
    // 15th character is never cut away unseen.
    engine_.gaya();
    Text display = toolkit_.text();
    if (display == overflowMessage || display == divideByZeroMessage) {
        return;
    }
    if (display.size() > entryLengthLimit - 1) {
        display.resize(entryLengthLimit);
        toolkit_.setText(display);
    }
    if (display.find(U'.') == Text::npos) {
        engine_.rewriteInStandardForm();
    }
    engine_.caretToEnd();
}

void DisplayEvents::keyDown(std::int16_t& keyCode) {
    for (const auto& [code, button] : highlightKeys) {
        if (keyCode == code) {
            toolkit_.setDefault(button, true);
        }
    }
    // While the keypad is locked the text box edits nothing of its own accord either, so that
    // the lock and its text stay together.
    if (toolkit_.text() == overflowMessage) {
        keyCode = 0;
    }
}

void DisplayEvents::keyUp(std::int16_t keyCode) {
    engine_.gaya();
    for (const auto& [code, button] : highlightKeys) {
        if (keyCode == code) {
            toolkit_.setDefault(button, false);
        }
    }
}

void DisplayEvents::keyPress(std::int16_t& keyAscii) {
    try {
        keyPressSteps(keyAscii);
    } catch (const RunTimeError& error) {
        keyAscii = 0;
        engine_.trapError(error);
    }
}

void DisplayEvents::keyPressSteps(std::int16_t& keyAscii) {
    toolkit_.setDisplayFocus();
    if (keyAscii != 0 && !isAcceptedCharacter(static_cast<char16_t>(keyAscii))) {
        keyAscii = 0;
    }
    if (keyAscii == escCode) {
        keyAscii = 0;
        engine_.escapeKey();
        return;
    }
    if (toolkit_.text() == overflowMessage) {
        keyAscii = 0;
    }
    if (keyAscii == enterCode) {
        keyAscii = 0;
        engine_.enterKey();
        return;
    }
    if (keyAscii == backspaceCode) {
        keyAscii = 0;
        engine_.backspaceKey();
    }
    if (keyAscii == pointCode) {
        keyAscii = 0;
        engine_.pointKey();
    }
    if (toolkit_.text() == overflowMessage) {
        keyAscii = 0;
        return;
    }
    engine_.clearZeroDisplay();
    if (keyAscii >= '0' && keyAscii <= '9') {
        engine_.typedDigitEntry();
    }
    for (const auto& [code, kind] : operatorKeys) {
        if (keyAscii == code) {
            keyAscii = 0;
            engine_.operatorKey(kind);
        }
    }
    if (toolkit_.text().size() > entryLengthLimit - 1) {
        keyAscii = 0;
    }
}

} // namespace vantrel
