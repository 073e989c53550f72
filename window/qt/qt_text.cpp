#include "window/qt/qt_text.h"

#include <QStringDecoder>

namespace vantrel {

Text textFromQString(QStringView text) {
    return textFromUtf16(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

QString textToQString(const Text& text) {
    // Not QString::fromStdU16String, which would take a leading U+FEFF for a byte order mark and
    // drop it: every character of the text is kept.
    const std::u16string utf16 = textToUtf16(text);
    return QString(reinterpret_cast<const QChar*>(utf16.data()),
                   static_cast<qsizetype>(utf16.size()));
}

QString qStringFromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace vantrel
