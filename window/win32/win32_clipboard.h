#pragma once

#include "engine/text.h"

#include <optional>
#include <windows.h>

namespace vantrel::win32 {

// The system's text clipboard, opened on behalf of `owner`. Each operation reports whether it
// succeeded: another program may hold the clipboard open, and reading one that holds no text
// fails as an unavailable one does.
bool clearClipboard(HWND owner);
bool putClipboardText(HWND owner, const Text& text);
std::optional<Text> clipboardText(HWND owner);

} // namespace vantrel::win32
