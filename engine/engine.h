#pragma once

#include "engine/arithmetic.h"
#include "engine/engine_state.h"
#include "engine/text.h"
#include "engine/toolkit.h"

#include <array>

namespace vantrel {

class RunTimeError;

inline const Text divideByZeroMessage = U"CANNOT DIVIDE BY ZERO";
inline const Text overflowMessage = U"OVERLFLOW";

// The twenty buttons that the overflow lock disables, in the order it disables them.
inline constexpr std::array<Button, 20> lockSet = {
    Button::Command1,  Button::Command2,  Button::Command3,  Button::Command4,  Button::Command5,
    Button::Command6,  Button::Command7,  Button::Command8,  Button::Command9,  Button::Command10,
    Button::Command11, Button::Command12, Button::Command14, Button::Command15, Button::Command16,
    Button::Command17, Button::Command18, Button::Command19, Button::Command20, Button::Command21,
};

// The keypad's operations on the display text and the one EngineState of the window. Every
// operation reads and writes the display through the toolkit, whose focus calls may run the
// display's GotFocus in the middle of an operation.
class Engine {
public:
    explicit Engine(Toolkit& toolkit) : toolkit_(toolkit) {}

    const EngineState& state() const { return state_; }

    // Click handlers of the keypad buttons.
    void digitClick(char32_t digit);
    void pointClick();
    void signChangeClick();
    void backClick();
    void clearClick();
    void operatorClick(OperatorKind kind);
    void equalsClick();

    // Entries typed into the display, which let errors through to the keystroke handler's trap.
    // The keystroke handler keeps their characters from the display.
    void operatorKey(OperatorKind kind);
    void enterKey();
    void escapeKey();
    void backspaceKey();
    void pointKey();
    // A typed digit that starts a new entry empties the display first.
    void typedDigitEntry();

    // A text pasted into the display is the entry under way, so that a pending operation takes
    // it as its second operand. The caret goes to the end of its first line, which stays in view,
    // so that what is typed next follows the pasted number.
    void pasteEntry(const Text& text);

    void clearZeroDisplay();

    // The overflow check and its keypad lock, and the unlock.
    void gaya();
    void gaya2();

    // What every error trap does first: the message for a division by zero, the overflow lock
    // for any other error; then the chain is dropped.
    void trapError(const RunTimeError& error);
    void showOverflow();

    void rewriteInStandardForm();
    void caretToEnd();

private:
    // Runs the pending operation on the accumulator and the display, rounded to five places.
    void evaluatePending();
    void armOperator(OperatorKind kind);
    // The point's first steps, for the button and the key alike: a point on a finished entry or
    // on the division message starts a new entry "0" (startPointEntry); then the entry's points
    // are counted.
    void startPointEntry();
    void countPointsOfEntry();
    void operatorEntry(OperatorKind kind);
    void equalsEntry();
    void buttonTrap(const RunTimeError& error);

    Toolkit& toolkit_;
    EngineState state_;
};

} // namespace vantrel
