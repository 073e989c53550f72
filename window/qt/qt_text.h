#pragma once

#include "engine/text.h"

#include <QString>
#include <QStringView>

namespace vantrel {

// Qt keeps texts in UTF-16; the program counts code points. An unpaired surrogate, which a
// clipboard or an input method may hand over, becomes U+FFFD, and so does a Text element that is
// no Unicode scalar value, so that neither direction can split or corrupt a character.
Text textFromQString(QStringView text);
QString textToQString(const Text& text);

} // namespace vantrel
