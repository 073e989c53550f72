/*
 * Translates between bytes and user sessions and plays single events on the headless window.
 * decodeSession turns any byte string into events by taking remainders, so no value is rejected,
 * while SessionBytes writes the same format and refuses some arguments that would not read back.
 * Reader and writer share the opcodes, paste modes, modifier table and paste alphabet, so a change
 * to one side needs the matching change on the other. Saved byte sequences depend on these too:
 * reordering an enumeration or the alphabet gives them another meaning. play then applies one
 * decoded event and reports what the session checks need to know.
 */
#include "tests/support/session_script.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel::testing_session {

// Bytes select characters by their position here, from '0' at 0 and '.' at 10 to the last at 38.
// The null character is appended by itself because a literal would end at it, and the two
// surrogates are given as numbers because an escape in a literal cannot name them.
const Text pasteAlphabet = Text(U"0123456789.-+eE \t\r\n") + U'\0' +
                           U"\u200F\u202E\U0001F600\uFFFDNainfOVRLFW,x" + char32_t{0xD800} +
                           char32_t{0xDFFF};

namespace {

// A byte selects an opcode by its remainder modulo opcodeCount, which must stay last: with 7
// opcodes, byte 9 reads as 2, a key press.
enum Opcode : std::uint8_t {
    clickButtonOp,
    clickDisplayOp,
    pressKeyOp,
    typeCharacterOp,
    tabOp,
    pasteOp,
    clipboardOp,
    opcodeCount,
};

enum PasteMode : std::uint8_t { utf8Mode, codePointMode, alphabetMode, repeatMode, pasteModeCount };

// Caret bytes below this value are positions; this value and those above it mean no position.
constexpr std::uint8_t noCaret = 0x80;
constexpr std::array<std::int16_t, 3> modifierKeys = {vk::shift, vk::control, vk::menu};

// Reads the input bytes front to back; a read past the end marks the reader exhausted.
class ByteReader {
public:
    // The span is not copied, so the bytes must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    bool exhausted() const { return exhausted_; }

    std::uint8_t byte() {
        if (atEnd()) {
            exhausted_ = true;
            return 0;
        }
        return bytes_[position_++];
    }

    std::uint16_t word() {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation. Bytes 0x34, 0x12 give 0x1234.
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

    // Up to n bytes, fewer when the input ends first.
    std::span<const std::uint8_t> take(std::size_t n) {
        // Running short here does not mark the reader exhausted, unlike byte(), so a paste whose
        // text is cut off is still kept as an event.
        const std::size_t count = std::min(n, bytes_.size() - std::min(position_, bytes_.size()));
        const auto taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool exhausted_ = false;
};

char32_t alphabetCharacter(std::uint8_t index) {
    return pasteAlphabet[index % pasteAlphabet.size()];
}

Text decodePasteText(ByteReader& in) {
    const auto mode = static_cast<PasteMode>(in.byte() % pasteModeCount);
    // Counts bytes in utf8Mode and characters in the other modes.
    const std::size_t length = in.word();
    Text text;
    switch (mode) {
    case utf8Mode: {
        const auto bytes = in.take(length);
        text = textFromUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        break;
    }
    case codePointMode: {
        const auto bytes = in.take(3 * length);
        // An incomplete group of three at the end is dropped.
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            const char32_t value = bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16);
            // The remainder keeps the value within Unicode's range, surrogates included: 0xFFFFFF
            // becomes 0xFFFF.
            text.push_back(value % 0x110000);
        }
        break;
    }
    case alphabetMode:
        for (std::uint8_t b : in.take(length)) {
            text.push_back(alphabetCharacter(b));
        }
        break;
    case repeatMode: {
        const auto pattern = in.take(in.byte());
        // Without a pattern the remainder below would divide by zero; the text stays empty.
        if (pattern.empty()) {
            break;
        }
        text.reserve(length);
        // Pattern bytes 1, 2 with length 5 give "12121", so a few bytes of input can make a long
        // text.
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(alphabetCharacter(pattern[i % pattern.size()]));
        }
        break;
    }
    case pasteModeCount:
        break;
    }
    text.resize(std::min(text.size(), maxPasteLength));
    return text;
}

// Bit 0 of the flags says that a character code follows the key code, bits 1 to 3 hold the
// repeats, bit 4 says that there is a modifier and bits 5 and 6 choose it. Ctrl+V with its
// character 22 and no repeats has flags 0x31, then 0x56 0x00 and 0x16 0x00. The unused choice 3
// wraps round to Shift.
PressKey decodeKey(ByteReader& in) {
    const std::uint8_t flags = in.byte();
    PressKey press;
    press.repeats = (flags >> 1) & 0x7;
    if (flags & 0x10) {
        press.modifier = modifierKeys[((flags >> 5) & 0x3) % modifierKeys.size()];
    }
    press.keystroke.keyCode = static_cast<std::int16_t>(in.word());
    if (flags & 0x1) {
        press.keystroke.charCode = static_cast<std::int16_t>(in.word());
    }
    return press;
}

