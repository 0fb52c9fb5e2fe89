// The program keeps every text in Windows-1252; screens and terminals speak Unicode.
#pragma once

#include <string>

namespace brisomat {

// Every Windows-1252 byte to UTF-8 (0x80 is the euro sign; the five unassigned bytes map
// to the C1 controls of the same number).
std::string Cp1252ToUtf8(const std::string& text);
// UTF-8 to Windows-1252; a character the code page lacks, or a broken sequence, gives "?".
std::string Utf8ToCp1252(const std::string& text);

// The lower-case letter of a Windows-1252 capital (A-Z, À-Þ except ×, Š Œ Ž Ÿ); any other
// byte stays as it is. Names in the settings file and the stream container compare so.
unsigned char KleinCp1252(unsigned char c);
// Equal but for the case of Windows-1252 letters.
bool GleichOhneFall(const std::string& a, const std::string& b);

} // namespace brisomat
