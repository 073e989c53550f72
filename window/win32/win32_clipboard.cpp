/*
 * Empties, fills and reads the system clipboard, converting between Text and UTF-16. Each function
 * opens the clipboard for its own work and closes it again before returning, because other
 * programs cannot open it meanwhile.
 */
#include "window/win32/win32_clipboard.h"

#include "window/win32/win32_text.h"

#include <algorithm>
#include <string>

namespace vantrel::win32 {

bool clearClipboard(HWND owner) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    const bool emptied = EmptyClipboard() != FALSE;
    CloseClipboard();
    return emptied;
}

bool putClipboardText(HWND owner, const Text& text) {
    const std::wstring wide = wideFromText(text);
    // Counts the terminating null that CF_UNICODETEXT needs: "12" takes (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    // SetClipboardData needs movable memory. It is filled before the clipboard is opened, which
    // keeps the time it is held short.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    if (void* target = GlobalLock(memory)) {
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(target));
        GlobalUnlock(memory);
    } else {
        GlobalFree(memory);
        return false;
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    // Once the clipboard has taken the memory, it owns it.
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) {
        GlobalFree(memory);
    }
    return put;
}

std::optional<Text> clipboardText(HWND owner, std::size_t maxUnits) {
    if (!OpenClipboard(owner)) {
        return std::nullopt;
    }
    std::optional<Text> result;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
            // The block may be larger than its text, so the null is searched for, but never beyond
            // the block or maxUnits: 16 bytes with a limit of 5 means 5 units are searched.
            const std::size_t capacity = std::min(GlobalSize(memory) / sizeof(wchar_t), maxUnits);
            const std::size_t length =
                static_cast<std::size_t>(std::find(wide, wide + capacity, L'\0') - wide);
            result = textFromWide(wide, length);
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return result;
}

} // namespace vantrel::win32
