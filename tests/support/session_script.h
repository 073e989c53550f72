#pragma once

#include "window/headless/headless_window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel::testing_session {

// One thing a user does to the window. A session is a list of them; the fuzz target reads one from
// its input bytes, the soak draws them at random, and both play them on a window.
struct ClickButton {
    Button button = Button::Command1;
};
// A click into the display; with a caret position, the click puts the caret there.
struct ClickDisplay {
    std::optional<std::size_t> caret;
};
// A keystroke, held for `repeats` further KeyDown and KeyPress. In a chord the modifier goes down
// first and comes up last, and the key brings the character code that the chord types (Ctrl+C
// types 3).
struct PressKey {
    Keystroke keystroke;
    int repeats = 0;
    std::optional<std::int16_t> modifier;
};
struct PressTab {};
// Another program puts `text` on the clipboard, then the user clicks "PASTE".
struct Paste {
    Text text;
};
// The clipboard becomes available or failing; with holdsText false it holds no text at all.
struct SetClipboard {
    bool available = true;
    bool holdsText = true;
};

using SessionEvent =
    std::variant<ClickButton, ClickDisplay, PressKey, PressTab, Paste, SetClipboard>;

inline constexpr std::size_t maxPasteLength = 64 * 1024;

// The characters that the alphabet and repeat paste modes pick from, by byte value modulo its size.
extern const Text pasteAlphabet;

// The byte format of a session (see tests/fuzz/README.md): a sequence of events, each an opcode
// byte (taken modulo 7) and its operands; bytes run out at the end, and an event whose operands are
// cut short is dropped.
std::vector<SessionEvent> decodeSession(std::span<const std::uint8_t> bytes);

// Writes sessions in that format: the seed corpus and the tests build their inputs with it.
class SessionBytes {
public:
    SessionBytes& click(Button button);
    SessionBytes& clickDisplay(std::optional<std::uint8_t> caret = std::nullopt);
    SessionBytes& key(const Keystroke& keystroke, int repeats = 0,
                      std::optional<std::int16_t> modifier = std::nullopt);
    SessionBytes& type(std::string_view keys);         // keys of the main keyboard
    SessionBytes& typeOnKeypad(std::string_view keys); // keys of the numeric keypad
    SessionBytes& tab();
    SessionBytes& pasteUtf8(std::string_view utf8);
    SessionBytes& pasteCodePoints(const Text& text);
    SessionBytes& pasteAlphabet(std::string_view alphabetIndices);
    SessionBytes& pasteRepeated(std::string_view alphabetIndices, std::uint16_t length);
    SessionBytes& clipboard(bool available, bool holdsText = true);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void put16(std::uint16_t value);
    std::vector<std::uint8_t> bytes_;
};

// The index in pasteAlphabet of each character of `ascii`, for SessionBytes' alphabet pastes.
std::string alphabetIndices(std::string_view ascii);

struct EventOutcome {
    // The event gave the display the focus that another control held, so its GotFocus ran.
    bool focusReturned = false;
    // The event clicked an enabled "PASTE".
    bool pasted = false;
    // The event was a key that, after a focus return, acted in the display as typed there, so
    // the display is what the key left, not what GotFocus did.
    bool keyAfterFocusReturn = false;
};

// Plays one event on the headless window.
EventOutcome play(HeadlessWindow& window, const SessionEvent& event);

} // namespace vantrel::testing_session
