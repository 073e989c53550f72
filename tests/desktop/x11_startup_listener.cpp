// Listens on the X root window for startup notification messages, as a desktop's launcher does,
// and prints each whole message on a line of its own ("remove: ID=..."). It prints "ready" once
// it listens, and ends after the first message whose type is its argument, or after 10 s.
//
// Usage: vantrel_x11_startup_listener TYPE   (new, change or remove)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s new|change|remove\n", argv[0]);
        return 2;
    }
    const std::string awaited = std::string(argv[1]) + ":";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // The messages are sent to the root window for the clients that take its property changes.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    // A message comes in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN, the rest
    // of _NET_STARTUP_INFO, up to the piece with the terminating NUL; pieces from different
    // senders could interleave, so each sender's window has its message of its own.
    std::string message;
    xcb_window_t sender = XCB_WINDOW_NONE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c) != 0) {
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto* piece = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (piece->format == 8 && (piece->type == begin || piece->type == more)) {
                if (piece->type == begin) {
                    message.clear();
                    sender = piece->window;
                }
                if (piece->window == sender) {
                    const char* bytes = reinterpret_cast<const char*>(piece->data.data8);
                    const std::size_t length = strnlen(bytes, 20);
                    message.append(bytes, length);
                    if (length < 20) {
                        std::printf("%s\n", message.c_str());
                        std::fflush(stdout);
                        if (message.compare(0, awaited.size(), awaited) == 0) {
                            std::free(event);
                            xcb_disconnect(c);
                            return 0;
                        }
                        sender = XCB_WINDOW_NONE;
                    }
                }
            }
        }
        std::free(event);
    }
    std::fprintf(stderr, "no %s message came\n", argv[1]);
    xcb_disconnect(c);
    return 1;
}
