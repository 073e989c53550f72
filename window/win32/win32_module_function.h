#pragma once

#include <windows.h>

namespace vantrel::win32 {

// A function of a module loaded at run time, or null where the module lacks it.
template <typename Function>
Function moduleFunction(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace vantrel::win32