PressKey decodeTypedCharacter(ByteReader& in) {
    const std::uint8_t b = in.byte();
    const char c = static_cast<char>(b & 0x7F);
    PressKey press;
    // The top bit chooses the keypad over the main keys; the other seven are the character.
    press.keystroke = (b & 0x80) ? keypadKey(c) : mainKey(c);
    return press;
}

} // namespace

std::vector<SessionEvent> decodeSession(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    std::vector<SessionEvent> events;
    // Each round reads at least the opcode byte, so the loop ends on any input.
    while (!in.atEnd()) {
        SessionEvent event;
        switch (static_cast<Opcode>(in.byte() % opcodeCount)) {
        case clickButtonOp:
            event = ClickButton{buttonFromNumber(in.byte() % buttonCount + 1)};
            break;
        case clickDisplayOp: {
            const std::uint8_t caret = in.byte();
            event =
                ClickDisplay{caret < noCaret ? std::optional<std::size_t>(caret) : std::nullopt};
            break;
        }
        case pressKeyOp:
            event = decodeKey(in);
            break;
        case typeCharacterOp:
            event = decodeTypedCharacter(in);
            break;
        case tabOp:
            event = PressTab{};
            break;
        case pasteOp:
            event = Paste{decodePasteText(in)};
            break;
        case clipboardOp: {
            const std::uint8_t flags = in.byte();
            // The second bit is inverted: 1 means available with text, 3 available without text.
            event = SetClipboard{(flags & 0x1) != 0, (flags & 0x2) == 0};
            break;
        }
        case opcodeCount:
            break;
        }
        // An event whose fixed fields ran past the end was filled with zeros, so it is dropped
        // instead of played.
        if (in.exhausted()) {
            break;
        }
        events.push_back(std::move(event));
    }
    return events;
}

SessionBytes& SessionBytes::click(Button button) {
    bytes_.push_back(clickButtonOp);
    bytes_.push_back(static_cast<std::uint8_t>(buttonIndex(button)));
    return *this;
}

SessionBytes& SessionBytes::clickDisplay(std::optional<std::uint8_t> caret) {
    // Checked before anything is written, so a refused call leaves the bytes as they were.
    if (caret && *caret >= noCaret) {
        throw std::invalid_argument("caret positions go up to 127");
    }
    bytes_.push_back(clickDisplayOp);
    bytes_.push_back(caret.value_or(noCaret));
    return *this;
}

SessionBytes& SessionBytes::key(const Keystroke& keystroke, int repeats,
                                std::optional<std::int16_t> modifier) {
    // The repeats have three bits; 8 would spill into the modifier bit.
    if (repeats < 0 || repeats > 7) {
        throw std::invalid_argument("a held key repeats up to 7 times");
    }
    std::uint8_t flags = static_cast<std::uint8_t>((keystroke.charCode ? 0x1 : 0) | (repeats << 1));
    if (modifier) {
        const auto found = std::find(modifierKeys.begin(), modifierKeys.end(), *modifier);
        if (found == modifierKeys.end()) {
            throw std::invalid_argument("a chord's modifier is Shift, Ctrl or Alt");
        }
        flags |= static_cast<std::uint8_t>(0x10 | ((found - modifierKeys.begin()) << 5));
    }
    bytes_.push_back(pressKeyOp);
    bytes_.push_back(flags);
    put16(static_cast<std::uint16_t>(keystroke.keyCode));
    if (keystroke.charCode) {
        put16(static_cast<std::uint16_t>(*keystroke.charCode));
    }
    return *this;
}

SessionBytes& SessionBytes::type(std::string_view keys) {
    for (char c : keys) {
        bytes_.push_back(typeCharacterOp);
        bytes_.push_back(static_cast<std::uint8_t>(c & 0x7F));
    }
    return *this;
}

SessionBytes& SessionBytes::typeOnKeypad(std::string_view keys) {
    for (char c : keys) {
        bytes_.push_back(typeCharacterOp);
        bytes_.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x7F)));
    }
    return *this;
}

SessionBytes& SessionBytes::tab() {
    bytes_.push_back(tabOp);
    return *this;
}

