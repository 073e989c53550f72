#include "window/qt/qt_wayland_clipboard.h"

#include "window/qt/qt_text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <list>
#include <memory>
#include <poll.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

// The Wayland client library, which the program does not link: it is the one that Qt's Wayland
// platform has loaded, found at run time, so that on any other platform it is never loaded. Only
// its functions are called, never the header's inline requests, which would link it; the requests
// that the reader makes are written out below from the protocol's opcodes.
struct WaylandClient {
    decltype(&::wl_display_create_queue) createQueue;
    decltype(&::wl_event_queue_destroy) destroyQueue;
    decltype(&::wl_display_dispatch_queue_pending) dispatchQueuePending;
    decltype(&::wl_display_prepare_read_queue) prepareReadQueue;
    decltype(&::wl_display_read_events) readEvents;
    decltype(&::wl_display_cancel_read) cancelRead;
    decltype(&::wl_display_get_fd) fd;
    decltype(&::wl_display_flush) flush;
    decltype(&::wl_proxy_create_wrapper) createWrapper;
    decltype(&::wl_proxy_wrapper_destroy) destroyWrapper;
    decltype(&::wl_proxy_set_queue) setQueue;
    decltype(&::wl_proxy_marshal_flags) marshalFlags;
    decltype(&::wl_proxy_add_listener) addListener;
    decltype(&::wl_proxy_get_version) version;
    decltype(&::wl_proxy_destroy) destroy;
    const wl_interface* registryInterface;
    const wl_interface* callbackInterface;
    const wl_interface* seatInterface;
    const wl_interface* dataDeviceManagerInterface;
    const wl_interface* dataDeviceInterface;

    // The library, when this process has loaded it (Qt's Wayland platform has); nothing else.
    static const WaylandClient* loaded() {
        static const std::optional<WaylandClient> client = resolve();
        return client ? &*client : nullptr;
    }

