#include "window/qt/qt_wayland_clipboard.h"

#include "window/qt/qt_text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <memory>
#include <poll.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif
#include <string>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left) + 1;
}

// What the compositor offers for the clipboard: each offer that it announces with the types it
// can be had in, and which of them is the selection.
struct Offer {
    wl_data_offer* proxy;
    std::vector<std::string> types;
};

struct Selection {
    std::list<Offer> offers;
    wl_data_offer* current = nullptr; // none: the clipboard is empty, or not yet told
};

void offerType(void* data, wl_data_offer*, const char* type) {
    static_cast<Offer*>(data)->types.emplace_back(type);
}
void offerSourceActions(void*, wl_data_offer*, uint32_t) {}
void offerAction(void*, wl_data_offer*, uint32_t) {}
constexpr wl_data_offer_listener offerListener{offerType, offerSourceActions, offerAction};

void deviceDataOffer(void* data, wl_data_device*, wl_data_offer* offer) {
    auto& selection = *static_cast<Selection*>(data);
    selection.offers.push_back(Offer{offer, {}});
    wl_data_offer_add_listener(offer, &offerListener, &selection.offers.back());
}
void deviceEnter(void*, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                 wl_data_offer*) {}
void deviceLeave(void*, wl_data_device*) {}
void deviceMotion(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void deviceDrop(void*, wl_data_device*) {}
void deviceSelection(void* data, wl_data_device*, wl_data_offer* offer) {
    // The offers that the new selection supersedes, and those of a drag, are not asked again.
    auto& selection = *static_cast<Selection*>(data);
    selection.offers.remove_if([offer](const Offer& o) {
        if (o.proxy == offer) {
            return false;
        }
        wl_data_offer_destroy(o.proxy);
        return true;
    });
    selection.current = offer;
}
constexpr wl_data_device_listener deviceListener{deviceDataOffer, deviceEnter, deviceLeave,
                                                 deviceMotion,    deviceDrop,  deviceSelection};

struct Globals {
    uint32_t seatName = 0;
    uint32_t seatVersion = 0;
    uint32_t managerName = 0;
    uint32_t managerVersion = 0;
};

void registryGlobal(void* data, wl_registry*, uint32_t name, const char* interface,
                    uint32_t version) {
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seatName == 0) {
        globals.seatName = name;
        globals.seatVersion = version;
    } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
        globals.managerName = name;
        globals.managerVersion = version;
    }
}
void registryGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{registryGlobal, registryGlobalRemove};

// A sync request's answer; the callback is destroyed as soon as it is answered or given up, so
// that no object of the read outlives its queue.
struct Sync {
    wl_callback* callback = nullptr;
    ~Sync() {
        if (callback != nullptr) {
            wl_callback_destroy(callback);
        }
    }
};

void syncDone(void* data, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    static_cast<Sync*>(data)->callback = nullptr;
}
constexpr wl_callback_listener syncListener{syncDone};

// The connection of Qt's Wayland platform: from its public native interface since Qt 6.5, from
// its platform interface before.
wl_display* qtDisplay() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland == nullptr ? nullptr : wayland->display();
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native == nullptr
               ? nullptr
               : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
}

} // namespace

// The window's own data device on a private queue of Qt's connection, made once, before the window
// is shown: a compositor may tell a data device the selection only when the keyboard focus
// arrives (mutter does), so that a device made at the time of a paste would never hear of it.
// The queue is dispatched only by a read; until then the compositor's events wait on it. Every
// object made here lives on that queue and is gone before it.
class WaylandClipboard::Device {
public:
    explicit Device(wl_display* display)
        : display_(display), queue_(wl_display_create_queue(display)),
          wrapper_(static_cast<wl_display*>(wl_proxy_create_wrapper(display))) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
    }
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Finds the seat and the clipboard manager and makes the data device; false when the
    // compositor has none of them or does not answer by the deadline.
    bool start(Clock::time_point deadline);
    std::optional<QString> text(Clock::time_point deadline, std::size_t maxBytes);

private:
    // Dispatches the queue until the compositor has answered every request made so far; false
    // when the connection failed or the deadline passed first.
    bool roundTrip(Clock::time_point deadline);
    std::optional<QByteArray> receive(wl_data_offer* offer, const std::string& type,
                                      Clock::time_point deadline, std::size_t maxBytes);

    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapper_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    uint32_t seatVersion_ = 0;
    wl_data_device_manager* manager_ = nullptr;
    wl_data_device* device_ = nullptr;
    uint32_t managerVersion_ = 0;
    Globals globals_;
    Selection selection_;
};

