#pragma once

#include "engine/text.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vantrel {

// Qt keeps texts in UTF-16; the program counts code points. An unpaired surrogate, which a
// clipboard or an input method may hand over, becomes U+FFFD, and so does a Text element that is
// no Unicode scalar value, so that neither direction can split or corrupt a character.
Text textFromQString(QStringView text);
QString textToQString(const Text& text);
// UTF-8 bytes from another program (a clipboard's owner), every character kept: a leading U+FEFF
// is a character of the text, not a byte order mark to drop, as QString::fromUtf8 would.
QString qStringFromUtf8(QByteArrayView bytes);

} // namespace vantrel
