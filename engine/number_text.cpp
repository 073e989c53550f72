#include "engine/number_text.h"

#include "engine/run_time_error.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vantrel {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A decimal number split into its significant digits and the power of ten of the first one:
// value = 0.d1d2d3... * 10^(exponent + 1).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Parses the text that std::to_chars writes in scientific form, such as "-1.2345e+07".
Decimal decimalFromScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, d.exponent);
    return d;
}

double doubleFromDecimal(const Decimal& d) {
    std::string text = (d.negative ? "-" : "") + d.digits + "e" +
                       std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

double textToNumber(const Text& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == U' ' || text[i] == U'\t')) {
        ++i;
    }
    std::string number;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) {
        if (text[i] == U'-') {
            number.push_back('-');
        }
        ++i;
    }
    // The power of ten of the first significant digit, counted as the digits go by, tells an
    // overflow from an underflow when the conversion finds the value out of range.
    long long leadingPower = 0;
    bool seenSignificant = false;
    std::size_t digitCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digitCount) {
        seenSignificant = seenSignificant || text[i] != U'0';
        if (seenSignificant) {
            ++leadingPower;
        }
        number.push_back(static_cast<char>(text[i]));
    }
    if (i < text.size() && text[i] == U'.') {
        number.push_back('.');
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digitCount) {
            if (!seenSignificant) {
                seenSignificant = text[i] != U'0';
                --leadingPower;
            }
            number.push_back(static_cast<char>(text[i]));
        }
    }
    if (digitCount == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == U'E' || text[i] == U'e')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == U'+' || text[j] == U'-')) {
            negativeExponent = text[j] == U'-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            long long exponent = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) {
                number.push_back(static_cast<char>(text[j]));
                if (exponent < 1'000'000'000) {
                    exponent = exponent * 10 + (text[j] - U'0');
                }
            }
            leadingPower += negativeExponent ? -exponent : exponent;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (leadingPower > 0) {
            throw RunTimeError(ErrorNumber::Overflow);
        }
        return number.front() == '-' ? -0.0 : 0.0;
    }
    return value;
}

Text numberToText(double x) {
    if (x == 0) {
        return U"0";
    }
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    Decimal d = decimalFromScientific(buffer, written.ptr);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= 15) {
        out += d.digits.substr(0, 1);
        if (count > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        const std::string power = std::to_string(d.exponent);
        out += "E+" + std::string(power.size() < 2 ? 1 : 0, '0') + power;
    } else if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        out += d.digits.substr(0, static_cast<std::size_t>(std::min(whole, count)));
        if (count > whole) {
            out += '.';
            out += d.digits.substr(static_cast<std::size_t>(whole));
        } else {
            out += std::string(static_cast<std::size_t>(whole - count), '0');
        }
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return Text(out.begin(), out.end());
}

double roundDecimals(double x, int n) {
    if (x == 0 || !std::isfinite(x)) {
        return x;
    }
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    Decimal d = decimalFromScientific(buffer, written.ptr);
    const int kept = d.exponent + n + 1;
    if (kept >= static_cast<int>(d.digits.size())) {
        return x;
    }
    if (kept < 0) {
        return d.negative ? -0.0 : 0.0;
    }
    const bool roundUp = d.digits[static_cast<std::size_t>(kept)] >= '5';
    d.digits.resize(static_cast<std::size_t>(kept));
    if (roundUp) {
        int i = kept - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            d.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    if (d.digits.empty()) {
        return d.negative ? -0.0 : 0.0;
    }
    return doubleFromDecimal(d);
}

} // namespace vantrel
