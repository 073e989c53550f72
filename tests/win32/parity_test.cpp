// The real Win32 window in this process against the headless model of the toolkit's rules: the
// fuzz seeds, the parity sessions and random sessions, played on both as a user would, must leave
// the same display, clipboard, marks, focus and engine state after every event.
//
// The mouse goes through the system's input (SendInput), so that a press on a button reaches the
// window as the user's does; a click that puts the caret into the text is sent to the display at
// the character's place, which may lie outside the part of a long text in view. Keys are posted
// to the control that holds the focus, as the system queues them, with the character that the
// model's keystroke types following as WM_CHAR: the model pairs any key with any character, which
// no keyboard layout does. The key message marks itself as translated already (the key-up flag of
// its scan code), so that the message loop's TranslateMessage adds no character of its own.

#include "tests/support/parity.h"
#include "tests/support/seed_corpus.h"
#include "tests/support/session_checks.h"
#include "tests/support/session_script.h"
#include "window/headless/headless_window.h"
#include "window/win32/win32_clipboard.h"
#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_text.h"
#include "window/win32/win32_window.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <windows.h>

namespace vantrel {
namespace {

using namespace testing_session;

// The session as this platform carries it: a text on the clipboard ends at its first NUL, and a
// key with Alt held (Alt+F4 among them) is left out, as the release of Alt would open the window
// menu's loop, which the system runs.
std::vector<SessionEvent> asThisPlatformCarriesIt(std::vector<SessionEvent> session) {
    for (SessionEvent& event : session) {
        if (auto* paste = std::get_if<Paste>(&event)) {
            paste->text = paste->text.substr(0, paste->text.find(U'\0'));
        }
    }
    std::erase_if(session, [](const SessionEvent& event) {
        const auto* press = std::get_if<PressKey>(&event);
        return press != nullptr && press->modifier == vk::menu;
    });
    return session;
}

class Win32Parity : public ::testing::Test {
protected:
    void playAlike(const std::vector<SessionEvent>& session) {
        win32::clearClipboard(nullptr);
        HeadlessWindow model(WindowSystem::Windows);
        window_ = std::make_unique<Win32Window>();
        window_->show();
        hwnd_ = FindWindowW(win32::windowClassName, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        SetForegroundWindow(hwnd_);
        settle();
        const std::optional<std::string> failed = testing_session::playAlike(
            session, model, [this](const SessionEvent& event) { play(event); },
            [this](const HeadlessWindow& m) { return differences(m); });
        window_.reset();
        settle();
        ASSERT_FALSE(failed) << *failed;
    }

private:
    HWND control(int id) const { return GetDlgItem(hwnd_, id); }
    HWND button(Button b) const { return control(win32::buttonId(b)); }
    HWND display() const { return control(win32::displayId); }

    void settle() { window_ ? window_->handlePendingMessages() : drain(); }

    static void drain() {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            DispatchMessageW(&msg);
        }
    }

    std::wstring displayWide() const { return win32::windowText(display()); }

    Text displayText() const {
        const std::wstring wide = displayWide();
        return win32::textFromWide(wide.data(), wide.size());
    }

    // A press and a release of the left mouse button at a point of the screen, through the
    // system's input. The clicks are stamped a second apart, so that no two make a double click,
    // which the model does not know.
    void mouseClickAt(POINT screen) {
        SetCursorPos(screen.x, screen.y);
        clickTime_ = std::max(clickTime_, static_cast<DWORD>(GetTickCount())) + 1000;
        std::array<INPUT, 2> inputs{};
        inputs[0].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[0].mi.time = clickTime_;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        inputs[1].mi.time = clickTime_;
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        settle();
    }

    void clickControl(HWND target, POINT client) {
        ClientToScreen(target, &client);
        mouseClickAt(client);
    }

    void clickButton(Button b) {
        RECT r{};
        GetClientRect(button(b), &r);
        clickControl(button(b), {r.right / 2, r.bottom / 2});
    }

