/*
 * Reads integers and floating point numbers from text and writes amounts with a fixed number of
 * decimals, independent of the locale. The Try functions do the parsing, report failure by their
 * result and then leave the output argument unchanged; the throwing functions wrap them and quote
 * the whole text in the EConvertError message. FormatBetrag rounds on decimal digits instead of
 * doing binary arithmetic.
 */
#include "data/convert.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace brisomat {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Gives -1 for anything but a hex digit; the caller compares the result with its base to refuse
// letters in decimal numbers.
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

} // namespace

bool TryStrToInt64(const std::string& text, std::int64_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    // The sign comes before the base mark, so "-$10" reads as -16.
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
    // Refuses an empty or blank text, a lone sign and a bare "$" or "0x".
    if (i == text.size())
        return false;
    std::uint64_t magnitude = 0;
    // The negative range reaches one further than the positive one, so -9223372036854775808 is
    // still accepted.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        // A trailing blank ends up here too, since only leading blanks are skipped.
        if (digit < 0 || digit >= base)
            return false;
        // Tests before multiplying, so magnitude cannot pass the limit. For positive decimals
        // after 922337203685477580, a digit 7 gives (limit - 7) / 10 = 922337203685477580 and
        // passes; a digit 8 gives one less and fails.
        if (magnitude >
            (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            return false;
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    // Negating while still unsigned avoids signed overflow for a magnitude of 2^63.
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
    // A number that fits 64 bits but not an int gets the same message as a text that is no number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(IntegerMessage(text));
    return static_cast<int>(value);
}

int ZiffernZuInt(const std::string& text) {
    // An empty text passes this test and is refused by StrToInt, which also checks the range.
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
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "+" do not.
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
    // Whatever the scan could not place is left over here, such as a comma, a second point or a
    // blank inside the number.
    if (i != end)
        return false;
    // from_chars never looks at the locale (a Qt program runs under the user's locale).
    const char* first = text.data() + begin;
    // from_chars accepts a minus sign but no plus sign.
    if (*first == '+')
        ++first;
    double parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + end, parsed);
    // Also refuses numbers outside the range of double, such as "1e400".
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
    // Infinity and NaN give a bare "0", without decimals or padding.
    if (!std::isfinite(value))
        return "0";
    // Step 1: 15 significant digits, as "d.dddddddddddddde±x" (to_chars ignores the locale).
    char scientific[32];
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, value,
                      std::chars_format::scientific, 14)
            .ptr;
    const bool negative = scientific[0] == '-';
    const char* const ePos = std::find(static_cast<const char*>(scientific), end, 'e');
    char digits[16];
    std::size_t digitCount = 0;
    for (const char* c = scientific + (negative ? 1 : 0); c < ePos; ++c)
        if (*c != '.')
            digits[digitCount++] = *c;
    // As from_chars takes no plus sign, it is skipped; a minus sign stays and is read with the
    // exponent.
    int exponent = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), end, exponent);
    // Step 2: n = the value × 10^decimals as a whole number, rounded half away from zero
    // on the first dropped digit. Digit k of `digits` has the place value 10^(exponent - k).
    // n is built in place with one spare character in front for a carry; short amounts,
    // all the program shows, need no allocation.
    const int keep = exponent + 1 + decimals;
    // `keep` is how many leading digits survive the rounding. For 0.0625 with 3 decimals the
    // exponent is -2, so keep = 2: "62" is kept, the next digit 5 rounds it to "63", and the
    // padding below makes that "0.063".
    const auto fractionDigits = static_cast<std::size_t>(decimals);
    const std::size_t places = static_cast<std::size_t>(std::max(keep, 1)) + 1;
    char small[64];
    std::vector<char> large(places > sizeof small ? places : 0);
    char* n = (large.empty() ? small : large.data()) + 1;
    std::size_t length = 0;
    // With keep == 0 the first digit lies just behind the last place shown and can still round up:
    // 0.006 with 2 decimals becomes 0.01. With keep < 0 the value is too small to count.
    if (keep <= 0) {
        n[length++] = (keep == 0 && digits[0] >= '5') ? '1' : '0';
    } else if (static_cast<std::size_t>(keep) >= digitCount) {
        // More places are wanted than the 15 digits at hand; the rest are zeros.
        std::copy(digits, digits + digitCount, n);
        std::fill(n + digitCount, n + keep, '0');
        length = static_cast<std::size_t>(keep);
    } else {
        length = static_cast<std::size_t>(keep);
        std::copy(digits, digits + length, n);
        // Looking at the 15 rounded digits makes 1.005 with 2 decimals "1.01", although the stored
        // double lies slightly below 1.005.
        if (digits[length] >= '5') {
            // Add one, carrying to the left; "999" becomes "1000".
            std::size_t i = length;
            while (i > 0 && n[i - 1] == '9')
                n[--i] = '0';
            // If i reached 0, all kept digits were nines; the new leading 1 goes into the spare
            // character in front of n. So 9.995 with 2 decimals becomes "10.00".
            if (i > 0) {
                ++n[i - 1];
            } else {
                *--n = '1';
                ++length;
            }
        }
    }
    // A value rounded to zero loses its minus sign: -0.001 with 2 decimals is "0.00".
    const bool zero = std::all_of(n, n + length, [](char c) { return c == '0'; });
    // Zeros in front of n up to one integer digit; the integer part without its leading
    // zeros, then padded to `integerDigits`.
    const std::size_t padding = length < fractionDigits + 1 ? fractionDigits + 1 - length : 0;
    const char* integerBegin = n;
    const char* const integerEnd = padding > 0 ? n : n + (length - fractionDigits);
    while (integerEnd - integerBegin > 1 && *integerBegin == '0')
        ++integerBegin;
    const auto integerLength =
        std::max<std::size_t>(padding > 0 ? 1 : static_cast<std::size_t>(integerEnd - integerBegin), 1);
    std::string result;
    result.reserve(2 + std::max<std::size_t>(integerLength, std::max(integerDigits, 0)) +
                   fractionDigits);
    if (negative && !zero)
        result += '-';
    // The sign is already written and does not count towards the width: 1.5 with 2 decimals and 3
    // integer digits is "001.50".
    if (static_cast<int>(integerLength) < integerDigits)
        result.append(static_cast<std::size_t>(integerDigits) - integerLength, '0');
    if (padding > 0)
        result += '0';
    else
        result.append(integerBegin, integerEnd);
    if (decimals > 0) {
        result += '.';
        // One of the padding zeros was written as the integer part, so only padding - 1 follow the
        // point.
        if (padding > 0) {
            result.append(padding - 1, '0');
            result.append(n, n + length);
        } else {
            result.append(n + (length - fractionDigits), n + length);
        }
    }
    return result;
}

} // namespace brisomat
