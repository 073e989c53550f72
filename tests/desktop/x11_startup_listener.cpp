// Listens on the X root window for startup notification messages, as a desktop's launcher does,
// and prints each whole message on a line of its own ("remove: ID=..."). It prints "ready" once
// it listens, and ends after the first message whose type is its argument, or after 10 s.
//
// Usage: vantrel_x11_startup_listener TYPE   (new, change or remove)
#include "tests/support/xcb_atom.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace {

// A message comes in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN, the rest of
// _NET_STARTUP_INFO, up to the piece with the terminating NUL. One message is followed at a
// time, that of the window whose piece began it; another sender's pieces meanwhile are left out.
class StartupMessages {
public:
    explicit StartupMessages(xcb_connection_t* connection)
        : begin_(vantrel::test::internAtom(connection, "_NET_STARTUP_INFO_BEGIN")),
          more_(vantrel::test::internAtom(connection, "_NET_STARTUP_INFO")) {}

    // Takes a piece; gives the message that it completes.
    std::optional<std::string> take(const xcb_client_message_event_t& piece) {
        if (piece.format != 8 || (piece.type != begin_ && piece.type != more_)) {
            return std::nullopt;
        }
        if (piece.type == begin_) {
            text_.clear();
            sender_ = piece.window;
        } else if (piece.window != sender_) {
            return std::nullopt;
        }
        const char* bytes = reinterpret_cast<const char*>(piece.data.data8);
        const std::size_t length = strnlen(bytes, 20);
        text_.append(bytes, length);
        if (length == 20) {
            return std::nullopt;
        }
        sender_ = XCB_WINDOW_NONE;
        return text_;
    }

private:
    xcb_atom_t begin_;
    xcb_atom_t more_;
    xcb_window_t sender_ = XCB_WINDOW_NONE;
    std::string text_;
};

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
    StartupMessages messages(c);
    // The messages are sent to the root window for the clients that take its property changes.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && xcb_connection_has_error(c) == 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        std::optional<std::string> message;
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            message = messages.take(*reinterpret_cast<xcb_client_message_event_t*>(event));
        }
        std::free(event);
        if (message) {
            std::printf("%s\n", message->c_str());
            std::fflush(stdout);
            if (message->compare(0, awaited.size(), awaited) == 0) {
                xcb_disconnect(c);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "no %s message came\n", argv[1]);
    xcb_disconnect(c);
    return 1;
}
