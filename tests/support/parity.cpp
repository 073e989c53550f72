/*
 * Builds sessions of user events, tells which of them a platform cannot play, and runs a session
 * in step on the headless model and on a second window reached through a callback. Random and
 * named sessions both start as bytes read by decodeSession; only the extra chords and the opening
 * paste of a random session are inserted as ready events. playAlike does not consult unplayable,
 * so that question has to be put before it is called. No state is kept between calls: the random
 * generator and the model belong to the caller and are advanced by use.
 */
#include "tests/support/parity.h"

#include "tests/support/session_clicks.h"

#include <algorithm>
#include <array>

namespace vantrel::testing_session {

// An absent caret, character or modifier is printed as -1. The last branch takes what the earlier
// tests leave, the clipboard event, whose two flags print as 1 or 0.
std::string describe(const SessionEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ClickButton>) {
                return "click Command" + std::to_string(buttonNumber(e.button));
            } else if constexpr (std::is_same_v<E, ClickDisplay>) {
                return "click the display, caret " +
                       std::to_string(e.caret ? static_cast<int>(*e.caret) : -1);
            } else if constexpr (std::is_same_v<E, PressKey>) {
                return "key " + std::to_string(e.keystroke.keyCode) + ", character " +
                       std::to_string(e.keystroke.charCode ? int(*e.keystroke.charCode) : -1) +
                       ", " + std::to_string(e.repeats) + " repeats, modifier " +
                       std::to_string(e.modifier ? int(*e.modifier) : -1);
            } else if constexpr (std::is_same_v<E, PressTab>) {
                return "Tab";
            } else if constexpr (std::is_same_v<E, Paste>) {
                // The cut to 40 counts code points and comes before the conversion, so no
                // character is split in its UTF-8 form.
                return "paste '" + textToUtf8(e.text.substr(0, 40)) + "'";
            } else {
                return "clipboard available " + std::to_string(e.available) + ", holds text " +
                       std::to_string(e.holdsText);
            }
        },
        event);
}

// One such event rules out the whole session. The reasons are string literals, so the caller has
// nothing to free.
const char* unplayable(const std::vector<SessionEvent>& session, WindowSystem system) {
    for (const SessionEvent& event : session) {
        if (const auto* clipboard = std::get_if<SetClipboard>(&event);
            clipboard && !clipboard->available) {
            return "a failing clipboard cannot be made on this platform";
        }
        // The clipboard rule above holds for either system; the rules below concern the Windows
        // window alone.
        if (system != WindowSystem::Windows) {
            continue;
        }
        // Wine's gdi32 faults measuring this pair (seen with Wine 8.0).
        if (const auto* paste = std::get_if<Paste>(&event);
            paste && paste->text.find(U"\u02CF\uFFFD") != Text::npos) {
            return "Wine's gdi32 faults on measuring U+02CF before U+FFFD";
        }
        if (const auto* press = std::get_if<PressKey>(&event)) {
            const std::int16_t key = press->keystroke.keyCode;
            // Function key codes are consecutive, so F1 + 9 is F10.
            if (key == vk::menu || key == vk::f1 + 9) {
                return "Alt and F10 open the window menu's loop, which the system runs";
            }
        }
    }
    return nullptr;
}

std::vector<SessionEvent> randomSession(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(96);
    std::generate(bytes.begin(), bytes.end(), [&] { return std::uint8_t(byte(random)); });
    std::vector<SessionEvent> session = decodeSession(bytes);
    // Ctrl+Q ends the session on Linux, so it comes seldom.
    const std::array<PressKey, 7> chords = {{
        {{'C', 3}, 0, vk::control},
        {{vk::insert, std::nullopt}, 0, vk::control},
        {{'V', 22}, 0, vk::control},
        {{vk::insert, std::nullopt}, 0, vk::shift},
        {{vk::tab, 9}, 0, vk::shift},
        {{vk::tab, 9}, 0, vk::shift},
        {{'Q', 17}, 0, vk::control},
    }};
    // The distribution includes both of its ends, hence count - 1. The count must be at least 1,
    // since 0 would wrap round to the largest size.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int n = 0; n < 4; ++n) {
        // Three times in four the last chord is left out of the draw, so Ctrl+Q has to stay last
        // in the array. Its chance per draw is 1/4 * 1/7 = 1/28, while Shift+Tab, listed twice,
        // comes up more often than any other chord.
        const PressKey& chord = chords[pick(chords.size() - (pick(4) == 0 ? 0 : 1))];
        // The + 1 lets a chord land after the last event, and keeps the draw valid when the bytes
        // decoded to no event at all.
        session.insert(session.begin() + static_cast<std::ptrdiff_t>(pick(session.size() + 1)),
                       chord);
    }
    // The clipboard holds a number from the start.
    Text number = Text(1, U"0123456789"[pick(10)]) + U"." + Text(1, U"0123456789"[pick(10)]);
    // Inserted after the chords, so that it stands before even a chord that was placed at the
    // front.
    session.insert(session.begin(), Paste{number});
    return session;
}

std::vector<std::pair<std::string, std::vector<SessionEvent>>> paritySessions() {
    // The paste chord after a click: the display holds what the clipboard holds.
    SessionBytes paste;
    paste.pasteUtf8("7").click(buttonFor('1')).key({'V', 22}, 0, vk::control);
    // Shift+Tab from the display and back, then a chord of each kind on a button.
    SessionBytes backwards;
    backwards.type("12").key({vk::tab, 9}, 0, vk::shift).key({vk::tab, 9}, 0, vk::shift);
    backwards.key({'C', 3}, 0, vk::control).tab().key({vk::insert, std::nullopt}, 0, vk::shift);
    backwards.tab().key({vk::insert, std::nullopt}, 0, vk::control).key({'V', 22}, 0, vk::control);
    return {
        {"paste_chord_after_a_click", decodeSession(paste.bytes())},
        {"shift_tab_and_chords_on_buttons", decodeSession(backwards.bytes())},
    };
}

std::optional<std::string>
playAlike(const std::vector<SessionEvent>& session, HeadlessWindow& model,
          const std::function<void(const SessionEvent&)>& play,
          const std::function<std::string(const HeadlessWindow&)>& differences) {
    // A difference present before any event is reported apart, so that it is not blamed on the
    // first one.
    if (const std::string found = differences(model); !found.empty()) {
        return "as the window opens: " + found;
    }
    int step = 0;
    for (const SessionEvent& event : session) {
        ++step;
        // Qualified because the parameter play hides the function of that name.
        testing_session::play(model, event);
        play(event);
        // Compared before the test for a closed window, so the event that closes it is checked
        // too.
        if (const std::string found = differences(model); !found.empty()) {
            return "event " + std::to_string(step) + " (" + describe(event) + "): " + found;
        }
        if (model.unloaded()) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace vantrel::testing_session
