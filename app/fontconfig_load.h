#pragma once

#include <thread>

namespace vantrel {

// Loads fontconfig's configuration and its list of fonts on a thread of its own while the
// application is made (the platform plugin loaded, the window system connected), so that the
// window's first font finds them loaded instead of loading them itself. Made first thing in
// `main`; waited for before the window is built, so that the thread is gone by the first paint.
class FontconfigLoad {
public:
    FontconfigLoad();
    ~FontconfigLoad();
    FontconfigLoad(const FontconfigLoad&) = delete;
    FontconfigLoad& operator=(const FontconfigLoad&) = delete;

    // Returns once the load has ended; at once if it could not be started.
    void wait();

private:
    std::thread thread_;
};

} // namespace vantrel
