#pragma once

namespace vantrel {

// What a desktop may ask of the window's state. The window has one size, the layout's: it can be
// minimized, but never maximized or made full-screen, whoever asks (a decoration's button, a
// double-click on its title, a keyboard shortcut, the compositor).
struct WindowState {
    bool minimized = false;
    bool maximized = false;
    bool fullScreen = false;
};

// The state the window takes when `asked` is asked of it.
constexpr WindowState keptState(WindowState asked) {
    return WindowState{asked.minimized, false, false};
}

} // namespace vantrel
