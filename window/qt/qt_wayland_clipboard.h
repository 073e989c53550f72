#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <optional>

namespace vantrel {

// Reads the text of the Wayland clipboard (the seat's selection) from its owner, on a private
// event queue of the connection that Qt's Wayland platform has made (its native `wl_display`):
// the compositor gives the selection only to the program that holds the keyboard focus, so a
// connection of the read's own would see none. Qt's event loop never dispatches that queue.
//
// Qt's own read (Qt 6.4 and 6.8 alike) cannot tell a failed transfer from an empty text: when the
// owner does not answer, it gives an empty text while the clipboard still says it holds text, and
// it keeps that empty text for the rest of the offer's life. It also asks for two text types one
// after the other and waits up to 1 s for each piece of each, so that an owner that writes a byte
// now and then holds the window for ever. This read asks for one text type and, whatever Qt's
// version, tells the two apart by the transfer itself: a text is what the owner wrote until it
// closed its end of the pipe, and an owner that closes it with no bytes has given an empty text
// (nothing in the protocol tells that from a real one). A transfer still open when `bound` has
// passed, in all, has failed. Only the way to Qt's connection differs between Qt versions.
//
// Gives nothing when the read fails: no Wayland connection, seat or clipboard manager, no
// selection (the window does not hold the keyboard focus), an owner that offers no text, or a
// transfer that does not end within the bound. The text is read as UTF-8, and only as far as its
// first `maxBytes` bytes: once they are in, the rest is not waited for.
//
// The owner must be another program: this program's own Qt event loop does not run during the
// read, so it could not answer.
std::optional<QString> readWaylandClipboardText(std::chrono::milliseconds bound,
                                                std::size_t maxBytes);

} // namespace vantrel
