// Writes the layout table for the scripts that drive the window from outside, as tab-separated
// lines, so that they read the places of the controls without reading C++:
//   number  NAME  VALUE                    the window's whole numbers (its size, twips per pixel)
//   control NUMBER LEFT TOP WIDTH HEIGHT CAPTION NAME
//                                          the display (number 0, no caption), then the buttons
//                                          in tab order; places in twips, NAME the accessible name
// Usage: vantrel_layout_tsv layout.tsv

#include "window/layout.h"

#include <cstdio>

namespace {

void control(std::FILE* out, int number, const vantrel::layout::Rect& r, const char* caption,
             const char* name) {
    std::fprintf(out, "control\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", number, r.left, r.top, r.width,
                 r.height, caption, name);
}

} // namespace

int main(int argc, char** argv) {
    namespace layout = vantrel::layout;
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "usage: vantrel_layout_tsv layout.tsv\n");
        return 1;
    }
    std::fprintf(out, "number\tclientWidth\t%d\n", layout::clientWidth);
    std::fprintf(out, "number\tclientHeight\t%d\n", layout::clientHeight);
    std::fprintf(out, "number\ttwipsPerPixel\t%d\n", layout::twipsPerPixel);
    control(out, 0, layout::displayRect, "", layout::displayAccessibleName);
    for (const layout::ButtonLayout& entry : layout::buttons) {
        control(out, vantrel::buttonNumber(entry.button), entry.rect, entry.caption,
                entry.accessibleName);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
