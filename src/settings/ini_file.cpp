/*
 * Parses a settings file into sections and lines, answers reads from memory and rebuilds the whole
 * text when it is flushed. Each line keeps its raw text beside the parsed key and value, so lines
 * that were not written to come out with their text unchanged. Reads go through Finden and writes
 * through WriteString, which sets Geaendert; UpdateFile touches the disk only when that flag is
 * set.
 */
#include "settings/ini_file.hpp"

#include "data/codepage.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"

#include <string_view>

namespace brisomat {
namespace {

// Editors that save UTF-8 may put a byte order mark (or several) before the first section.
constexpr std::string_view Bytereihenfolgemarke = "\xEF\xBB\xBF";

// Strips spaces and tabs at both ends only; a blank line gives an empty string.
std::string Getrimmt(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

} // namespace

TIniDatei::TIniDatei(std::string pfad) : DateiPfad(std::move(pfad)) {
    Einlesen(DateiLesen(DateiPfad).value_or(""));
}

void TIniDatei::Einlesen(const std::string& text) {
    // Section 0 has no name and takes the lines before the first header. Searches start at index
    // 1, so keys in it are kept but not found.
    Sektionen.assign(1, TSektion{});
    std::size_t start = 0;
    while (text.compare(start, Bytereihenfolgemarke.size(), Bytereihenfolgemarke) == 0)
        start += Bytereihenfolgemarke.size();
    while (start < text.size()) {
        auto ende = text.find_first_of("\r\n", start);
        if (ende == std::string::npos)
            ende = text.size();
        const std::string zeile = text.substr(start, ende - start);
        start = ende;
        // CR LF, a lone CR and a lone LF each count as one line break. Taking the pair together
        // avoids an extra blank line for each CR LF.
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;

        const std::string inhalt = Getrimmt(zeile);
        // "[Name]" opens a section; ";" starts a comment; "key=value" is a key line.
        if (inhalt.size() >= 2 && inhalt.front() == '[' && inhalt.back() == ']') {
            // The raw line is kept for writing and the trimmed name for matching: "[ Netz ]" is
            // found as "Netz".
            Sektionen.push_back({zeile, Getrimmt(inhalt.substr(1, inhalt.size() - 2)), {}});
            continue;
        }
        const auto gleich = zeile.find('=');
        // Comments are sorted out before the split, so ";a=1" does not become a key.
        if (inhalt.empty() || inhalt[0] == ';' || gleich == std::string::npos) {
            Sektionen.back().Zeilen.push_back({zeile, {}, {}});
            continue;
        }
        // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c".
        Sektionen.back().Zeilen.push_back(
            {zeile, Getrimmt(zeile.substr(0, gleich)), Getrimmt(zeile.substr(gleich + 1))});
    }
}

// The first match wins, and later sections of the same name are searched as well. The pointer
// leads into Sektionen, so it must not be kept across a write.
const TIniDatei::TZeile* TIniDatei::Finden(const std::string& sektion,
                                           const std::string& schluessel) const {
    for (std::size_t s = 1; s < Sektionen.size(); ++s) {
        if (!GleichOhneFall(Sektionen[s].Name, sektion))
            continue;
        for (const auto& zeile : Sektionen[s].Zeilen)
            if (!zeile.Schluessel.empty() && GleichOhneFall(zeile.Schluessel, schluessel))
                return &zeile;
    }
    return nullptr;
}

// Returns the first section of that name or appends a new one. The reference holds only until
// another section is added.
TIniDatei::TSektion& TIniDatei::SektionFuerSchreiben(const std::string& sektion) {
    for (std::size_t s = 1; s < Sektionen.size(); ++s)
        if (GleichOhneFall(Sektionen[s].Name, sektion))
            return Sektionen[s];
    Sektionen.push_back({"[" + sektion + "]", sektion, {}});
    return Sektionen.back();
}

std::string TIniDatei::ReadString(const std::string& sektion, const std::string& schluessel,
                                  const std::string& vorgabe) const {
    const TZeile* zeile = Finden(sektion, schluessel);
    return zeile ? zeile->Wert : vorgabe;
}

int TIniDatei::ReadInteger(const std::string& sektion, const std::string& schluessel,
                           int vorgabe) const {
    const TZeile* zeile = Finden(sektion, schluessel);
    std::int64_t wert = 0;
    // Text that is not a number and values outside 32 bits both give the default: "3000000000"
    // does not wrap around.
    if (!zeile || !TryStrToInt64(zeile->Wert, wert) || wert < INT32_MIN || wert > INT32_MAX)
        return vorgabe;
    return static_cast<int>(wert);
}

bool TIniDatei::ReadBool(const std::string& sektion, const std::string& schluessel,
                         bool vorgabe) const {
    return ReadInteger(sektion, schluessel, vorgabe ? 1 : 0) != 0;
}

void TIniDatei::WriteString(const std::string& sektion, const std::string& schluessel,
                            const std::string& wert) {
    // A value is one line: line breaks would split it into keys of their own.
    std::string einzeilig = wert;
    for (char& c : einzeilig)
        if (c == '\r' || c == '\n')
            c = ' ';
    TSektion& s = SektionFuerSchreiben(sektion);
    for (auto& zeile : s.Zeilen) {
        if (!zeile.Schluessel.empty() && GleichOhneFall(zeile.Schluessel, schluessel)) {
            // An equal value leaves the line and Geaendert alone, so saving unchanged settings
            // does not rewrite the file.
            if (zeile.Wert != einzeilig) {
                zeile.Wert = einzeilig;
                // The key keeps the spelling found in the file, but spacing around "=" is lost:
                // "Key = 1" becomes "Key=2".
                zeile.Text = zeile.Schluessel + "=" + einzeilig;
                Geaendert = true;
            }
            return;
        }
    }
    // New keys go after the section's last key line, before trailing blank lines.
    auto pos = s.Zeilen.end();
    // A comment line is not blank, so it stops the walk and the new key goes after it.
    while (pos != s.Zeilen.begin() && Getrimmt(std::prev(pos)->Text).empty())
        --pos;
    s.Zeilen.insert(pos, {schluessel + "=" + einzeilig, schluessel, einzeilig});
    Geaendert = true;
}

void TIniDatei::WriteInteger(const std::string& sektion, const std::string& schluessel, int wert) {
    WriteString(sektion, schluessel, std::to_string(wert));
}

void TIniDatei::WriteBool(const std::string& sektion, const std::string& schluessel, bool wert) {
    WriteString(sektion, schluessel, wert ? "1" : "0");
}

std::string TIniDatei::ReadString(const TEinstellung& e) const {
    return ReadString(e.Sektion, e.Schluessel, e.Vorgabe);
}
int TIniDatei::ReadInteger(const TEinstellung& e) const {
    // The table holds its defaults as text, so they are converted before the lookup.
    return ReadInteger(e.Sektion, e.Schluessel, StrToInt(e.Vorgabe));
}
bool TIniDatei::ReadBool(const TEinstellung& e) const {
    return ReadBool(e.Sektion, e.Schluessel, StrToInt(e.Vorgabe) != 0);
}
void TIniDatei::WriteString(const TEinstellung& e, const std::string& wert) {
    WriteString(e.Sektion, e.Schluessel, wert);
}
void TIniDatei::WriteInteger(const TEinstellung& e, int wert) {
    WriteInteger(e.Sektion, e.Schluessel, wert);
}
void TIniDatei::WriteBool(const TEinstellung& e, bool wert) {
    WriteBool(e.Sektion, e.Schluessel, wert);
}

std::string TIniDatei::Text() const {
    std::string text;
    for (const auto& s : Sektionen) {
        // Only section 0 has an empty header. Each line ends in CR LF, whatever the file used
        // before.
        if (!s.Kopf.empty())
            text += s.Kopf + "\r\n";
        for (const auto& zeile : s.Zeilen)
            text += zeile.Text + "\r\n";
    }
    return text;
}

bool TIniDatei::UpdateFile() {
    if (!Geaendert)
        return true;
    // On failure Geaendert stays set, so the next call tries again.
    if (!DateiErsetzen(DateiPfad, Text(), LetzterFehler))
        return false;
    LetzterFehler.clear();
    Geaendert = false;
    return true;
}

} // namespace brisomat
