#pragma once

#include "engine/engine.h"
#include "engine/toolkit.h"

#include <cstdint>

namespace vantrel {

// The display's own events: the normalisation when the focus arrives, the keystroke filter that
// runs the keypad from the keyboard, and the highlight of the button a held key stands for.
class DisplayEvents {
public:
    DisplayEvents(Engine& engine, Toolkit& toolkit) : engine_(engine), toolkit_(toolkit) {}

    void gotFocus();
    // keyCode is a Windows virtual-key code; the shift state plays no part. keyDown may set it to
    // 0, and the text box then leaves the key alone: no caret movement, no forward deletion.
    void keyDown(std::int16_t& keyCode);
    void keyPress(std::int16_t& keyAscii);
    void keyUp(std::int16_t keyCode);

private:
    void keyPressSteps(std::int16_t& keyAscii);

    Engine& engine_;
    Toolkit& toolkit_;
};

} // namespace vantrel
