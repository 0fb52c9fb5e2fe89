// Number texts of the data files and the screen: "." is the decimal point whatever the
// locale, and a text that is not a number raises EConvertError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace brisomat {

// A text that does not read as a number. The rate table shows the class name with the
// message, so both are part of what the user sees.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static constexpr const char* ClassName = "EConvertError";
};

// Decimal integer: optional leading blanks, optional sign, digits; "$" or "0x" marks hex.
std::int64_t StrToInt64(const std::string& text);
int StrToInt(const std::string& text);
bool TryStrToInt64(const std::string& text, std::int64_t& value);
// Decimal digits only (an area code): no blank, sign or hex mark; the message of StrToInt.
int ZiffernZuInt(const std::string& text);

// Decimal number with "." as the point and an optional exponent; blanks around it allowed.
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);

// The one way amounts are shown with a fixed number of decimals: the value is first rounded
// to 15 significant digits, then to `decimals` places with halves away from zero, and the
// integer part is padded with zeros to `integerDigits`. FormatBetrag(0.0625, 3) is "0.063".
std::string FormatBetrag(double value, int decimals, int integerDigits = 1);

} // namespace brisomat
