#include "engine/number_text.h"

#include "engine/run_time_error.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vantrel {

namespace {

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

namespace {

// The number at the start of a text, copied for std::from_chars as it is read: blanks, a sign,
// digits with one point, an exponent. The power of ten of the first significant digit, counted as
// the digits go by, tells an overflow from an underflow when the conversion finds the value out
// of range.
class NumberReader {
public:
    explicit NumberReader(const Text& text) : text_(text) {}

    // Reads up to the end of the number; false when it has no digit.
    bool read() {
        skipBlanksAndSign();
        readDigits(true);
        if (at(U'.')) {
            number_.push_back('.');
            ++i_;
            readDigits(false);
        }
        if (digitCount_ == 0) {
            return false;
        }
        readExponent();
        return true;
    }

    double value() const {
        double value = 0;
        const auto [end, error] =
            std::from_chars(number_.data(), number_.data() + number_.size(), value);
        if (error == std::errc::result_out_of_range) {
            if (leadingPower_ > 0) {
                throw RunTimeError(ErrorNumber::Overflow);
            }
            return number_.front() == '-' ? -0.0 : 0.0;
        }
        return value;
    }

private:
    bool at(char32_t c) const { return i_ < text_.size() && text_[i_] == c; }
    bool atDigit() const { return i_ < text_.size() && isDigit(text_[i_]); }

    void skipBlanksAndSign() {
        while (at(U' ') || at(U'\t')) {
            ++i_;
        }
        if (at(U'-')) {
            number_.push_back('-');
        }
        if (at(U'+') || at(U'-')) {
            ++i_;
        }
    }

    // The digits before the point (`whole`) or after it.
    void readDigits(bool whole) {
        for (; atDigit(); ++i_, ++digitCount_) {
            const bool significant = text_[i_] != U'0';
            if (whole) {
                seenSignificant_ = seenSignificant_ || significant;
                leadingPower_ += seenSignificant_ ? 1 : 0;
            } else if (!seenSignificant_) {
                seenSignificant_ = significant;
                --leadingPower_;
            }
            number_.push_back(static_cast<char>(text_[i_]));
        }
    }

    // An exponent counts only with a digit; its value is capped where it can only overflow.
    void readExponent() {
        if (!at(U'E') && !at(U'e')) {
            return;
        }
        ++i_;
        const bool negative = at(U'-');
        if (at(U'+') || at(U'-')) {
            ++i_;
        }
        if (!atDigit()) {
            return;
        }
        number_ += negative ? "e-" : "e";
        long long exponent = 0;
        for (; atDigit(); ++i_) {
            number_.push_back(static_cast<char>(text_[i_]));
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (text_[i_] - U'0');
            }
        }
        leadingPower_ += negative ? -exponent : exponent;
    }

    const Text& text_;
    std::size_t i_ = 0;
    std::string number_;
    long long leadingPower_ = 0;
    bool seenSignificant_ = false;
    std::size_t digitCount_ = 0;
};

} // namespace

double textToNumber(const Text& text) {
    NumberReader reader(text);
    return reader.read() ? reader.value() : 0.0;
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