    // Where a click puts the caret after `units` UTF-16 units of the display's text, in the
    // display's client pixels. The text is aligned to the right: a click right of a line puts
    // the caret at its end.
    POINT caretPoint(std::size_t units) const {
        RECT client{};
        GetClientRect(display(), &client);
        const int length = GetWindowTextLengthW(display());
        if (units < static_cast<std::size_t>(length)) {
            const auto at = static_cast<DWORD>(SendMessageW(display(), EM_POSFROMCHAR, units, 0));
            return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at)) + 1};
        }
        const int lastLine = static_cast<int>(SendMessageW(display(), EM_GETLINECOUNT, 0, 0)) - 1;
        const auto lineStart = SendMessageW(display(), EM_LINEINDEX, lastLine, 0);
        int y = 1;
        if (lineStart < length) {
            y += static_cast<short>(HIWORD(SendMessageW(display(), EM_POSFROMCHAR, lineStart, 0)));
        } else if (lastLine > 0) {
            const auto before = SendMessageW(display(), EM_LINEINDEX, lastLine - 1, 0);
            TEXTMETRICW metrics{};
            const HDC dc = GetDC(display());
            const HGDIOBJ previous = SelectObject(
                dc, reinterpret_cast<HFONT>(SendMessageW(display(), WM_GETFONT, 0, 0)));
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            ReleaseDC(display(), dc);
            y += static_cast<short>(HIWORD(SendMessageW(display(), EM_POSFROMCHAR, before, 0))) +
                 metrics.tmHeight;
        }
        return {client.right - 2, y};
    }

    void clickDisplay(std::optional<std::size_t> caret) {
        RECT r{};
        GetClientRect(display(), &r);
        // Right of the text's first line: the caret goes to its end.
        clickControl(display(), {r.right - 2, 8});
        if (caret) {
            const Text text = displayText();
            const std::size_t at = std::min(*caret, text.size());
            const std::size_t units = win32::wideFromText(text.substr(0, at)).size();
            const POINT p = caretPoint(units);
            const LPARAM where = MAKELPARAM(p.x, p.y);
            PostMessageW(display(), WM_LBUTTONDOWN, MK_LBUTTON, where);
            PostMessageW(display(), WM_LBUTTONUP, 0, where);
            settle();
        }
    }

    // Holds a modifier down, or lets it go, as the keyboard's state tells the window.
    static void holdKey(std::int16_t key, bool down) {
        std::array<BYTE, 256> state{};
        GetKeyboardState(state.data());
        state[static_cast<std::uint8_t>(key)] = down ? 0x80 : 0;
        SetKeyboardState(state.data());
    }

    static HWND focusOrWindow(HWND window) {
        const HWND focus = GetFocus();
        return focus != nullptr ? focus : window;
    }

    void postKey(UINT message, std::int16_t key, bool repeated) {
        // The transition flag marks the key as released for TranslateMessage, which so types no
        // character of its own.
        LPARAM flags = 1 | (LPARAM{1} << 31);
        if (message == WM_KEYDOWN && key == VK_PACKET) {
            // A key that types a character without a key of its own carries the character where
            // the scan code goes, and TranslateMessage types it.
            flags = 1 | static_cast<LPARAM>(typedByPacket_) << 16;
        }
        if (message == WM_KEYDOWN && repeated) {
            flags |= LPARAM{1} << 30;
        } else if (message == WM_KEYUP) {
            flags |= LPARAM{1} << 30;
        }
        PostMessageW(focusOrWindow(hwnd_), message, static_cast<WPARAM>(std::uint16_t(key)), flags);
    }

    void playKey(const PressKey& press) {
        const std::int16_t key = press.keystroke.keyCode;
        if (press.modifier) {
            holdKey(*press.modifier, true);
            postKey(WM_KEYDOWN, *press.modifier, false);
            settle();
        }
        for (int n = 0; n <= press.repeats; ++n) {
            typedByPacket_ = static_cast<std::uint16_t>(press.keystroke.charCode.value_or(0));
            postKey(WM_KEYDOWN, key, n > 0);
            if (press.keystroke.charCode && key != VK_PACKET) {
                PostMessageW(focusOrWindow(hwnd_), WM_CHAR,
                             static_cast<WPARAM>(std::uint16_t(*press.keystroke.charCode)), 1);
            }
            settle();
        }
        postKey(WM_KEYUP, key, false);
        settle();
        if (press.modifier) {
            holdKey(*press.modifier, false);
            postKey(WM_KEYUP, *press.modifier, false);
            settle();
        }
    }

    void play(const SessionEvent& event) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, ClickButton>) {
                    clickButton(e.button);
                } else if constexpr (std::is_same_v<E, ClickDisplay>) {
                    clickDisplay(e.caret);
                } else if constexpr (std::is_same_v<E, PressKey>) {
                    playKey(e);
                } else if constexpr (std::is_same_v<E, PressTab>) {
                    playKey(PressKey{Keystroke{vk::tab, std::nullopt}, 0, std::nullopt});
                } else if constexpr (std::is_same_v<E, Paste>) {
                    win32::putClipboardText(nullptr, e.text);
                    clickButton(Button::Command21);
                } else if constexpr (std::is_same_v<E, SetClipboard>) {
                    if (!e.holdsText) {
                        win32::clearClipboard(nullptr);
                    }
                }
            },
            event);
    }

    std::string differences(const HeadlessWindow& model) const {
        std::string found;
        const auto add = [&found](const std::string& what) {
            found += (found.empty() ? "" : "; ") + what;
        };
        if (model.unloaded() != window_->unloaded() || model.unloaded() != !IsWindow(hwnd_)) {
            add("unloaded");
            return found;
        }
        if (model.unloaded()) {
            return found;
        }
        const std::optional<Text> clipboard = win32::clipboardText(nullptr, maxPasteLength);
        if ((model.clipboard() ? std::optional(win32::wideFromText(*model.clipboard()))
                               : std::nullopt) !=
            (clipboard ? std::optional(win32::wideFromText(*clipboard)) : std::nullopt)) {
            add("clipboard '" + textToUtf8(clipboard.value_or(U"(none)")).substr(0, 40) +
                "', model '" + textToUtf8(model.clipboard().value_or(U"(none)")).substr(0, 40) +
                "'");
        }
        // As UTF-16 units, which is all the control holds: the model's lone surrogate is one unit.
        if (win32::wideFromText(model.display()) != displayWide()) {
            add("display '" + textToUtf8(displayText()).substr(0, 80) + "', model '" +
                model.displayUtf8().substr(0, 80) + "'");
        }
        for (Button b : allButtons) {
            if (model.enabled(b) != (IsWindowEnabled(button(b)) != FALSE)) {
                add("Command" + std::to_string(buttonNumber(b)) + " enabled");
            }
            const auto style = static_cast<UINT>(GetWindowLongPtrW(button(b), GWL_STYLE));
            if (model.isDefault(b) != ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)) {
                add("Command" + std::to_string(buttonNumber(b)) + " default");
            }
        }
        const Button* modelButton = std::get_if<Button>(&model.focus());
        if (GetFocus() != (modelButton ? button(*modelButton) : display())) {
            add("focus");
        }
        if (!sameEngineState(model.state(), window_->state())) {
            add("engine state");
        }
        return found;
    }

    std::unique_ptr<Win32Window> window_;
    HWND hwnd_ = nullptr;
    DWORD clickTime_ = 0;
    std::uint16_t typedByPacket_ = 0;
};

