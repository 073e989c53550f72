/*
 * Fetches clipboard text by speaking the X11 selection protocol over xcb. readX11ClipboardText
 * sets one deadline and opens the connection, and a Transfer then runs the exchange: find the
 * owner and watch its window, create a window to receive data, ask which targets are offered, pick
 * one and fetch the text in it. Both requests go through convert, which leaves the answer in one
 * shared property, and takeProperty, which reads and deletes it, so the steps must run one after
 * another. nextEvent does the waiting for events, against that single deadline.
 */
#include "window/qt/qt_x11_clipboard.h"

#include "window/qt/qt_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// xcb allocates replies and errors with malloc, hence free as the deleter; a null reply stays null
// and tests false.
template <typename T>
Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

// One transfer from the clipboard's owner into a property of a window made for it.
class Transfer {
public:
    Transfer(xcb_connection_t* c, Clock::time_point deadline) : c_(c), deadline_(deadline) {}
    // read creates the window only after the owner is found and watched, so an earlier return
    // leaves nothing to destroy.
    ~Transfer() {
        if (window_ != XCB_WINDOW_NONE) {
            xcb_destroy_window(c_, window_);
            xcb_flush(c_);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::optional<QString> read(std::size_t maxBytes);

private:
    xcb_atom_t atom(std::string_view name) const;
    // Asks the owner for the clipboard in `target` and waits for its answer: the property's type,
    // or nothing when the owner refused or the wait failed.
    std::optional<xcb_atom_t> convert(xcb_atom_t target);
    // Reads the property, appending its bytes, and deletes it; gives its type.
    std::optional<xcb_atom_t> takeProperty(std::vector<char>& bytes);
    // The next event for the transfer, or nothing when the owner went away or time ran out.
    xcb_generic_event_t* nextEvent();
    std::optional<QString> textOf(xcb_atom_t target, std::size_t maxBytes);

    xcb_connection_t* c_;
    Clock::time_point deadline_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

xcb_atom_t Transfer::atom(std::string_view name) const {
    const auto r = reply(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_generic_event_t* Transfer::nextEvent() {
    for (;;) {
        // The queue is emptied before the socket is polled: waiting for a reply can already have
        // queued events, and poll would not wake for those. The caller must free the event it
        // gets.
        if (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            // The top bit marks an event sent by another client, as the owner's SelectionNotify
            // is: 159 & 0x7F gives 31, XCB_SELECTION_NOTIFY.
            const auto type = static_cast<uint8_t>(event->response_type & 0x7F);
            if (type == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == owner_) {
                std::free(event);
                return nullptr;
            }
            return event;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(c_) != 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        // The cast to milliseconds drops the fraction, so with 3.7 ms left the count is 3 and poll
        // waits up to 4, rather than waking just before the deadline.
        poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
}

std::optional<xcb_atom_t> Transfer::convert(xcb_atom_t target) {
    xcb_convert_selection(c_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    while (xcb_generic_event_t* event = nextEvent()) {
        const auto type = static_cast<uint8_t>(event->response_type & 0x7F);
        if (type == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            const bool refused = notify->property == XCB_ATOM_NONE;
            std::free(event);
            if (refused) {
                return std::nullopt;
            }
            // Asks for zero bytes and no deletion: only the type is wanted, and deleting an INCR
            // property here would already start the incremental transfer.
            const auto r = reply(xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                nullptr));
            if (!r || r->type == XCB_ATOM_NONE) {
                return std::nullopt;
            }
            return r->type;
        }
        std::free(event);
    }
    return std::nullopt;
}

// 0x1FFFFFFF units of 4 bytes are 2,147,483,644 bytes, which still fits an int. Waiting for the
// reply also sends the deletion out, which an incremental owner needs to see before it writes the
// next piece.
std::optional<xcb_atom_t> Transfer::takeProperty(std::vector<char>& bytes) {
    // The whole property in one reply: its length is given in 32-bit units.
    const auto r = reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1FFFFFFF),
        nullptr));
    if (!r || r->type == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const auto* data = static_cast<const char*>(xcb_get_property_value(r.get()));
    const auto length = xcb_get_property_value_length(r.get());
    bytes.insert(bytes.end(), data, data + length);
    return r->type;
}

std::optional<QString> Transfer::textOf(xcb_atom_t target, std::size_t maxBytes) {
    const std::optional<xcb_atom_t> type = convert(target);
    if (!type) {
        return std::nullopt;
    }
    std::vector<char> bytes;
    if (*type != atom("INCR")) {
        if (!takeProperty(bytes)) {
            return std::nullopt;
        }
    } else {
        // Incremental: deleting the property asks for the next piece; an empty piece ends the
        // text. Once the bytes wanted are in, the rest is not asked for.
        takeProperty(bytes);
        // In an INCR answer the property holds the owner's size hint, not text, so those bytes are
        // dropped.
        bytes.clear();
        for (;;) {
            xcb_generic_event_t* event = nextEvent();
            if (event == nullptr) {
                return std::nullopt;
            }
            const auto kind = static_cast<uint8_t>(event->response_type & 0x7F);
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            // The deletions made by takeProperty raise PropertyNotify too, so only a new value
            // counts as a piece. This is worked out before the event is freed, since it reads from
            // it.
            const bool piece = kind == XCB_PROPERTY_NOTIFY && change->atom == property_ &&
                               change->state == XCB_PROPERTY_NEW_VALUE;
            std::free(event);
            if (!piece) {
                continue;
            }
            const std::size_t before = bytes.size();
            if (!takeProperty(bytes)) {
                return std::nullopt;
            }
            if (bytes.size() == before || bytes.size() >= maxBytes) {
                break;
            }
        }
    }
    // With maxBytes 10 and two pieces of 8 bytes, the loop stops at 16 and this cuts the text to
    // 10; a shorter text keeps its length.
    bytes.resize(std::min(bytes.size(), maxBytes));
    const auto size = static_cast<qsizetype>(bytes.size());
    if (target == XCB_ATOM_STRING) {
        return QString::fromLatin1(bytes.data(), size);
    }
    return qStringFromUtf8(QByteArrayView(bytes.data(), size));
}

std::optional<QString> Transfer::read(std::size_t maxBytes) {
    clipboard_ = atom("CLIPBOARD");
    property_ = atom("VANTREL_CLIPBOARD");
    const auto owner =
        reply(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    owner_ = owner->owner;
    // The owner's window is destroyed when the owner goes away.
    const uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Checked, so that an owner window that vanished since the query shows as an error here
    // instead of a wait until the deadline. A null result means success.
    if (const auto error =
            reply(xcb_request_check(c_, xcb_change_window_attributes_checked(
                                            c_, owner_, XCB_CW_EVENT_MASK, &ownerEvents)))) {
        return std::nullopt;
    }

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The window is never mapped and serves only to hold the property. Property events are
    // selected at creation, before any conversion, so that no incremental piece goes unnoticed.
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);

    // What the owner offers decides the form asked for; an owner without text gives nothing.
    const xcb_atom_t targets = atom("TARGETS");
    std::vector<char> offered;
    const std::optional<xcb_atom_t> listType = convert(targets);
    // A failed convert gives an empty optional, which differs from both types and so ends here as
    // well. The list is accepted whether its type is ATOM or TARGETS.
    if ((listType != XCB_ATOM_ATOM && listType != targets) || !takeProperty(offered)) {
        return std::nullopt;
    }
    // The division drops a trailing partial atom: 14 bytes give 3 atoms, and 12 bytes are copied.
    std::vector<xcb_atom_t> offers(offered.size() / sizeof(xcb_atom_t));
    std::copy_n(offered.data(), offers.size() * sizeof(xcb_atom_t),
                reinterpret_cast<char*>(offers.data()));
    // This order decides, not the owner's: an owner listing STRING before UTF8_STRING is still
    // asked for UTF8_STRING. Only the first match is tried; if it fails, the read fails.
    const std::array<xcb_atom_t, 3> preferred{atom("UTF8_STRING"), atom("text/plain;charset=utf-8"),
                                              XCB_ATOM_STRING};
    for (const xcb_atom_t target : preferred) {
        if (std::find(offers.begin(), offers.end(), target) != offers.end()) {
            return textOf(target, maxBytes);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readX11ClipboardText(std::chrono::milliseconds bound, std::size_t maxBytes) {
    const Clock::time_point deadline = Clock::now() + bound;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<QString> text;
    if (xcb_connection_has_error(c) == 0) {
        // The temporary Transfer is destroyed at the end of this statement, so its window is
        // released while the connection is still open.
        text = Transfer(c, deadline).read(maxBytes);
    }
    // xcb_connect returns an object even when connecting failed, and that one has to be released
    // too.
    xcb_disconnect(c);
    return text;
}

} // namespace vantrel
