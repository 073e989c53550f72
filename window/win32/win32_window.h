#pragma once

#include "engine/engine_state.h"

#include <memory>

namespace vantrel {

// The window Vantrel on the Win32 API: a fixed top-level window with a standard EDIT control as
// the display and 22 standard BUTTON controls, the four shapes painted beneath them.
//
// The window procedure and the display's subclass procedure turn the system's messages into the
// core's calls (window/README.md tells the flow); no dialog manager runs, so the message loop
// hands every key to the core before any control, and Enter and Esc always reach the display.
// SetFocus sends WM_SETFOCUS inside the call, so a focus return from a button runs GotFocus to its
// end before the core's setDisplayFocus() returns.
//
// The header is free of <windows.h>: the handles live in the implementation.
namespace win32 {
class SystemSettings;
}

class Win32Window {
public:
    // Creates the window and its controls, raises Load; the window is not shown yet. It follows
    // Windows' settings (high contrast, dark mode), or those that `settings` tells, which must
    // outlive it.
    Win32Window();
    explicit Win32Window(const win32::SystemSettings& settings);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Shows the window at the system's default position; the display takes the focus.
    void show();
    // Runs the message loop until the window is closed; returns the program's exit code.
    int exec();
    // Handles the messages waiting in the thread's queue as exec() does, then returns: for a test
    // that plays input into the window in its own process.
    void handlePendingMessages();

    // What the window's core holds, for a test that compares the window with the headless one.
    const EngineState& state() const;
    bool unloaded() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vantrel
