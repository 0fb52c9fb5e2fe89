#include "checks/check_runner.hpp"

#include "checks/call_price.hpp"
#include "checks/check_file.hpp"
#include "data/convert.hpp"
#include "data/loader.hpp"
#include "tariff/compiled_tariff.hpp"

#include <exception>
#include <map>

namespace brisomat {
namespace {

constexpr const char* Spalte = "\t";

// The data as loaded on each day the cases name: patch sections and dated alternatives
// are resolved at loading.
class TDatenJeTag {
public:
    explicit TDatenJeTag(const TZbStreams& container) : Container(container) {}
    const TDatenbestand& Am(const std::string& heute) {
        auto it = Geladen.find(heute);
        if (it == Geladen.end()) {
            it = Geladen.emplace(heute, DatenbestandAusContainer(Container, heute)).first;
            DatenbestandUebersetzen(it->second); // priced like the programs price
        }
        return it->second;
    }

private:
    const TZbStreams& Container;
    std::map<std::string, TDatenbestand> Geladen;
};

// The cost with six decimals; what keeps the case from being priced raises.
double FallKosten(const TPruefFall& fall, const TDatenbestand& daten, const IUhr& uhr) {
    if (daten.KeineDaten())
        throw std::runtime_error("the data file holds no usable provider data");
    TEinzelAnfrage anfrage;
    anfrage.Internet = fall.Tarifbereich == TarifbereichInternet;
    anfrage.Tarifbereich = fall.Tarifbereich;
    anfrage.Tag = fall.Tag;
    anfrage.Zeit = fall.Zeit;
    anfrage.Dauer = fall.Dauer;
    if (fall.Tarifbereich < 0) {
        anfrage.Land = LandIndex(daten.Laender, fall.Land);
        if (anfrage.Land < 0)
            throw std::runtime_error("no country named '" + fall.Land + "'");
    }
    const int index = AnbieterSuchen(daten, anfrage.Internet, fall.Anbieter);
    if (index < 0)
        throw std::runtime_error(std::string("no ") + (anfrage.Internet ? "internet " : "") +
                                 "provider named '" + fall.Anbieter + "'");
    return EinzelKosten(daten, daten.Liste(anfrage.Internet).Eintrag(index), anfrage, uhr);
}

// The expected text and the cost agree when both, rounded to the decimals the expected
// text has, read alike.
bool Gleich(const TPruefFall& fall, double kosten) {
    return FormatBetrag(kosten, fall.Stellen) ==
           FormatBetrag(StrToFloat(fall.Erwartet), fall.Stellen);
}

} // namespace

std::string TPruefBericht::Zusammenfassung() const {
    return "checks: " + std::to_string(Anzahl) + ", failed: " + std::to_string(Fehlgeschlagen());
}

TPruefBericht Pruefen(const std::string& pruefText, const TZbStreams& daten, const IUhr& uhr) {
    const TPruefDatei datei = PruefDateiLesen(pruefText);
    TPruefBericht bericht;
    bericht.Anzahl = static_cast<int>(datei.Faelle.size() + datei.Fehler.size());
    for (const TFormFehler& fehler : datei.Fehler)
        bericht.Formfehler.push_back("line " + std::to_string(fehler.Zeile) + ": " +
                                     fehler.Meldung);
    TDatenJeTag tage(daten);
    const TZeitpunkt jetzt = uhr.Jetzt();
    for (const TPruefFall& fall : datei.Faelle) {
        // The clock stands at the case's start on its day.
        TZeitpunkt zeit = fall.Datum.value_or(jetzt);
        zeit.Stunde = fall.Stunde;
        zeit.Minute = fall.Minute;
        zeit.Sekunde = fall.Sekunde;
        const TFesteUhr fallUhr(zeit);
        std::string ist;
        bool gleich = false;
        try {
            const double kosten = FallKosten(fall, tage.Am(zeit.DatumText()), fallUhr);
            ist = FormatBetrag(kosten, BetragStellen);
            gleich = Gleich(fall, kosten);
        } catch (const std::exception& e) {
            ist = e.what();
        }
        if (!gleich)
            bericht.Fehlschlaege.push_back("line " + std::to_string(fall.Zeile) + Spalte +
                                           fall.Text + Spalte + fall.Erwartet + Spalte + ist);
    }
    return bericht;
}

} // namespace brisomat
