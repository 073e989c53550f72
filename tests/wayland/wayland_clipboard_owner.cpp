// A clipboard owner on a Wayland compositor for the tests, which hands over its text well or
// badly. It takes the clipboard through the compositor's clipboard manager, prints "ready", then
// answers each request for its text as MODE says, printing "asked TYPE" for each:
//   text      writes TEXT and closes           plain    the same, offering only text/plain
//   empty     closes with no bytes             image    offers only image/png
//   stall     never writes, never closes       partial  writes the first half, then stalls
//   slow      writes TEXT after 1.5 s          trickle  writes one byte every 200 ms, for ever
//   die       writes the first half and ends the program
// It runs until it is ended, or another program takes the clipboard.
// With --focus it takes the clipboard as an ordinary program does, for compositors without the
// clipboard manager of wlroots (GNOME's): it shows a small window of its own, sets the selection
// when that window has the keyboard focus, and takes the window away again.
// Usage: vantrel_wayland_clipboard_owner [--focus] MODE [TEXT]
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_data_device_manager* dataManager = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto& g = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && g.seat == nullptr) {
        g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        g.manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        g.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        g.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        g.wmBase =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
        g.dataManager = static_cast<wl_data_device_manager*>(
            wl_registry_bind(registry, name, &wl_data_device_manager_interface, 1));
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemove};

// A transfer under way: the pipe's end, and what is still to be written when.
struct Transfer {
    int fd;
    std::string left;
    Clock::time_point next;
    bool trickle;
};

struct Owner {
    std::string mode;
    std::string text;
    std::vector<Transfer> transfers;
    bool cancelled = false;
};

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void answer(void* data, const char* type, int fd) {
    auto& owner = *static_cast<Owner*>(data);
    std::cout << "asked " << type << std::endl;
    const std::string& m = owner.mode;
    const std::string half = owner.text.substr(0, owner.text.size() / 2);
    if (m == "text" || m == "plain" || m == "image") {
        writeAll(fd, m == "image" ? std::string("\x89PNG\r\n", 6) : owner.text);
        close(fd);
    } else if (m == "empty") {
        close(fd);
    } else if (m == "die") {
        writeAll(fd, half);
        std::_Exit(0);
    } else if (m == "partial") {
        writeAll(fd, half);
        owner.transfers.push_back({fd, {}, Clock::time_point::max(), false});
    } else if (m == "slow") {
        owner.transfers.push_back(
            {fd, owner.text, Clock::now() + std::chrono::milliseconds(1500), false});
    } else if (m == "trickle") {
        owner.transfers.push_back({fd, owner.text, Clock::now(), true});
    } else { // stall
        owner.transfers.push_back({fd, {}, Clock::time_point::max(), false});
    }
}

void send(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
    answer(data, type, fd);
}
void cancelled(void* data, zwlr_data_control_source_v1*) {
    static_cast<Owner*>(data)->cancelled = true;
}
constexpr zwlr_data_control_source_v1_listener sourceListener{send, cancelled};

void coreTarget(void*, wl_data_source*, const char*) {}
void coreSend(void* data, wl_data_source*, const char* type, int fd) {
    answer(data, type, fd);
}
void coreCancelled(void* data, wl_data_source*) {
    static_cast<Owner*>(data)->cancelled = true;
}
constexpr wl_data_source_listener coreSourceListener{coreTarget, coreSend, coreCancelled,
                                                     nullptr,    nullptr,  nullptr};

// The small window that takes the keyboard focus: the serial of the focus's arrival.
struct Focus {
    uint32_t serial = 0;
    bool arrived = false;
    bool configured = false;
};
void keyboardKeymap(void*, wl_keyboard*, uint32_t, int fd, uint32_t) {
    close(fd);
}
void keyboardEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface*, wl_array*) {
    auto& focus = *static_cast<Focus*>(data);
    focus.serial = serial;
    focus.arrived = true;
}
void keyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void keyboardKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void keyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
constexpr wl_keyboard_listener keyboardListener{keyboardKeymap, keyboardEnter,     keyboardLeave,
                                                keyboardKey,    keyboardModifiers, nullptr};
void wmPing(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
constexpr xdg_wm_base_listener wmListener{wmPing};
void surfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    static_cast<Focus*>(data)->configured = true;
}
constexpr xdg_surface_listener surfaceListener{surfaceConfigure};
void toplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void toplevelClose(void*, xdg_toplevel*) {}
constexpr xdg_toplevel_listener toplevelListener{toplevelConfigure, toplevelClose, nullptr,
                                                 nullptr};

