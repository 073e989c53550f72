#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The program file's icon in the image drawn for `logicalPixels` at `dpi`; the caller destroys
// it.
HICON loadProgramIcon(int logicalPixels, UINT dpi);

} // namespace vantrel::win32
