/*
 * Shows the Win32 window and returns exec's result as exit code.
 */
#include "window/win32/win32_window.h"

int main() {
    vantrel::Win32Window window;
    window.show();
    return window.exec();
}