// Offers the text types of MODE.
template <typename Source, typename OfferFunction>
void offerTypes(const std::string& mode, Source* source, OfferFunction offer) {
    if (mode == "image") {
        offer(source, "image/png");
    } else if (mode == "plain") {
        offer(source, "text/plain");
    } else {
        for (const char* type :
             {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING"}) {
            offer(source, type);
        }
    }
}

// Takes the clipboard through a window of its own that holds the keyboard focus; false when the
// compositor lacks what it takes, or the focus does not come within 10 s.
bool takeWithFocus(wl_display* display, Globals& g, Owner& owner) {
    if (g.compositor == nullptr || g.shm == nullptr || g.wmBase == nullptr ||
        g.dataManager == nullptr) {
        std::cerr << "the compositor has no window manager base or data device manager\n";
        return false;
    }
    xdg_wm_base_add_listener(g.wmBase, &wmListener, nullptr);
    Focus focus;
    wl_keyboard* keyboard = wl_seat_get_keyboard(g.seat);
    wl_keyboard_add_listener(keyboard, &keyboardListener, &focus);
    constexpr int side = 16;
    constexpr int stride = side * 4;
    const int fd = memfd_create("vantrel-owner", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, stride * side) != 0) {
        return false;
    }
    void* pixels = mmap(nullptr, stride * side, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        return false;
    }
    std::memset(pixels, 0x80, stride * side);
    wl_shm_pool* pool = wl_shm_create_pool(g.shm, fd, stride * side);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, side, side, stride, WL_SHM_FORMAT_XRGB8888);
    wl_surface* surface = wl_compositor_create_surface(g.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(g.wmBase, surface);
    xdg_surface_add_listener(shellSurface, &surfaceListener, &focus);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
    xdg_toplevel_set_title(toplevel, "clipboard owner");
    wl_surface_commit(surface);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!focus.configured && Clock::now() < deadline && wl_display_roundtrip(display) >= 0) {
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    while (!focus.arrived && Clock::now() < deadline) {
        wl_display_flush(display);
        pollfd pfd{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&pfd, 1, 100) > 0 && wl_display_dispatch(display) < 0) {
            return false;
        }
        wl_display_dispatch_pending(display);
    }
    if (!focus.arrived) {
        std::cerr << "the owner's window did not get the keyboard focus\n";
        return false;
    }
    wl_data_source* source = wl_data_device_manager_create_data_source(g.dataManager);
    wl_data_source_add_listener(source, &coreSourceListener, &owner);
    offerTypes(owner.mode, source, wl_data_source_offer);
    wl_data_device* device = wl_data_device_manager_get_data_device(g.dataManager, g.seat);
    wl_data_device_set_selection(device, source, focus.serial);
    wl_display_roundtrip(display);
    // The window goes; the clipboard stays the owner's.
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(shellSurface);
    wl_surface_destroy(surface);
    wl_buffer_destroy(buffer);
    wl_shm_pool_destroy(pool);
    munmap(pixels, stride * side);
    close(fd);
    wl_display_roundtrip(display);
    return !owner.cancelled;
}

// Writes what is due; gives the time until the next write.
int serve(Owner& owner) {
    int wait = -1;
    for (Transfer& t : owner.transfers) {
        if (t.next == Clock::time_point::max() || t.fd < 0) {
            continue;
        }
        if (Clock::now() >= t.next) {
            if (t.trickle) {
                writeAll(t.fd, t.left.substr(0, 1));
                t.left = t.left.substr(1) + t.left.substr(0, 1);
                t.next = Clock::now() + std::chrono::milliseconds(200);
            } else {
                writeAll(t.fd, t.left);
                close(t.fd);
                t.fd = -1;
                continue;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(t.next - Clock::now()).count();
        wait = wait < 0 ? static_cast<int>(left) + 1 : std::min(wait, static_cast<int>(left) + 1);
    }
    return wait;
}

} // namespace

int main(int argc, char** argv) {
    const bool withFocus = argc > 1 && std::strcmp(argv[1], "--focus") == 0;
    if (withFocus) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: vantrel_wayland_clipboard_owner [--focus] MODE [TEXT]\n";
        return 2;
    }
    // A reader that gives up closes its end; the owner goes on.
    std::signal(SIGPIPE, SIG_IGN);
    Owner owner{argv[1], argc == 3 ? argv[2] : "", {}};
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "no Wayland display\n";
        return 1;
    }
    Globals g;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &g);
    wl_display_roundtrip(display);
    if (g.seat == nullptr) {
        std::cerr << "the compositor has no seat\n";
        return 1;
    }
    if (withFocus) {
        if (!takeWithFocus(display, g, owner)) {
            return 1;
        }
    } else {
        if (g.manager == nullptr) {
            std::cerr << "the compositor has no clipboard manager\n";
            return 1;
        }
        zwlr_data_control_source_v1* source =
            zwlr_data_control_manager_v1_create_data_source(g.manager);
        zwlr_data_control_source_v1_add_listener(source, &sourceListener, &owner);
        offerTypes(owner.mode, source, zwlr_data_control_source_v1_offer);
        zwlr_data_control_device_v1* device =
            zwlr_data_control_manager_v1_get_data_device(g.manager, g.seat);
        zwlr_data_control_device_v1_set_selection(device, source);
        wl_display_roundtrip(display);
    }
    std::cout << "ready" << std::endl;

    while (!owner.cancelled) {
        const int wait = serve(owner);
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&fd, 1, wait) > 0) {
            if (wl_display_read_events(display) < 0) {
                return 1;
            }
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) {
            return 1;
        }
    }
    return 0;
}
