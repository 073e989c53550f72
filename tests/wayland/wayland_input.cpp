// A keyboard and a pointer for the tests on a Wayland compositor: one virtual keyboard with a real
// xkb layout and one virtual pointer, connected for the whole run (a keyboard that comes and goes
// with each key, as wtype's does, loses keys). It reads commands from its standard input, one a
// line, and prints "done" once the compositor has taken each:
//   key NAME...       taps each key, named by its key symbol (KP_1, comma, Return), or a chord
//                     (ctrl+v, shift+Insert, super+Prior); a symbol that needs Shift on the layout
//                     gets it
//   down NAME, up NAME
//   click X Y W H     the left button at X, Y of an output layout W by H logical pixels
//   doubleclick X Y W H
//   move X Y W H      the pointer to X, Y, no button pressed
// Num Lock is on, as on most desktops.
// A compositor without the virtual keyboard and pointer of wlroots (KWin) is driven through its
// fake input instead: there the keys are the compositor's own, so LAYOUT must be the layout the
// compositor uses, which turns the key codes found here into symbols.
// Usage: vantrel_wayland_input LAYOUT
#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <linux/input-event-codes.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    org_kde_kwin_fake_input* fake = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto& g = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && g.seat == nullptr) {
        g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        g.keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        g.pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
               version >= 4) {
        g.fake = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemove};

uint32_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

class Input {
public:
    Input(const Globals& g, xkb_keymap* keymap) : keymap_(keymap), state_(xkb_state_new(keymap)) {
        if (g.keyboards == nullptr || g.pointers == nullptr) {
            fake_ = g.fake;
            org_kde_kwin_fake_input_authenticate(fake_, "Vantrel's tests",
                                                 "types on and clicks the window under test");
            tap(xkb_keysym_from_name("Num_Lock", XKB_KEYSYM_NO_FLAGS));
            return;
        }
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
        pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
        char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
            std::perror("keymap");
            std::exit(1);
        }
        std::free(text);
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<uint32_t>(size));
        close(fd);
        tap(xkb_keysym_from_name("Num_Lock", XKB_KEYSYM_NO_FLAGS));
    }

    // Presses or releases the key with the key symbol `name`, with Shift where the layout
    // needs it; false when no key of the layout gives the symbol. A release lets go of the key
    // that its press held, and of Shift if the press took it.
    bool send(const std::string& name, bool down) {
        if (!down) {
            const auto held = held_.find(name);
            if (held == held_.end()) {
                return false;
            }
            key(held->second.code, false);
            if (held->second.shifted) {
                key(find(XKB_KEY_Shift_L, false), false);
            }
            held_.erase(held);
            return true;
        }
        const xkb_keysym_t symbol = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (symbol == XKB_KEY_NoSymbol) {
            return false;
        }
        for (const bool shifted : {false, true}) {
            if (const xkb_keycode_t code = find(symbol, shifted)) {
                if (shifted) {
                    key(find(XKB_KEY_Shift_L, false), true);
                }
                key(code, true);
                held_[name] = Held{code, shifted};
                return true;
            }
        }
        return false;
    }

    bool chord(const std::string& keys) {
        std::vector<std::string> parts;
        std::stringstream in(keys);
        for (std::string part; std::getline(in, part, '+');) {
            parts.push_back(part == "ctrl"    ? "Control_L"
                            : part == "shift" ? "Shift_L"
                            : part == "super" ? "Super_L"
                            : part == "alt"   ? "Alt_L"
                                              : part);
        }
        for (const std::string& part : parts) {
            if (!send(part, true)) {
                return false;
            }
        }
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            send(*part, false);
        }
        return true;
    }

    void move(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        if (fake_ != nullptr) {
            // The fake pointer's place is in the layout's logical pixels as they stand.
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_int(int(x)),
                                                            wl_fixed_from_int(int(y)));
            return;
        }
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, now(), x, y, width, height);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    void click(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        move(x, y, width, height);
        if (fake_ != nullptr) {
            for (const auto state :
                 {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
                org_kde_kwin_fake_input_button(fake_, BTN_LEFT, state);
            }
            return;
        }
        for (const auto state :
             {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
            zwlr_virtual_pointer_v1_button(pointer_, now(), BTN_LEFT, state);
            zwlr_virtual_pointer_v1_frame(pointer_);
        }
    }

private:
    void tap(xkb_keysym_t symbol) {
        const xkb_keycode_t code = find(symbol, false);
        key(code, true);
        key(code, false);
    }

    // The key that gives `symbol` in the present state, with Shift held if `shifted`.
    xkb_keycode_t find(xkb_keysym_t symbol, bool shifted) {
        xkb_state* probe = xkb_state_new(keymap_);
        const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_SHIFT);
        xkb_state_update_mask(probe,
                              xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED) |
                                  (shifted ? shift : 0),
                              0, xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED), 0, 0, 0);
        xkb_keycode_t found = 0;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_);
             code <= xkb_keymap_max_keycode(keymap_) && found == 0; ++code) {
            if (xkb_state_key_get_one_sym(probe, code) == symbol) {
                found = code;
            }
        }
        xkb_state_unref(probe);
        return found;
    }

    void key(xkb_keycode_t code, bool down) {
        xkb_state_update_key(state_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        if (fake_ != nullptr) {
            // The compositor keeps the modifiers of its own keyboard.
            org_kde_kwin_fake_input_keyboard_key(fake_, code - 8,
                                                 down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                      : WL_KEYBOARD_KEY_STATE_RELEASED);
            return;
        }
        zwp_virtual_keyboard_v1_key(keyboard_, now(), code - 8,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        zwp_virtual_keyboard_v1_modifiers(
            keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    }

    struct Held {
        xkb_keycode_t code;
        bool shifted;
    };

    std::map<std::string, Held> held_;
    xkb_keymap* keymap_;
    xkb_state* state_;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    org_kde_kwin_fake_input* fake_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantrel_wayland_input LAYOUT\n";
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "no Wayland display\n";
        return 1;
    }
    Globals g;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &g);
    wl_display_roundtrip(display);
    if (g.seat == nullptr ||
        ((g.keyboards == nullptr || g.pointers == nullptr) && g.fake == nullptr)) {
        std::cerr << "the compositor has no seat, virtual keyboard and pointer or fake input\n";
        return 1;
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", argv[1], "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        std::cerr << "no keymap for the layout " << argv[1] << "\n";
        return 1;
    }
    Input input(g, keymap);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    for (std::string line; std::getline(std::cin, line);) {
        std::stringstream words(line);
        std::string command;
        words >> command;
        bool ok = true;
        if (command == "key") {
            for (std::string keys; words >> keys;) {
                ok = input.chord(keys) && ok;
                wl_display_roundtrip(display);
            }
        } else if (command == "down" || command == "up") {
            std::string name;
            words >> name;
            ok = input.send(name, command == "down");
        } else if (command == "move") {
            uint32_t x = 0, y = 0, width = 0, height = 0;
            ok = static_cast<bool>(words >> x >> y >> width >> height);
            if (ok) {
                input.move(x, y, width, height);
            }
        } else if (command == "click" || command == "doubleclick") {
            uint32_t x = 0, y = 0, width = 0, height = 0;
            ok = static_cast<bool>(words >> x >> y >> width >> height);
            for (int n = command == "click" ? 1 : 2; ok && n > 0; --n) {
                input.click(x, y, width, height);
                wl_display_flush(display);
            }
        } else {
            ok = false;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "the compositor closed the connection\n";
            return 1;
        }
        std::cout << (ok ? "done" : "failed: " + line) << std::endl;
    }
    return 0;
}
