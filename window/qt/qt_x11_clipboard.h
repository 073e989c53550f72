#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <optional>

namespace vantrel {

// Reads the text of the X11 clipboard (the CLIPBOARD selection) straight from its owner, on a
// connection of its own to the X server that DISPLAY names. Qt's own read cannot tell an owner
// that refuses, dies during the transfer or never answers from one that offers an empty text,
// and it waits up to 5 s for each answer; this read tells them apart and waits at most `bound`
// in all.
//
// Gives nothing when the read fails: no X server, no owner, an owner that offers no text (only
// an image, say), refuses the conversion, goes away before the transfer ends, or does not finish
// within the bound. The text is read as UTF-8 when the owner offers it, else as Latin-1, and
// only as far as its first `maxBytes` bytes.
//
// The owner must be another program: this program's own Qt event loop does not run during the
// read, so it could not answer.
std::optional<QString> readX11ClipboardText(std::chrono::milliseconds bound, std::size_t maxBytes);

} // namespace vantrel
