#include "window/qt/qt_text.h"

namespace vantrel {

Text textFromQString(QStringView text) {
    return textFromUtf16(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

QString textToQString(const Text& text) {
    return QString::fromStdU16String(textToUtf16(text));
}

} // namespace vantrel
