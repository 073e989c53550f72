#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

namespace vantrel {

// Reads the text of the Wayland clipboard (the seat's selection) from its owner, through a data
// device of the window's own on a private event queue of the connection that Qt's Wayland platform
// has made (its native `wl_display`): the compositor gives the selection only to the program that
// holds the keyboard focus, so a connection of the read's own would see none. The device is made
// with the window, before it is shown, because a compositor may tell a data device the selection
// only when the keyboard focus arrives, never to a device made later (mutter does so). Qt's event
// loop never dispatches that queue: a read does, and takes in what the compositor has told since.
//
// Qt's own read (Qt 6.4 and 6.8 alike) cannot tell a failed transfer from an empty text: when the
// owner does not answer, it gives an empty text while the clipboard still says it holds text, and
// it keeps that empty text for the rest of the offer's life. It also asks for two text types one
// after the other and waits up to 1 s for each piece of each, so that an owner that writes a byte
// now and then holds the window for ever. This read asks for one text type and, whatever Qt's
// version, tells the two apart by the transfer itself: a text is what the owner wrote until it
// closed its end of the pipe, and an owner that closes it with no bytes has given an empty text
// (nothing in the protocol tells that from a real one). A transfer still open when the read's
// bound has passed, in all, has failed. Only the way to Qt's connection differs between Qt
// versions. The Wayland client library is the one that Qt's Wayland platform has loaded, found at
// run time: the program does not link it, so that it is never loaded on another platform.
//
// The owner must be another program: this program's own Qt event loop does not run during the
// read, so it could not answer.
class WaylandClipboard {
public:
    // Makes the data device; nothing when there is no Wayland connection, seat or clipboard
    // manager, or the compositor does not answer within `bound`.
    static std::unique_ptr<WaylandClipboard> create(std::chrono::milliseconds bound);
    ~WaylandClipboard();
    WaylandClipboard(const WaylandClipboard&) = delete;
    WaylandClipboard& operator=(const WaylandClipboard&) = delete;

    // Gives nothing when the read fails: no selection (the window does not hold the keyboard
    // focus, or the clipboard is empty), an owner that offers no text, or a transfer that does
    // not end within `bound`. The text is read as UTF-8, and only as far as its first `maxBytes`
    // bytes: once they are in, the rest is not waited for.
    std::optional<QString> text(std::chrono::milliseconds bound, std::size_t maxBytes);

private:
    class Device;
    explicit WaylandClipboard(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

} // namespace vantrel
