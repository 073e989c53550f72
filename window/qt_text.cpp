/*
 * Converts between Qt's UTF-16 strings and Text, which holds one code point per element. Neither
 * direction fails: whatever is not a valid code point becomes U+FFFD, one for one.
 */
#include "qt_text.h"

namespace vantrel {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

Text textFromQString(QStringView text) {
    Text result;
    result.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        // A pair becomes one element: D83D DE00 gives 1F600. A high surrogate at the very end has
        // no partner and falls to the next branch.
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            result.push_back(QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else if (unit.isSurrogate()) {
            result.push_back(replacementCharacter);
        } else {
            result.push_back(unit.unicode());
        }
    }
    return result;
}

QString textToQString(const Text& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char32_t c : text) {
        // Must come before the split below, which is defined only for code points up to 10FFFF.
        if (isSurrogate(c) || c > 0x10FFFF) {
            c = replacementCharacter;
        }
        if (QChar::requiresSurrogates(c)) {
            result.append(QChar(QChar::highSurrogate(c)));
            result.append(QChar(QChar::lowSurrogate(c)));
        } else {
            result.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return result;
}

} // namespace vantrel
