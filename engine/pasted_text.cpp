#include "engine/pasted_text.h"

#include <cstddef>
#include <optional>

namespace vantrel {
namespace {

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009';
}

bool isGroupSeparator(char32_t c) {
    return c == U',' || c == U'\'' || c == U' ' || c == U'\u00A0' || c == U'\u202F' ||
           c == U'\u2009';
}

// The break is erased, not resized away: resize() would also hold the path that pads a text
// shorter than the size asked for, which cannot happen here.
void dropTrailingLineBreak(Text& text) {
    if (text.ends_with(U"\r\n")) {
        text.erase(text.size() - 2);
    } else if (text.ends_with(U'\n') || text.ends_with(U'\r')) {
        text.pop_back();
    }
}

// The number without its separators when `number` is one of the grouped forms, else nothing.
std::optional<Text> ungrouped(std::u32string_view number) {
    Text digits;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == U'-' || number[i] == U'\u2212')) {
        digits += U'-';
        ++i;
    }
    const std::size_t firstGroup = i;
    while (i < number.size() && isDigit(number[i]) && i - firstGroup < 4) {
        digits += number[i++];
    }
    const std::size_t firstGroupLength = i - firstGroup;
    if (firstGroupLength < 1 || firstGroupLength > 3 || i == number.size() ||
        !isGroupSeparator(number[i])) {
        return std::nullopt;
    }
    const char32_t separator = number[i];
    std::size_t groups = 0;
    while (i < number.size() && number[i] == separator) {
        ++i;
        for (int n = 0; n < 3; ++n, ++i) {
            if (i == number.size() || !isDigit(number[i])) {
                return std::nullopt;
            }
            digits += number[i];
        }
        ++groups;
    }
    bool fraction = false;
    if (i < number.size() && number[i] == U'.') {
        digits += number[i++];
        const std::size_t fractionStart = i;
        while (i < number.size() && isDigit(number[i])) {
            digits += number[i++];
        }
        fraction = i > fractionStart;
        if (!fraction) {
            return std::nullopt;
        }
    }
    if (i != number.size()) {
        return std::nullopt;
    }
    // "1,234" alone is a thousand and more in one convention and a decimal in another.
    if (separator == U',' && !fraction && groups < 2) {
        return std::nullopt;
    }
    return digits;
}

} // namespace

Text cleanPastedText(Text text) {
    dropTrailingLineBreak(text);
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    if (auto number = ungrouped(std::u32string_view(text).substr(first, last - first))) {
        return std::move(*number);
    }
    return text;
}

} // namespace vantrel
