/*
 * Reads the modifiers as of the message last retrieved; GetKeyState is negative while a key is
 * down.
 */
#include "window/win32/win32_keys.h"

#include <windows.h>

namespace vantrel::win32 {

KeyModifiers heldModifiers() {
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    return {held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU), held(VK_LWIN) || held(VK_RWIN)};
}

} // namespace vantrel::win32