class Win32SeedParity : public Win32Parity, public ::testing::WithParamInterface<std::string> {};

TEST_P(Win32SeedParity, seed_plays_alike_on_the_model_and_the_window) {
    const std::vector<SessionEvent> session =
        asThisPlatformCarriesIt(decodeSession(seedBytes(GetParam())));
    if (const char* reason = unplayable(session, WindowSystem::Windows)) {
        GTEST_SKIP() << reason;
    }
    playAlike(session);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Win32SeedParity, ::testing::ValuesIn(seedNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

class Win32SessionParity : public Win32Parity, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(Win32SessionParity, session_plays_alike_on_the_model_and_the_window) {
    playAlike(asThisPlatformCarriesIt(paritySessions()[GetParam()].second));
}

INSTANTIATE_TEST_SUITE_P(Sessions, Win32SessionParity,
                         ::testing::Range(std::size_t{0}, paritySessions().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return paritySessions()[info.param].first;
                         });

// Whether a random session's pastes are such as the seeds hold: short, and of the paste
// alphabet's characters. A paste of thousands of characters takes the EDIT control minutes under
// Wine, and Wine's gdi32 faults measuring some other characters; the seeds paste both.
bool pastesLikeTheSeeds(const std::vector<SessionEvent>& session) {
    return std::all_of(session.begin(), session.end(), [](const SessionEvent& event) {
        const auto* paste = std::get_if<Paste>(&event);
        return paste == nullptr ||
               (paste->text.size() <= 1000 &&
                std::all_of(paste->text.begin(), paste->text.end(),
                            [](char32_t c) { return pasteAlphabet.find(c) != Text::npos; }));
    });
}

TEST_F(Win32Parity, random_sessions_play_alike_on_the_model_and_the_window) {
    std::mt19937 random(20261222);
    int played = 0;
    for (int n = 0; n < 1000; ++n) {
        const std::vector<SessionEvent> session = asThisPlatformCarriesIt(randomSession(random));
        if (unplayable(session, WindowSystem::Windows) != nullptr || !pastesLikeTheSeeds(session)) {
            continue;
        }
        SCOPED_TRACE("random session " + std::to_string(n));
        playAlike(session);
        if (HasFatalFailure()) {
            return;
        }
        ++played;
    }
    EXPECT_GT(played, 100);
}

} // namespace
} // namespace vantrel