WaylandClipboard::Device::~Device() {
    // An offer that came in since the last dispatch is taken in, so that it is destroyed too.
    wl_display_dispatch_queue_pending(display_, queue_);
    for (const Offer& offer : selection_.offers) {
        wl_data_offer_destroy(offer.proxy);
    }
    if (device_ != nullptr) {
        managerVersion_ >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION ? wl_data_device_release(device_)
                                                                : wl_data_device_destroy(device_);
    }
    if (manager_ != nullptr) {
        wl_data_device_manager_destroy(manager_);
    }
    if (seat_ != nullptr) {
        seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION ? wl_seat_release(seat_)
                                                      : wl_seat_destroy(seat_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    wl_proxy_wrapper_destroy(wrapper_);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

bool WaylandClipboard::Device::roundTrip(Clock::time_point deadline) {
    Sync sync{wl_display_sync(wrapper_)};
    wl_callback_add_listener(sync.callback, &syncListener, &sync);
    for (;;) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) {
            return false;
        }
        if (sync.callback == nullptr) {
            return true;
        }
        // Qt's own thread may be reading the connection too: the events are read by whichever
        // thread comes first, and each queue's events go to their queue.
        if (wl_display_prepare_read_queue(display_, queue_) != 0) {
            continue;
        }
        wl_display_flush(display_);
        pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
        const int left = millisecondsLeft(deadline);
        const int ready = left == 0 ? 0 : poll(&fd, 1, left);
        if (ready <= 0) {
            wl_display_cancel_read(display_);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        if (wl_display_read_events(display_) < 0) {
            return false;
        }
    }
}

std::optional<QByteArray> WaylandClipboard::Device::receive(wl_data_offer* offer,
                                                            const std::string& type,
                                                            Clock::time_point deadline,
                                                            std::size_t maxBytes) {
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    wl_data_offer_receive(offer, type.c_str(), pipe[1]);
    close(pipe[1]);
    wl_display_flush(display_);

    QByteArray bytes;
    std::array<char, 4096> piece{};
    std::optional<QByteArray> text;
    for (;;) {
        pollfd fd{pipe[0], POLLIN, 0};
        const int left = millisecondsLeft(deadline);
        const int ready = left == 0 ? 0 : poll(&fd, 1, left);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break; // the owner stalled, or is too slow
        }
        const ssize_t n = ::read(pipe[0], piece.data(), piece.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        bytes.append(piece.data(), n);
        if (n == 0 || static_cast<std::size_t>(bytes.size()) >= maxBytes) {
            bytes.truncate(
                static_cast<qsizetype>(std::min(static_cast<std::size_t>(bytes.size()), maxBytes)));
            text = bytes;
            break;
        }
    }
    close(pipe[0]);
    return text;
}

bool WaylandClipboard::Device::start(Clock::time_point deadline) {
    registry_ = wl_display_get_registry(wrapper_);
    wl_registry_add_listener(registry_, &registryListener, &globals_);
    if (!roundTrip(deadline) || globals_.seatName == 0 || globals_.managerName == 0) {
        return false;
    }
    seatVersion_ = std::min(globals_.seatVersion, uint32_t{WL_SEAT_RELEASE_SINCE_VERSION});
    seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry_, globals_.seatName, &wl_seat_interface, seatVersion_));
    managerVersion_ = std::min(globals_.managerVersion, uint32_t{3});
    manager_ = static_cast<wl_data_device_manager*>(wl_registry_bind(
        registry_, globals_.managerName, &wl_data_device_manager_interface, managerVersion_));
    device_ = wl_data_device_manager_get_data_device(manager_, seat_);
    wl_data_device_add_listener(device_, &deviceListener, &selection_);
    wl_display_flush(display_);
    return true;
}

std::optional<QString> WaylandClipboard::Device::text(Clock::time_point deadline,
                                                      std::size_t maxBytes) {
    // What the compositor has told since the last read, and since the owner's latest change.
    if (!roundTrip(deadline) || selection_.current == nullptr) {
        return std::nullopt;
    }
    const auto offer =
        std::find_if(selection_.offers.begin(), selection_.offers.end(),
                     [this](const Offer& o) { return o.proxy == selection_.current; });
    if (offer == selection_.offers.end()) {
        return std::nullopt;
    }
    // One type is asked for: the first of these that the owner offers, each of them UTF-8 in
    // practice.
    for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"}) {
        if (std::find(offer->types.begin(), offer->types.end(), type) != offer->types.end()) {
            const std::optional<QByteArray> bytes = receive(offer->proxy, type, deadline, maxBytes);
            if (!bytes) {
                return std::nullopt;
            }
            return qStringFromUtf8(*bytes);
        }
    }
    return std::nullopt;
}

std::unique_ptr<WaylandClipboard> WaylandClipboard::create(std::chrono::milliseconds bound) {
    wl_display* display = qtDisplay();
    if (display == nullptr) {
        return nullptr;
    }
    auto device = std::make_unique<Device>(display);
    if (!device->start(Clock::now() + bound)) {
        return nullptr;
    }
    return std::unique_ptr<WaylandClipboard>(new WaylandClipboard(std::move(device)));
}

WaylandClipboard::WaylandClipboard(std::unique_ptr<Device> device) : device_(std::move(device)) {}

WaylandClipboard::~WaylandClipboard() = default;

std::optional<QString> WaylandClipboard::text(std::chrono::milliseconds bound,
                                              std::size_t maxBytes) {
    return device_->text(Clock::now() + bound, maxBytes);
}

} // namespace vantrel
