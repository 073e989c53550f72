#include "window/win32/win32_display_font.h"

#include "window/display_font.h"
#include "window/layout.h"
#include "window/win32/win32_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vantrel::win32 {

HFONT makeFont(double points, UINT dpi) {
    // A point is 1/72 inch, so 18 points at 96 dpi give -24. The minus sign asks for the height of
    // the characters, without the internal leading.
    const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
    const std::wstring face = wideFromUtf8(layout::fontFace);
    return CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face.c_str());
}

double displayPointsFor(HWND display, const std::wstring& text, UINT dpi) {
    // The control's formatting rectangle, less room for the caret.
    RECT format{};
    SendMessageW(display, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int available = std::max(1, static_cast<int>(format.right - format.left) - 2);

    const HDC dc = GetDC(display);
    const auto widestAt = [&](double points) {
        const HFONT font = makeFont(points, dpi);
        const HGDIOBJ previous = SelectObject(dc, font);
        int widest = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find_first_of(L"\r\n", start);
            if (end == std::wstring::npos) {
                end = text.size();
            }
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(end - start), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
            start = end + 1;
        }
        SelectObject(dc, previous);
        DeleteObject(font);
        return static_cast<double>(widest);
    };
    const double points = fittedDisplayPoints(widestAt, available);
    ReleaseDC(display, dc);
    return points;
}

} // namespace vantrel::win32
