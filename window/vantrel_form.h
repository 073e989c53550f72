#pragma once

#include "display/display_events.h"
#include "engine/engine.h"
#include "engine/toolkit.h"
#include "window/display_announcement.h"

#include <cstdint>
#include <optional>

namespace vantrel {

// The display's text when the window is created: "0", a carriage return and a line feed.
inline const Text initialDisplayText = U"0\r\n";

// The window Vantrel without its toolkit: it owns the EngineState, through the engine, and binds
// every event of every control to its handler; the window core owns it and raises the events
// that its rules let through. After each event, the form announces the display's new text to a
// screen reader that would not hear it otherwise (`needsAnnouncement`).
class VantrelForm {
public:
    // The window's announcements are heard by `reader`.
    VantrelForm(Toolkit& toolkit, ScreenReader reader)
        : toolkit_(toolkit), reader_(reader), engine_(toolkit), display_(engine_, toolkit) {}

    const EngineState& state() const { return engine_.state(); }

    // Once the window is unloading, by EXIT or by its close box, no event reaches a handler any
    // more, and a typed character is kept from the display.
    void unloading() { unloaded_ = true; }
    bool unloaded() const { return unloaded_; }

    void load();
    // A button's Click; a key chord that stands for the button raises it too. `displayHeldFocus`:
    // the display held the focus before the click, which the button has taken only for it.
    void click(Button button, bool displayHeldFocus);

    void gotFocus();
    void keyDown(std::int16_t& keyCode);
    void keyPress(std::int16_t& keyAscii);
    void keyUp(std::int16_t keyCode);

private:
    // Runs one action of the user; an action raised inside another (the display's GotFocus
    // inside a click) is part of it.
    template <typename Run>
    void act(Run run);
    void runClick(Button button);
    void copyClick();
    void pasteClick();
    void exitClick();

    Toolkit& toolkit_;
    ScreenReader reader_;
    Engine engine_;
    DisplayEvents display_;
    bool unloaded_ = false;
    // The action in progress, if any.
    std::optional<DisplayChange> action_;
};

} // namespace vantrel
