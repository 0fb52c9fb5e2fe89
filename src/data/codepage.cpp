/*
 * Translates text between Windows-1252 and UTF-8 and compares Windows-1252 text without regard to
 * case. Both translations go through Unicode code points and share one table for the bytes 0x80 to
 * 0x9F, indexed in one direction and searched in the other. Case folding works directly on bytes
 * and needs no translation.
 */
#include "data/codepage.hpp"

#include <array>
#include <cstdint>

namespace brisomat {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> Block80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? Block80[byte - 0x80] : char32_t{byte};
}

// Three bytes are enough, because the largest code point in the table is 0x2122. The euro sign
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code points 0x80 to 0x9F are not passed straight through but looked up: 0x81 is in the table and
// keeps its number, 0x80 is not and becomes "?". The broken-sequence mark 0xFFFFFFFF matches
// nothing either and ends as "?".
int ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < Block80.size(); ++i)
        if (Block80[i] == c)
            return static_cast<int>(0x80 + i);
    return '?';
}

// Reads one UTF-8 sequence at text[i]; returns 0xFFFFFFFF for a broken one.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    // At least this one byte is consumed even when the sequence is broken, so the loop in
    // Utf8ToCp1252 moves on.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int follow = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFFFFFF;
    }
    // A byte that does not continue the sequence is left unread and starts the next one: C3 41
    // gives "?" and then "A".
    for (int k = 0; k < follow; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

} // namespace

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char byte : text)
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    // Each output byte uses up at least one input byte, so the result never outgrows this.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out += static_cast<char>(ByteFor(NextCodePoint(text, i)));
    return out;
}

unsigned char KleinCp1252(unsigned char c) {
    // Capitals and small letters lie 0x20 apart here. 0xD7 is the multiplication sign, and adding
    // 0x20 would turn it into the division sign 0xF7.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    // In the 0x80 block the pairs lie 0x10 apart, for example 0x8A and 0x9A.
    switch (c) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Ÿ, whose small letter ÿ is 0xFF
        return 0xFF;
    default:
        return c;
    }
}

bool GleichOhneFall(const std::string& a, const std::string& b) {
    // Folding maps one byte to one byte, so texts of different length cannot be equal.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (KleinCp1252(static_cast<unsigned char>(a[i])) !=
            KleinCp1252(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace brisomat