    template <typename Object>
    static wl_proxy* proxy(Object* object) {
        return reinterpret_cast<wl_proxy*>(object);
    }
    template <typename Object, typename Listener>
    void listen(Object* object, const Listener* listener, void* data) const {
        addListener(proxy(object), reinterpret_cast<void (**)()>(const_cast<Listener*>(listener)),
                    data);
    }
    // A request that makes no object; with `destructor`, the object is gone after it.
    template <typename Object, typename... Arguments>
    void request(Object* object, uint32_t opcode, uint32_t flags, Arguments... arguments) const {
        marshalFlags(proxy(object), opcode, nullptr, version(proxy(object)), flags, arguments...);
    }
    // A request that makes an object of `interface`, of the version of the object it is asked of.
    template <typename Made, typename Object, typename... Arguments>
    Made* make(Object* object, uint32_t opcode, const wl_interface* interface,
               Arguments... arguments) const {
        return reinterpret_cast<Made*>(marshalFlags(proxy(object), opcode, interface,
                                                    version(proxy(object)), 0, arguments...));
    }
    template <typename Made>
    Made* bind(wl_registry* registry, uint32_t name, const wl_interface* interface,
               uint32_t version) const {
        return reinterpret_cast<Made*>(marshalFlags(proxy(registry), WL_REGISTRY_BIND, interface,
                                                    version, 0, name, interface->name, version,
                                                    nullptr));
    }

private:
    static std::optional<WaylandClient> resolve() {
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            return std::nullopt;
        }
        bool found = true;
        const auto symbol = [&](auto& to, const char* name) {
            to = reinterpret_cast<std::remove_reference_t<decltype(to)>>(dlsym(library, name));
            found = found && to != nullptr;
        };
        WaylandClient c{};
        symbol(c.createQueue, "wl_display_create_queue");
        symbol(c.destroyQueue, "wl_event_queue_destroy");
        symbol(c.dispatchQueuePending, "wl_display_dispatch_queue_pending");
        symbol(c.prepareReadQueue, "wl_display_prepare_read_queue");
        symbol(c.readEvents, "wl_display_read_events");
        symbol(c.cancelRead, "wl_display_cancel_read");
        symbol(c.fd, "wl_display_get_fd");
        symbol(c.flush, "wl_display_flush");
        symbol(c.createWrapper, "wl_proxy_create_wrapper");
        symbol(c.destroyWrapper, "wl_proxy_wrapper_destroy");
        symbol(c.setQueue, "wl_proxy_set_queue");
        symbol(c.marshalFlags, "wl_proxy_marshal_flags");
        symbol(c.addListener, "wl_proxy_add_listener");
        symbol(c.version, "wl_proxy_get_version");
        symbol(c.destroy, "wl_proxy_destroy");
        symbol(c.registryInterface, "wl_registry_interface");
        symbol(c.callbackInterface, "wl_callback_interface");
        symbol(c.seatInterface, "wl_seat_interface");
        symbol(c.dataDeviceManagerInterface, "wl_data_device_manager_interface");
        symbol(c.dataDeviceInterface, "wl_data_device_interface");
        // The library stays loaded with Qt's platform, for the life of the process.
        return found ? std::optional(c) : std::nullopt;
    }
};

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
    const WaylandClient* wl = nullptr;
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
    selection.wl->listen(offer, &offerListener, &selection.offers.back());
}
void deviceEnter(void*, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                 wl_data_offer*) {}
void deviceLeave(void*, wl_data_device*) {}
void deviceMotion(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void deviceDrop(void*, wl_data_device*) {}
void deviceSelection(void* data, wl_data_device*, wl_data_offer* offer) {
    // The offers that the new selection supersedes, and those of a drag, are not asked again.
    auto& selection = *static_cast<Selection*>(data);
    selection.offers.remove_if([&selection, offer](const Offer& o) {
        if (o.proxy == offer) {
            return false;
        }
        selection.wl->request(o.proxy, WL_DATA_OFFER_DESTROY, WL_MARSHAL_FLAG_DESTROY);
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
    if (std::strcmp(interface, "wl_seat") == 0 && globals.seatName == 0) {
        globals.seatName = name;
        globals.seatVersion = version;
    } else if (std::strcmp(interface, "wl_data_device_manager") == 0) {
        globals.managerName = name;
        globals.managerVersion = version;
    }
}
void registryGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{registryGlobal, registryGlobalRemove};

// A sync request's answer; the callback is destroyed as soon as it is answered or given up, so
// that no object of the read outlives its queue.
struct Sync {
    const WaylandClient& wl;
    wl_callback* callback = nullptr;
    ~Sync() {
        if (callback != nullptr) {
            wl.destroy(WaylandClient::proxy(callback));
        }
    }
};

void syncDone(void* data, wl_callback* callback, uint32_t) {
    auto& sync = *static_cast<Sync*>(data);
    sync.wl.destroy(WaylandClient::proxy(callback));
    sync.callback = nullptr;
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
    Device(const WaylandClient& wl, wl_display* display)
        : wl_(wl), display_(display), queue_(wl.createQueue(display)),
          wrapper_(static_cast<wl_display*>(wl.createWrapper(display))) {
        wl.setQueue(WaylandClient::proxy(wrapper_), queue_);
        selection_.wl = &wl;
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

    const WaylandClient& wl_;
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
    wl_.dispatchQueuePending(display_, queue_);
    for (const Offer& offer : selection_.offers) {
        wl_.request(offer.proxy, WL_DATA_OFFER_DESTROY, WL_MARSHAL_FLAG_DESTROY);
    }
    if (device_ != nullptr) {
        if (managerVersion_ >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
            wl_.request(device_, WL_DATA_DEVICE_RELEASE, WL_MARSHAL_FLAG_DESTROY);
        } else {
            wl_.destroy(WaylandClient::proxy(device_));
        }
    }
    if (manager_ != nullptr) {
        wl_.destroy(WaylandClient::proxy(manager_));
    }
    if (seat_ != nullptr) {
        if (seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION) {
            wl_.request(seat_, WL_SEAT_RELEASE, WL_MARSHAL_FLAG_DESTROY);
        } else {
            wl_.destroy(WaylandClient::proxy(seat_));
        }
    }
    if (registry_ != nullptr) {
        wl_.destroy(WaylandClient::proxy(registry_));
    }
    wl_.destroyWrapper(wrapper_);
    wl_.flush(display_);
    wl_.destroyQueue(queue_);
}

bool WaylandClipboard::Device::roundTrip(Clock::time_point deadline) {
    Sync sync{wl_,
              wl_.make<wl_callback>(wrapper_, WL_DISPLAY_SYNC, wl_.callbackInterface, nullptr)};
    wl_.listen(sync.callback, &syncListener, &sync);
    for (;;) {
        if (wl_.dispatchQueuePending(display_, queue_) < 0) {
            return false;
        }
        if (sync.callback == nullptr) {
            return true;
        }
        // Qt's own thread may be reading the connection too: the events are read by whichever
        // thread comes first, and each queue's events go to their queue.
        if (wl_.prepareReadQueue(display_, queue_) != 0) {
            continue;
        }
        wl_.flush(display_);
        pollfd fd{wl_.fd(display_), POLLIN, 0};
        const int left = millisecondsLeft(deadline);
        const int ready = left == 0 ? 0 : poll(&fd, 1, left);
        if (ready <= 0) {
            wl_.cancelRead(display_);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        if (wl_.readEvents(display_) < 0) {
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
    wl_.request(offer, WL_DATA_OFFER_RECEIVE, 0, type.c_str(), pipe[1]);
    close(pipe[1]);
    wl_.flush(display_);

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
    registry_ =
        wl_.make<wl_registry>(wrapper_, WL_DISPLAY_GET_REGISTRY, wl_.registryInterface, nullptr);
    wl_.listen(registry_, &registryListener, &globals_);
    if (!roundTrip(deadline) || globals_.seatName == 0 || globals_.managerName == 0) {
        return false;
    }
    seatVersion_ = std::min(globals_.seatVersion, uint32_t{WL_SEAT_RELEASE_SINCE_VERSION});
    seat_ = wl_.bind<wl_seat>(registry_, globals_.seatName, wl_.seatInterface, seatVersion_);
    managerVersion_ = std::min(globals_.managerVersion, uint32_t{3});
    manager_ = wl_.bind<wl_data_device_manager>(registry_, globals_.managerName,
                                                wl_.dataDeviceManagerInterface, managerVersion_);
    device_ = wl_.make<wl_data_device>(manager_, WL_DATA_DEVICE_MANAGER_GET_DATA_DEVICE,
                                       wl_.dataDeviceInterface, nullptr, seat_);
    wl_.listen(device_, &deviceListener, &selection_);
    wl_.flush(display_);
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
    const WaylandClient* wl = WaylandClient::loaded();
    if (display == nullptr || wl == nullptr) {
        return nullptr;
    }
    auto device = std::make_unique<Device>(*wl, display);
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
