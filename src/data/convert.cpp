#include "data/convert.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brisomat {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string IntegerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string FloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Adds one to the decimal digit string, carrying to the left; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

bool TryStrToInt64(const std::string& text, std::int64_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return false;
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || digit >= base)
            return false;
        if (magnitude >
            (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            return false;
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

std::int64_t StrToInt64(const std::string& text) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(IntegerMessage(text));
    return value;
}

int StrToInt(const std::string& text) {
    const std::int64_t value = StrToInt64(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(IntegerMessage(text));
    return static_cast<int>(value);
}

int ZiffernZuInt(const std::string& text) {
    if (text.find_first_not_of("0123456789") != std::string::npos)
        throw EConvertError(IntegerMessage(text));
    return StrToInt(text);
}

bool TryStrToFloat(const std::string& text, double& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // Only sign, digits, one point and an exponent: strtod alone would also take
    // "inf", "nan", hex floats and the locale's own decimal comma.
    bool digits = false, point = false;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        bool exponentDigits = false;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            exponentDigits = true;
            ++i;
        }
        if (!exponentDigits)
            return false;
    }
    if (i != end)
        return false;
    // from_chars never looks at the locale (a Qt program runs under the user's locale).
    const char* first = text.data() + begin;
    if (*first == '+')
        ++first;
    double parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + end, parsed);
    if (ec != std::errc{} || ptr != text.data() + end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const std::string& text) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(FloatMessage(text));
    return value;
}

std::string FormatBetrag(double value, int decimals, int integerDigits) {
    if (!std::isfinite(value))
        return "0";
    // Step 1: 15 significant digits, as "d.dddddddddddddde±x" (to_chars ignores the locale).
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, written.ptr);
    const bool negative = scientific[0] == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    // Step 2: n = the value × 10^decimals as a whole number, rounded half away from zero
    // on the first dropped digit. Digit k of `digits` has the place value 10^(exponent - k).
    const int keep = exponent + 1 + decimals;
    std::string n;
    if (keep <= 0) {
        n = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (static_cast<std::size_t>(keep) >= digits.size()) {
        n = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        n = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5')
            IncrementDigits(n);
    }
    const auto fractionDigits = static_cast<std::size_t>(decimals);
    if (n.size() < fractionDigits + 1)
        n.insert(0, fractionDigits + 1 - n.size(), '0');
    std::string integerPart = n.substr(0, n.size() - fractionDigits);
    const std::string fraction = n.substr(n.size() - fractionDigits);
    while (integerPart.size() > 1 && integerPart[0] == '0')
        integerPart.erase(0, 1);
    if (static_cast<int>(integerPart.size()) < integerDigits)
        integerPart.insert(0, static_cast<std::size_t>(integerDigits) - integerPart.size(), '0');
    const bool zero = n.find_first_not_of('0') == std::string::npos;
    std::string result = (negative && !zero) ? "-" : "";
    result += integerPart;
    if (decimals > 0)
        result += "." + fraction;
    return result;
}

} // namespace brisomat
