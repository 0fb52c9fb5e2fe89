/*
 * Turns the router's call messages into events and follows the one call the program has announced.
 * TMonitorLeser collects bytes into lines across reads and MonitorZeile parses each finished line.
 * TMonitorAbgleich keeps the awaited number, the id of the matched call and whether it was
 * answered. Erwarten has to run before the CALL event arrives, or that call is reported as
 * foreign; from then on the id alone ties CONNECT and DISCONNECT to it.
 */
#include "dialing/call_monitor.hpp"

#include <array>

namespace brisomat {
namespace {

// The fields each kind carries after the id: CALL extension, own number, called number,
// line; RING caller, called, line; CONNECT extension, number; DISCONNECT seconds.
struct TArtFormat {
    TMonitorArt Art;
    const char* Name;
    // A minimum: MonitorZeile rejects lines with fewer fields and keeps extra ones. The indexed
    // reads in TMonitorAbgleich::Ereignis rely on it.
    std::size_t Felder;
};
constexpr std::array<TArtFormat, 4> Formate{{{TMonitorArt::Call, "CALL", 4},
                                             {TMonitorArt::Ring, "RING", 3},
                                             {TMonitorArt::Connect, "CONNECT", 2},
                                             {TMonitorArt::Disconnect, "DISCONNECT", 1}}};

// These positions count within TMonitorEreignis::Felder, that is after time, kind and id; 0 is the
// line's fourth field.
constexpr std::size_t FeldCallNebenstelle = 0;
constexpr std::size_t FeldCallEigene = 1;
constexpr std::size_t FeldCallGewaehlt = 2;

bool NurZiffern(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "dd.mm.yy hh:mm:ss" as "20yy-mm-dd hh:mm:ss", or empty when it is none.
std::string Zeitpunkt(std::string_view t) {
    // The length is tested first, so that the fixed positions read below exist.
    if (t.size() != 17 || t[2] != '.' || t[5] != '.' || t[8] != ' ' || t[11] != ':' || t[14] != ':')
        return {};
    // With two digits assured at each place, the std::stoi calls below cannot throw.
    for (const std::size_t stelle : {0, 3, 6, 9, 12, 15})
        if (!NurZiffern(t.substr(stelle, 2)))
            return {};
    const int tag = std::stoi(std::string(t.substr(0, 2)));
    const int monat = std::stoi(std::string(t.substr(3, 2)));
    if (tag < 1 || tag > 31 || monat < 1 || monat > 12 ||
        std::stoi(std::string(t.substr(9, 2))) > 23 ||
        std::stoi(std::string(t.substr(12, 2))) > 59 ||
        std::stoi(std::string(t.substr(15, 2))) > 59)
        return {};
    // With the year first and fixed widths, these texts compare in time order as plain strings.
    return "20" + std::string(t.substr(6, 2)) + "-" + std::string(t.substr(3, 2)) + "-" +
           std::string(t.substr(0, 2)) + " " + std::string(t.substr(9, 8));
}

std::vector<std::string> Felder(std::string_view zeile) {
    std::vector<std::string> felder;
    std::size_t anfang = 0;
    for (;;) {
        const auto semikolon = zeile.find(';', anfang);
        // For the last field the semicolon is npos and the count far too large; substr cuts it to
        // the rest of the line.
        felder.emplace_back(zeile.substr(anfang, semikolon - anfang));
        if (semikolon == std::string_view::npos)
            break;
        anfang = semikolon + 1;
    }
    // Every line ends with ";": the empty field after it is no field.
    if (felder.size() > 1 && felder.back().empty())
        felder.pop_back();
    // Empty fields in the middle survive, so positions stay right: "a;;b;" gives "a", "" and "b".
    return felder;
}

// The router may leave the network prefix or the outside-line prefix out of the number it
// reports, never add to it.
bool GleicheNummer(const std::string& unsere, const std::string& gemeldet) {
    // Compares the ends: dialled "9030123" matches a reported "030123", but not the other way
    // round. An empty report is refused because it would be the end of every number.
    return !gemeldet.empty() && unsere.size() >= gemeldet.size() &&
           unsere.compare(unsere.size() - gemeldet.size(), gemeldet.size(), gemeldet) == 0;
}

} // namespace

const char* MonitorArtName(TMonitorArt art) {
    for (const auto& f : Formate)
        if (f.Art == art)
            return f.Name;
    return "";
}

std::optional<TMonitorEreignis> MonitorZeile(std::string_view zeile) {
    const std::vector<std::string> felder = Felder(zeile);
    if (felder.size() < 3)
        return std::nullopt;
    TMonitorEreignis e;
    e.Zeit = Zeitpunkt(felder[0]);
    if (e.Zeit.empty() || !NurZiffern(felder[2]))
        return std::nullopt;
    const TArtFormat* format = nullptr;
    for (const auto& f : Formate)
        if (felder[1] == f.Name)
            format = &f;
    // Three leading fields plus the kind's own: CALL needs 7, DISCONNECT 4.
    if (!format || felder.size() < 3 + format->Felder)
        return std::nullopt;
    if (format->Art == TMonitorArt::Disconnect && !NurZiffern(felder[3]))
        return std::nullopt;
    e.Art = format->Art;
    e.Id = felder[2];
    e.Felder.assign(felder.begin() + 3, felder.end());
    return e;
}

// Puffer and Ueberlang outlive the call, so a line split over two reads is completed by the
// second, and an unfinished one yields nothing yet.
std::vector<TMonitorLeser::TTeil> TMonitorLeser::Lesen(std::string_view daten) {
    std::vector<TTeil> teile;
    for (const char c : daten) {
        if (c != '\n') {
            // Caps the memory a line without an end can take. The rest of an overlong line is
            // dropped, and its kept beginning is later returned as Unlesbar without being parsed.
            if (Puffer.size() < HoechstLaenge)
                Puffer += c;
            else
                Ueberlang = true;
            continue;
        }
        if (!Puffer.empty() && Puffer.back() == '\r')
            Puffer.pop_back();
        // Blank lines yield no part.
        if (!Puffer.empty() || Ueberlang) {
            TTeil teil;
            if (!Ueberlang)
                teil.Ereignis = MonitorZeile(Puffer);
            if (!teil.Ereignis)
                teil.Unlesbar = Puffer;
            teile.push_back(std::move(teil));
        }
        Puffer.clear();
        Ueberlang = false;
    }
    return teile;
}

// Starting over also drops a call still being followed; with the id empty, its later CONNECT and
// DISCONNECT are ignored.
void TMonitorAbgleich::Erwarten(const std::string& waehlstring) {
    Nummer = waehlstring;
    Id.clear();
    Verbunden = false;
}

void TMonitorAbgleich::Vergessen() {
    // An empty number matches no CALL, so every outgoing call now counts as foreign.
    Erwarten({});
}

TMonitorAbgleich::TErgebnis TMonitorAbgleich::Ereignis(const TMonitorEreignis& e) {
    TErgebnis ergebnis;
    switch (e.Art) {
    case TMonitorArt::Call:
        // Only the first matching CALL is claimed. While an id is held, even a second call to the
        // same number is reported as foreign.
        if (Id.empty() && !Nummer.empty() && GleicheNummer(Nummer, e.Felder[FeldCallGewaehlt])) {
            Id = e.Id;
            ergebnis.Meldung = TLeitungsmeldung{TLeitungsart::Waehlt};
        } else {
            ergebnis.Fremd = TFremderAnruf{e.Zeit, e.Felder[FeldCallNebenstelle],
                                           e.Felder[FeldCallEigene], e.Felder[FeldCallGewaehlt]};
        }
        break;
    case TMonitorArt::Connect:
        // Events of other calls leave the result empty; they were already reported at their CALL.
        if (!Id.empty() && e.Id == Id) {
            Verbunden = true;
            ergebnis.Meldung = TLeitungsmeldung{TLeitungsart::Verbunden};
        }
        break;
    case TMonitorArt::Disconnect:
        if (!Id.empty() && e.Id == Id) {
            // A call that was never answered ends without the word "normal".
            ergebnis.Meldung = TLeitungsmeldung{TLeitungsart::Getrennt,
                                                Verbunden ? TTrennart::Normal : TTrennart::Andere};
            // Comes after the message is built, because it resets Verbunden. Clearing the id keeps
            // a later call with the same id from being taken for this one.
            Vergessen();
        }
        break;
    // Incoming calls never concern the awaited number and give an empty result.
    case TMonitorArt::Ring:
        break;
    }
    return ergebnis;
}

} // namespace brisomat
