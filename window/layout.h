#pragma once

#include "engine/button.h"

#include <array>
#include <cstddef>

namespace vantrel::layout {

// Positions and sizes are in twips, from the top left corner of the window's client area; a
// logical pixel is 15 twips.
inline constexpr int twipsPerPixel = 15;

// A length in twips as whole pixels of a screen of `dotsPerInch` (1440 twips to the inch),
// rounded to the nearest, halves away from zero.
constexpr int twipsToPixels(int twips, int dotsPerInch) {
    const long long scaled = static_cast<long long>(twips) * dotsPerInch;
    return static_cast<int>((scaled + (scaled < 0 ? -720 : 720)) / 1440);
}

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr const char* caption = "Vantrel";
inline constexpr int clientWidth = 4530;
inline constexpr int clientHeight = 4935;
inline constexpr Rgb background{0, 0, 0};

inline constexpr const char* fontFace = "Arial";
// The window's own font, which "Back" and "- / +" use.
inline constexpr double windowFontPoints = 9.75;

inline constexpr Rect displayRect{360, 360, 3855, 690};
inline constexpr Rgb displayBackground{192, 255, 255};
inline constexpr Rgb displayForeground{192, 0, 0};
inline constexpr double displayFontPoints = 20.25;
inline constexpr const char* displayAccessibleName = "Display";
// Like a platform text box, the display holds at most this many characters.
inline constexpr std::size_t displayMaxLength = 32767;
// A text too wide for the display is shown in a smaller font, down to this size, and wrapped
// beyond it.
inline constexpr double displaySmallestPoints = 6;

struct ButtonLayout {
    Button button;
    const char* caption;
    Rect rect;
    double fontPoints;
    // What a screen reader says the button does.
    const char* accessibleName;
};

// In tab order, which follows the buttons' numbers, after the display.
inline constexpr std::array<ButtonLayout, buttonCount> buttons = {{
    {Button::Command1, "1", {360, 2040, 495, 495}, 12, "1"},
    {Button::Command2, "2", {1080, 2040, 495, 495}, 12, "2"},
    {Button::Command3, "3", {1800, 2040, 495, 495}, 12, "3"},
    {Button::Command4, "4", {360, 2760, 495, 495}, 12, "4"},
    {Button::Command5, "5", {1080, 2760, 495, 495}, 12, "5"},
    {Button::Command6, "6", {1800, 2760, 495, 495}, 12, "6"},
    {Button::Command7, "7", {360, 3480, 495, 495}, 12, "7"},
    {Button::Command8, "8", {1080, 3480, 495, 495}, 12, "8"},
    {Button::Command9, "9", {1800, 3480, 495, 495}, 12, "9"},
    {Button::Command10, "0", {360, 4200, 495, 495}, 12, "0"},
    {Button::Command11, "- / +", {1080, 4200, 495, 495}, windowFontPoints, "Change sign"},
    {Button::Command12, ".", {1800, 4200, 495, 495}, 14.25, "Decimal point"},
    {Button::Command13, "c", {2640, 2040, 735, 495}, 14.25, "Clear"},
    {Button::Command14, "-", {2640, 2760, 735, 495}, 15.75, "Subtract"},
    {Button::Command15, "+", {2640, 3480, 735, 1215}, 15.75, "Add"},
    {Button::Command16, "Back", {3600, 2040, 735, 495}, windowFontPoints, "Back"},
    {Button::Command17, "/", {3600, 2760, 735, 495}, 14.25, "Divide"},
    {Button::Command18, "X", {3600, 3480, 735, 495}, 14.25, "Multiply"},
    {Button::Command19, "=", {3600, 4200, 735, 495}, 14.25, "Equals"},
    {Button::Command20, "COPY", {360, 1440, 735, 375}, 8.25, "Copy"},
    {Button::Command21, "PASTE", {1440, 1440, 855, 375}, 8.25, "Paste"},
    {Button::Command22, "EXIT", {2760, 1440, 1455, 375}, 8.25, "Exit"},
}};

struct ShapeLayout {
    Rect rect;
    Rgb border;
    int borderPixels;
    bool filled;
    Rgb fill;
};

// Drawn on the window's surface beneath the controls, in this order.
inline constexpr std::array<ShapeLayout, 4> shapes = {{
    {{120, 120, 4335, 4695}, {192, 0, 0}, 3, false, {0, 0, 0}},  // Shape1: frames all the controls
    {{240, 240, 4095, 975}, {192, 0, 0}, 3, false, {0, 0, 0}},   // Shape2: frames the display
    {{240, 1320, 2175, 615}, {255, 0, 0}, 1, true, {192, 0, 0}}, // Shape3: plate behind COPY, PASTE
    {{2640, 1320, 1695, 615}, {255, 0, 0}, 1, true, {192, 0, 0}}, // Shape4: plate behind EXIT
}};

} // namespace vantrel::layout
