#pragma once

#include "engine/text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <windows.h>

namespace vantrel::win32 {

// Windows' wide characters are UTF-16 units.
inline std::wstring wideFromText(const Text& text) {
    const std::u16string utf16 = textToUtf16(text);
    return {utf16.begin(), utf16.end()};
}

// `length` counts UTF-16 units; no terminator is looked for.
inline Text textFromWide(const wchar_t* wide, std::size_t length) {
    return textFromUtf16(std::u16string(wide, wide + length));
}

inline std::wstring wideFromUtf8(const char* utf8) {
    return wideFromText(textFromUtf8(utf8));
}

// The whole text of a window or control, of this program or another: the messages reach a
// control of another process too, where GetWindowTextW would read only a caption.
inline std::wstring windowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return text;
}

} // namespace vantrel::win32
