// The settings file: a Windows profile (INI) file held in memory and written at flush.
// Sections and keys match without regard to case (Windows-1252 letters included); lines
// we do not know, comments among them, are kept as they are and in their order.
#pragma once

#include "settings/settings_keys.hpp"

#include <string>
#include <vector>

namespace brisomat {

class TIniDatei {
public:
    // Reads the file; a missing or unreadable file reads as empty (every key at its default).
    explicit TIniDatei(std::string pfad);

    const std::string& Pfad() const { return DateiPfad; }

    std::string ReadString(const std::string& sektion, const std::string& schluessel,
                           const std::string& vorgabe) const;
    // Decimal, or hexadecimal after "0x"/"$"; anything else gives the default.
    int ReadInteger(const std::string& sektion, const std::string& schluessel, int vorgabe) const;
    // Any non-zero integer is true.
    bool ReadBool(const std::string& sektion, const std::string& schluessel, bool vorgabe) const;

    void WriteString(const std::string& sektion, const std::string& schluessel,
                     const std::string& wert);
    void WriteInteger(const std::string& sektion, const std::string& schluessel, int wert);
    void WriteBool(const std::string& sektion, const std::string& schluessel, bool wert);

    // The same through the key table, with the table's default.
    std::string ReadString(const TEinstellung& e) const;
    int ReadInteger(const TEinstellung& e) const;
    bool ReadBool(const TEinstellung& e) const;
    void WriteString(const TEinstellung& e, const std::string& wert);
    void WriteInteger(const TEinstellung& e, int wert);
    void WriteBool(const TEinstellung& e, bool wert);

    // Writes the file when something changed since it was read or last flushed; the old
    // file is replaced in one step. False when it could not be written; Fehler() then says
    // why, for the message to the user.
    bool UpdateFile();
    const std::string& Fehler() const { return LetzterFehler; }
    // The file's text as it would be written.
    std::string Text() const;

private:
    // One line of the file: a section header, a key line, or anything else kept verbatim.
    struct TZeile {
        std::string Text;
        std::string Schluessel; // key of a key line, empty otherwise
        std::string Wert;
    };
    struct TSektion {
        std::string Kopf; // the header line as read ("[Name]"), empty for lines before it
        std::string Name;
        std::vector<TZeile> Zeilen;
    };

    void Einlesen(const std::string& text);
    const TZeile* Finden(const std::string& sektion, const std::string& schluessel) const;
    TSektion& SektionFuerSchreiben(const std::string& sektion);

    std::string DateiPfad;
    std::vector<TSektion> Sektionen;
    bool Geaendert = false;
    std::string LetzterFehler;
};

} // namespace brisomat
