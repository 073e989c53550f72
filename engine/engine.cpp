/*
 * Runs the calculator as a chain of entries kept as text: an operator stores the display as the
 * accumulator, and the next operator or equals combines the two. The flags in state_ tell whether
 * the next digit starts a new entry and which operation waits. The click methods that compute or
 * convert catch RunTimeError themselves, while the key methods let it pass to their caller, which
 * must hand it to trapError. An overflow or exponent form locks the keypad through gaya, and
 * clearing unlocks it through gaya2.
 */
#include "engine/engine.h"

#include "engine/number_text.h"
#include "engine/run_time_error.h"

#include <algorithm>

namespace vantrel {
namespace {

// The rounded text also becomes the accumulator, so rounding carries on through a chain: 1 / 3
// gives 0.33333, and times 3 then gives 0.99999.
constexpr int decimalPlaces = 5;

std::int32_t& pendingFlag(EngineState& s, OperatorKind kind) {
    switch (kind) {
    case OperatorKind::Subtract:
        return s.pendingSubtract;
    case OperatorKind::Add:
        return s.pendingAdd;
    case OperatorKind::Divide:
        return s.pendingDivide;
    case OperatorKind::Multiply:
        break;
    }
    return s.pendingMultiply;
}

// Relies on at most one flag being set, which armOperator ensures by clearing all before setting
// one. With none set the answer is Multiply.
OperatorKind pendingKind(const EngineState& s) {
    if (s.pendingSubtract == 1) {
        return OperatorKind::Subtract;
    }
    if (s.pendingAdd == 1) {
        return OperatorKind::Add;
    }
    if (s.pendingDivide == 1) {
        return OperatorKind::Divide;
    }
    return OperatorKind::Multiply;
}

// Arming an operator sets startNewEntry to 1, and a digit, point or paste sets it back to 0, so
// both conditions together mean that something was entered after the operator.
bool secondOperandEntered(const EngineState& s) {
    return s.startNewEntry == 0 && s.operatorArmed == 1;
}

} // namespace

// Empties a display of "0" so that typing 5 gives "5", not "05", but keeps "0." and "0.5", whose
// second character is the point. The conversion throws for a number beyond the range of a double.
void Engine::clearZeroDisplay() {
    const Text display = toolkit_.text();
    const Text standard = numberToText(textToNumber(display));
    if (standard.front() == U'0' && !(display.size() >= 2 && display[1] == U'.')) {
        toolkit_.setText(Text());
    }
}

void Engine::digitClick(char32_t digit) {
    if (state_.startNewEntry == 1) {
        toolkit_.setText(Text());
        state_.startNewEntry = 0;
    }
    try {
        clearZeroDisplay();
    } catch (const RunTimeError&) {
        // Only a pasted number beyond the range of a double gets here.
        showOverflow();
        return;
    }
    // The text is read afresh because clearZeroDisplay may just have emptied it.
    toolkit_.setText(toolkit_.text() + digit);
    state_.resultShown = 0;
    toolkit_.setDisplayFocus();
}

void Engine::startPointEntry() {
    // The division message is no number to extend: a point starts a new entry on it.
    if (state_.startNewEntry == 1 || toolkit_.text() == divideByZeroMessage) {
        toolkit_.setText(U"0");
        state_.startNewEntry = 0;
    }
}

void Engine::countPointsOfEntry() {
    const Text display = toolkit_.text();
    state_.pointCount = static_cast<std::int32_t>(std::count(display.begin(), display.end(), U'.'));
}

void Engine::pointClick() {
    startPointEntry();
    countPointsOfEntry();
    // Read after startPointEntry, which may have replaced the text with "0"; the point then makes
    // it "0.".
    const Text display = toolkit_.text();
    if (state_.pointCount > 0) {
        state_.pointEntered = 1;
        state_.pointCount = 0;
    }
    if (state_.pointEntered != 0) {
        return;
    }
    toolkit_.setText(display + U'.');
    state_.pointEntered = 1;
}

// Works on the text alone, so no conversion can throw: "5" becomes "-5" and back, and an empty
// display becomes "-".
void Engine::signChangeClick() {
    Text display = toolkit_.text();
    if (display == divideByZeroMessage) {
        display = Text(U"0");
    }
    if (!display.empty() && display.front() == U'-') {
        toolkit_.setText(display.substr(1));
    } else {
        toolkit_.setText(U'-' + display);
    }
    toolkit_.setDisplayFocus();
}

void Engine::backClick() {
    if (toolkit_.text() == divideByZeroMessage) {
        toolkit_.setText(U"0");
    }
    Text display = toolkit_.text();
    if (display.empty()) {
        return;
    }
    // A shown result is not shortened; only an entry is.
    if (state_.resultShown == 0) {
        display.pop_back();
        toolkit_.setText(display);
    }
    if (!display.empty() && display.back() == U'.') {
        state_.pointEntered = 0;
    }
    toolkit_.setDisplayFocus();
}

void Engine::clearClick() {
    gaya2();
    toolkit_.setText(U"0");
    state_.resetChain(0);
    toolkit_.setDisplayFocus();
}

// Everything that can throw comes before the display and accumulator change, so a failed
// calculation leaves both as they were for trapError.
void Engine::evaluatePending() {
    state_.operandText = toolkit_.text();
    const double a = textToNumber(state_.accumulatorText);
    const double b = textToNumber(state_.operandText);
    const OperatorKind kind = pendingKind(state_);
    const double r = calculate(kind, a, b);
    const Text result = numberToText(roundDecimals(r, decimalPlaces));
    toolkit_.setText(result);
    state_.accumulatorText = result;
    state_.operatorArmed = 0;
    pendingFlag(state_, kind) = 0;
}

void Engine::armOperator(OperatorKind kind) {
    state_.operatorArmed = 1;
    state_.startNewEntry = 1;
    state_.clearPending();
    pendingFlag(state_, kind) = 1;
}

// In 2 + 3 *, the + stores "2", the 3 ends the wait for a new entry, and the * evaluates to 5
// before arming itself. A second operator pressed straight after the first meets neither branch
// and merely replaces it.
void Engine::operatorEntry(OperatorKind kind) {
    state_.resultShown = 1;
    state_.pointEntered = 0;
    state_.pointCount = 0;
    if (secondOperandEntered(state_)) {
        evaluatePending();
    } else if (state_.operatorArmed == 0) {
        state_.accumulatorText = toolkit_.text();
    }
    armOperator(kind);
}

void Engine::operatorClick(OperatorKind kind) {
    try {
        operatorEntry(kind);
        // This is the operator just pressed, not the one that operatorEntry may have evaluated.
        switch (kind) {
        case OperatorKind::Subtract:
        case OperatorKind::Add:
            toolkit_.setDisplayFocus();
            gaya();
            break;
        case OperatorKind::Divide:
            toolkit_.setDisplayFocus();
            break;
        case OperatorKind::Multiply:
            gaya();
            toolkit_.setDisplayFocus();
            break;
        }
    } catch (const RunTimeError& error) {
        buttonTrap(error);
    }
}

void Engine::operatorKey(OperatorKind kind) {
    rewriteInStandardForm();
    caretToEnd();
    operatorEntry(kind);
    caretToEnd();
    if (kind == OperatorKind::Add || kind == OperatorKind::Multiply) {
        gaya();
    }
}

// With 2 + = there is no second operand, so the display stays 2 and nothing is calculated.
void Engine::equalsEntry() {
    if (secondOperandEntered(state_)) {
        evaluatePending();
    }
    state_.resultShown = 1;
    state_.resetChain(1);
}

void Engine::equalsClick() {
    try {
        equalsEntry();
        toolkit_.setDisplayFocus();
        gaya();
    } catch (const RunTimeError& error) {
        buttonTrap(error);
    }
}

void Engine::enterKey() {
    rewriteInStandardForm();
    caretToEnd();
    equalsEntry();
    // Set again because evaluatePending may have replaced the text.
    caretToEnd();
    gaya();
}

void Engine::escapeKey() {
    toolkit_.setText(U"0");
    caretToEnd();
    state_.resetChain(0);
    toolkit_.setDisplayFocus();
    gaya2();
}

// Shortens the standard form of the number, and unlike backClick puts "0" in place of an emptied
// display.
void Engine::backspaceKey() {
    rewriteInStandardForm();
    caretToEnd();
    Text display = toolkit_.text();
    if (state_.resultShown == 0) {
        display.pop_back();
    }
    if (display.empty()) {
        display = Text(U"0");
    }
    toolkit_.setText(display);
    caretToEnd();
}

// Unlike pointClick, decides by counting points alone and ignores pointEntered: "12" becomes
// "12.", while "1.5" stays.
void Engine::pointKey() {
    state_.pointCount = 0;
    if (toolkit_.text().empty()) {
        toolkit_.setText(U"0.");
    }
    startPointEntry();
    countPointsOfEntry();
    const Text display = toolkit_.text();
    if (state_.pointCount == 0) {
        toolkit_.setText(display + U'.');
    }
    caretToEnd();
}

// Only makes room; the caller leaves the keystroke standing, so the text box inserts the digit
// itself.
void Engine::typedDigitEntry() {
    if (state_.startNewEntry == 1) {
        toolkit_.setText(Text());
        state_.startNewEntry = 0;
        state_.resultShown = 0;
        toolkit_.setDisplayFocus();
        caretToEnd();
    }
}

void Engine::pasteEntry(const Text& text) {
    toolkit_.setText(text);
    // The caret goes before the first line break, at 2 for "12\r\n34", or to the end when there is
    // none, as npos is cut to the size.
    toolkit_.setSelStart(std::min(text.find_first_of(U"\r\n"), text.size()));
    state_.startNewEntry = 0;
    state_.resultShown = 0;
}

void Engine::gaya() {
    const Text display = toolkit_.text();
    // The division message is a message, not a number in exponent form.
    if (display == divideByZeroMessage) {
        return;
    }
    if (std::none_of(display.begin(), display.end(),
                     [](char32_t c) { return c == U'E' || c == U'e'; })) {
        return;
    }
    toolkit_.setText(overflowMessage);
    toolkit_.setDisplayFocus();
    for (Button b : lockSet) {
        toolkit_.setEnabled(b, false);
    }
}

void Engine::gaya2() {
    for (Button b : lockSet) {
        toolkit_.setEnabled(b, true);
    }
}

// gaya locks only when it finds an E or e in the display, so the lock depends on the message
// containing one.
void Engine::showOverflow() {
    toolkit_.setText(overflowMessage);
    gaya();
}

// A division by zero leaves the keypad enabled under its message, while an overflow also locks it.
void Engine::trapError(const RunTimeError& error) {
    if (error.number() == ErrorNumber::DivisionByZero) {
        toolkit_.setText(divideByZeroMessage);
    }
    state_.resetChain(0);
    if (error.number() == ErrorNumber::Overflow) {
        showOverflow();
    }
}

void Engine::buttonTrap(const RunTimeError& error) {
    trapError(error);
    toolkit_.setDisplayFocus();
}

void Engine::rewriteInStandardForm() {
    toolkit_.setText(numberToText(textToNumber(toolkit_.text())));
}

void Engine::caretToEnd() {
    toolkit_.setSelStart(toolkit_.text().size());
}

} // namespace vantrel