SessionBytes& SessionBytes::pasteUtf8(std::string_view utf8) {
    bytes_.push_back(pasteOp);
    bytes_.push_back(utf8Mode);
    put16(static_cast<std::uint16_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
    return *this;
}

// The inverse of codePointMode, three bytes each, lowest first: U+1F600 is written 0x00 0xF6 0x01.
// Lone surrogates, which UTF-8 has no valid form for, can be pasted this way.
SessionBytes& SessionBytes::pasteCodePoints(const Text& text) {
    bytes_.push_back(pasteOp);
    bytes_.push_back(codePointMode);
    put16(static_cast<std::uint16_t>(text.size()));
    for (char32_t c : text) {
        bytes_.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    return *this;
}

// Takes positions in the alphabet, not characters; alphabetIndices makes them from ASCII text.
SessionBytes& SessionBytes::pasteAlphabet(std::string_view indices) {
    bytes_.push_back(pasteOp);
    bytes_.push_back(alphabetMode);
    put16(static_cast<std::uint16_t>(indices.size()));
    bytes_.insert(bytes_.end(), indices.begin(), indices.end());
    return *this;
}

SessionBytes& SessionBytes::pasteRepeated(std::string_view indices, std::uint16_t length) {
    if (indices.empty() || indices.size() > 255) {
        throw std::invalid_argument("a repeated pattern has 1 to 255 characters");
    }
    bytes_.push_back(pasteOp);
    bytes_.push_back(repeatMode);
    // The full length goes before the pattern's own size, in the order decodePasteText reads them.
    put16(length);
    bytes_.push_back(static_cast<std::uint8_t>(indices.size()));
    bytes_.insert(bytes_.end(), indices.begin(), indices.end());
    return *this;
}

SessionBytes& SessionBytes::clipboard(bool available, bool holdsText) {
    bytes_.push_back(clipboardOp);
    bytes_.push_back(static_cast<std::uint8_t>((available ? 0x1 : 0) | (holdsText ? 0 : 0x2)));
    return *this;
}

void SessionBytes::put16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

// "1.5" gives the bytes 1, 10, 5.
std::string alphabetIndices(std::string_view ascii) {
    std::string indices;
    for (char c : ascii) {
        const auto at = pasteAlphabet.find(static_cast<char32_t>(static_cast<unsigned char>(c)));
        if (at == Text::npos) {
            throw std::invalid_argument(std::string("not in the paste alphabet: ") + c);
        }
        indices.push_back(static_cast<char>(at));
    }
    return indices;
}

EventOutcome play(HeadlessWindow& window, const SessionEvent& event) {
    // The focus leaves the display when another control holds it before the event, when an
    // enabled button is clicked (it takes the focus before its Click runs) and on Tab.
    bool leftDisplay = !window.displayHasFocus();
    bool pasted = false;
    bool keyAfterFocusReturn = false;
    // Must run before the click itself, which may disable the button or move the focus.
    const auto clickOf = [&](Button button) {
        leftDisplay = leftDisplay || window.enabled(button);
        pasted = button == Button::Command21 && window.enabled(button);
    };
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ClickButton>) {
                clickOf(e.button);
                window.click(e.button);
            } else if constexpr (std::is_same_v<E, ClickDisplay>) {
                window.clickDisplay(e.caret);
            } else if constexpr (std::is_same_v<E, PressKey>) {
                const Button* focused = std::get_if<Button>(&window.focus());
                // Space on a focused button counts as a click of it, so it can leave the display
                // or paste just as the mouse does.
                if (focused && e.keystroke.keyCode == vk::space) {
                    clickOf(*focused);
                }
                keyAfterFocusReturn =
                    e.keystroke.keyCode != vk::space && e.keystroke.keyCode != vk::tab;
                // Tab moves the focus whether it comes as a key press or as PressTab, so both
                // count as leaving.
                leftDisplay = leftDisplay || e.keystroke.keyCode == vk::tab;
                if (e.modifier) {
                    window.chord(*e.modifier, e.keystroke, e.repeats);
                } else {
                    window.key(e.keystroke, e.repeats);
                }
            } else if constexpr (std::is_same_v<E, PressTab>) {
                leftDisplay = true;
                window.tab();
            } else if constexpr (std::is_same_v<E, Paste>) {
                window.setClipboard(e.text);
                clickOf(Button::Command21);
                window.click(Button::Command21);
            } else if constexpr (std::is_same_v<E, SetClipboard>) {
                window.setClipboardAvailable(e.available);
                // With holdsText set, whatever the clipboard already holds is left alone.
                if (!e.holdsText) {
                    window.setClipboard(std::nullopt);
                }
            }
        },
        event);
    // A closed window has no focus to ask about, so a default outcome is returned.
    if (window.unloaded()) {
        return {};
    }
    // The focus has come back only if it was away at some point and the display holds it now; a
    // display that kept it throughout does not count.
    return {leftDisplay && window.displayHasFocus(), pasted, keyAfterFocusReturn};
}

} // namespace vantrel::testing_session
