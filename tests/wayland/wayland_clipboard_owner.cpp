// A clipboard owner on a Wayland compositor for the tests, which hands over its text well or
// badly. It takes the clipboard through the compositor's clipboard manager, prints "ready", then
// answers each request for its text as MODE says, printing "asked TYPE" for each:
//   text      writes TEXT and closes           plain    the same, offering only text/plain
//   empty     closes with no bytes             image    offers only image/png
//   stall     never writes, never closes       partial  writes the first half, then stalls
//   slow      writes TEXT after 1.5 s          trickle  writes one byte every 200 ms, for ever
//   die       writes the first half and ends the program
// It runs until it is ended, or another program takes the clipboard.
// Usage: vantrel_wayland_clipboard_owner MODE [TEXT]
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto& g = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && g.seat == nullptr) {
        g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        g.manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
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

void send(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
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

void cancelled(void* data, zwlr_data_control_source_v1*) {
    static_cast<Owner*>(data)->cancelled = true;
}
constexpr zwlr_data_control_source_v1_listener sourceListener{send, cancelled};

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
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: vantrel_wayland_clipboard_owner MODE [TEXT]\n";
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
    if (g.seat == nullptr || g.manager == nullptr) {
        std::cerr << "the compositor has no seat or clipboard manager\n";
        return 1;
    }
    zwlr_data_control_source_v1* source =
        zwlr_data_control_manager_v1_create_data_source(g.manager);
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, &owner);
    if (owner.mode == "image") {
        zwlr_data_control_source_v1_offer(source, "image/png");
    } else if (owner.mode == "plain") {
        zwlr_data_control_source_v1_offer(source, "text/plain");
    } else {
        for (const char* type :
             {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING"}) {
            zwlr_data_control_source_v1_offer(source, type);
        }
    }
    zwlr_data_control_device_v1* device =
        zwlr_data_control_manager_v1_get_data_device(g.manager, g.seat);
    zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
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
