#pragma once

#include "engine/text.h"

#include <cstddef>
#include <optional>
#include <windows.h>

namespace vantrel::win32 {

// The system's text clipboard, opened on behalf of `owner`. Each operation reports whether it
// succeeded: another program may hold the clipboard open, and reading one that holds no text
// fails as an unavailable one does.
bool clearClipboard(HWND owner);
bool putClipboardText(HWND owner, const Text& text);
// Reads no more than the first `maxUnits` UTF-16 units of the text.
std::optional<Text> clipboardText(HWND owner, std::size_t maxUnits);

} // namespace vantrel::win32
