// A program that owns the X11 clipboard and answers requests for it in one of the ways that
// other programs do, good or bad. It prints "ready" once it owns the clipboard and runs until it
// loses it or is ended.
//
// Usage: vantrel_x11_clipboard_owner MODE [TEXT [COUNT]]   (TEXT repeated COUNT times)
//   text     offers UTF8_STRING and hands over TEXT (may be empty)
//   latin1   offers STRING only and hands over TEXT in Latin-1 (TEXT is UTF-8; characters
//            beyond Latin-1 are not expected)
//   incr     hands over TEXT incrementally, in pieces of 1,000 bytes
//   refuse   offers UTF8_STRING, then refuses to convert to it
//   die      offers UTF8_STRING, starts an incremental transfer and ends after its first piece
//   stall    owns the clipboard and never answers
//   stall-data  lists its targets, then never answers the request for the text
//   image    offers image/png only
#include "tests/support/xcb_atom.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* c;

xcb_atom_t atom(const char* name) {
    return vantrel::test::internAtom(c, name);
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

void put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void* data,
         std::size_t count) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type,
                        static_cast<uint8_t>(format), static_cast<uint32_t>(count), data);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: vantrel_x11_clipboard_owner MODE [TEXT [COUNT]]\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    std::string text;
    for (int n = argc > 3 ? std::atoi(argv[3]) : 1; n > 0 && argc > 2; --n) {
        text += argv[2];
    }
    if (mode == "latin1") {
        std::string latin1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
                latin1 += static_cast<char>(((byte & 0x03) << 6) | (text[++i] & 0x3F));
            } else {
                latin1 += text[i];
            }
        }
        text = latin1;
    }
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fputs("no X server\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    const xcb_atom_t targets = atom("TARGETS");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t png = atom("image/png");
    const xcb_atom_t incr = atom("INCR");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    if (owner == nullptr || owner->owner != window) {
        std::fputs("could not take the clipboard\n", stderr);
        return 1;
    }
    std::free(owner);
    std::puts("ready");
    std::fflush(stdout);

    if (mode == "stall") {
        for (;;) {
            pause();
        }
    }
    const xcb_atom_t textType = mode == "latin1" ? xcb_atom_t{XCB_ATOM_STRING} : utf8;
    const std::vector<xcb_atom_t> offered = mode == "image"
                                                ? std::vector<xcb_atom_t>{targets, png}
                                                : std::vector<xcb_atom_t>{targets, textType};

    // An incremental transfer under way: the requestor, its property, what remains to send.
    xcb_window_t incrWindow = XCB_WINDOW_NONE;
    xcb_atom_t incrProperty = XCB_ATOM_NONE;
    std::string remaining;
    bool finished = false;

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const auto type = static_cast<uint8_t>(event->response_type & 0x7F);
        if (type == XCB_SELECTION_CLEAR) {
            return 0;
        }
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == incrWindow && change->atom == incrProperty &&
                change->state == XCB_PROPERTY_DELETE && !finished) {
                if (mode == "die" && remaining.size() < text.size()) {
                    return 0; // gone after the first piece
                }
                const std::string piece = remaining.substr(0, 1000);
                remaining.erase(0, piece.size());
                put(incrWindow, incrProperty, textType, 8, piece.data(), piece.size());
                xcb_flush(c);
                finished = piece.empty();
            }
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            const xcb_atom_t property =
                request.property != XCB_ATOM_NONE ? request.property : request.target;
            if (request.target == targets) {
                put(request.requestor, property, XCB_ATOM_ATOM, 32, offered.data(), offered.size());
                notify(request, property);
            } else if (request.target == png && mode == "image") {
                const char picture[] = "\x89PNG\r\n\x1a\n";
                put(request.requestor, property, png, 8, picture, sizeof picture - 1);
                notify(request, property);
            } else if (request.target == textType && (mode == "text" || mode == "latin1")) {
                put(request.requestor, property, textType, 8, text.data(), text.size());
                notify(request, property);
            } else if (request.target == textType && (mode == "incr" || mode == "die")) {
                // The requestor's property changes are the signal for each next piece.
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &events);
                incrWindow = request.requestor;
                incrProperty = property;
                remaining = text;
                finished = false;
                const uint32_t size = static_cast<uint32_t>(text.size());
                put(request.requestor, property, incr, 32, &size, 1);
                notify(request, property);
            } else if (mode != "stall-data") {
                notify(request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}
