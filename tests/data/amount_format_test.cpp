// Amounts written without building intermediate strings must read exactly as the plain
// digit-string rounding writes them, for every kind of value the tables and reports show.
#include "data/convert.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace brisomat {
namespace {

// The rounding spelled out on strings: 15 significant digits, then half away from zero at
// `decimals` places, the integer part padded to `integerDigits`.
std::string BetragAlsText(double value, int decimals, int integerDigits) {
    if (!std::isfinite(value))
        return "0";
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
    const int keep = exponent + 1 + decimals;
    std::string n;
    if (keep <= 0) {
        n = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (static_cast<std::size_t>(keep) >= digits.size()) {
        n = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        n = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            std::size_t i = n.size();
            while (i > 0 && n[i - 1] == '9')
                n[--i] = '0';
            if (i > 0)
                ++n[i - 1];
            else
                n.insert(n.begin(), '1');
        }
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
    return std::string(negative && !zero ? "-" : "") + integerPart +
           (decimals > 0 ? "." + fraction : "");
}

TEST(AmountFormat, EqualsTheDigitStringRounding) {
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> cent(-2, 50);
    std::uniform_int_distribution<int> exponent(-12, 40);
    std::vector<double> werte{0.0, -0.0, 0.0005, 0.0625, 9.9995, 999.9995, 1e15, 1e300, 5e-324,
                              -999.9999, 0.49999999999999994, 1e22, 123456789012.3456};
    for (int i = 0; i < 20000; ++i) {
        werte.push_back(cent(zufall));
        werte.push_back(std::ldexp(cent(zufall), exponent(zufall)));
        // Amounts as the costs make them: whole seconds / 60 × a price of a few cents.
        werte.push_back(static_cast<double>(i % 7200) / 60 * (0.001 * (i % 97)));
    }
    for (const double wert : werte)
        for (const auto& [stellen, ganz] : {std::pair{3, 1}, {3, 3}, {0, 1}, {2, 5}, {6, 1}})
            ASSERT_EQ(FormatBetrag(wert, stellen, ganz), BetragAlsText(wert, stellen, ganz))
                << wert << " with " << stellen << " decimals";
}

} // namespace
} // namespace brisomat
