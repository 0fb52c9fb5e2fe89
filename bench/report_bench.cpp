// The tariff evaluation for 1,000 selected providers: every block, the foreign block, the
// whole week, five providers an hour; and writing its report in each format.
#include "data/clock.hpp"
#include "data/model.hpp"
#include "data/text.hpp"
#include "report/evaluation.hpp"
#include "report/report_formats.hpp"
#include "tariff/compiled_tariff.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace brisomat;

// Sets the length of the provider list and of each zone's default lines, so the two stay matched.
constexpr int Anbieterzahl = 1000;

// Tariff lines as the sample data writes them: working days in three bands, weekends in one,
// prices spread so that the cheapest change from hour to hour.
TTarife Tarifzeile(int nummer, int zone) {
    // The block length varies with provider and zone, the fee only with the provider. Provider 7
    // in zone 2 gets entry 9 % 6 = 3, "60#15", and fee entry 7 % 5 = 2, "0.05".
    static constexpr std::array Takte{"60#1", "60#60", "1#1", "60#15", "30#1", "120#120"};
    static constexpr std::array Entgelte{"", "0.049#1", "0.05", "0.029#2", "0"};
    const std::string kennung = Zweistellig(std::to_string(nummer % 100)) + "#";
    // Always 10 to 99, so two digits follow the fixed part of the price. Provider 7 in zone 2 has
    // cent 61 and spaet 13, hence "07#0008#0.0061#0818#0.0161#1824#0.0013#" and at weekends
    // "07#0024#0.0013#".
    const std::string cent = std::to_string(10 + (nummer * 7 + zone) % 90);
    const std::string spaet = std::to_string(10 + (nummer * 13 + zone) % 90);
    return {Takte[static_cast<std::size_t>(nummer + zone) % Takte.size()],
            Entgelte[static_cast<std::size_t>(nummer) % Entgelte.size()],
            kennung + "0008#0.00" + cent + "#0818#0.01" + cent + "#1824#0.00" + spaet + "#",
            kennung + "0024#0.00" + spaet + "#", ""};
}

TFestnetzAnbieter Anbieterliste() {
    std::vector<TAnbieterDaten> daten;
    for (int nummer = 1; nummer <= Anbieterzahl; ++nummer) {
        TAnbieterDaten rec;
        rec.Nummer = nummer;
        rec.Aktiv = true;
        rec.Name = "Anbieter " + std::to_string(nummer);
        // Unlike the identifier, which repeats after 100 providers, the prefix is different for
        // each one.
        rec.Netzvorwahl = "010" + std::to_string(nummer);
        for (int k = 0; k < TarifzeilenFestnetz; ++k)
            rec.Tarife.push_back(Tarifzeile(nummer, k));
        // Reads a tariff line by index, so the loop above must have filled them all first.
        rec.AuslandTakt = rec.Tarife[TarifindexFern].Takt;
        // records carry their notes when copied
        rec.Angaben.Aendern().Besonderheiten = std::string(400, 'x');
        rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec)); // as loading the data does
        daten.push_back(std::move(rec));
    }
    return TFestnetzAnbieter(std::move(daten), "20261201");
}

// Zone defaults for every provider; one country whose lines price every third provider.
TAusland Laenderliste() {
    // The order of the lines matters: zone defaults, then the country's heading, its provider
    // lines and the closing "Ende". Zone 3 with k = 107 gives "07#0008#0.13#0824#0.027".
    TAusland a;
    for (int zone = 0; zone < 6; ++zone)
        for (int k = 1; k <= Anbieterzahl; ++k)
            a.Zeilen.push_back(Zweistellig(std::to_string(k % 100)) + "#0008#0.1" +
                               std::to_string(zone) + "#0824#0.0" + std::to_string(k % 90 + 10));
    TLand land;
    // Taken before the heading is appended, so it is the zero-based index that the heading is
    // about to get: 6,000.
    land.Zeile = static_cast<int>(a.Zeilen.size());
    land.Vorwahl = "0043";
    land.Zone = "Euro 1";
    land.Name = "\xD6sterreich";
    a.Laender.push_back(land);
    a.Zeilen.push_back("0043#Euro 1#\xD6sterreich");
    // 33 lines, from "03" to "99"; k = 99 gives "99#0024#0.019/1#1". The identifiers have two
    // digits, so "03" also stands for providers 103, 203 and so on.
    for (int k = 3; k <= 99; k += 3)
        a.Zeilen.push_back(Zweistellig(std::to_string(k)) + "#0024#0.0" +
                           std::to_string(k % 90 + 10) + "/1#1");
    a.Zeilen.push_back("Ende");
    // Compiled from the finished list; a line or country added after this would be missing from
    // the values.
    a.Werte = LaenderUebersetzen(a);
    return a;
}

TAuswertungsOptionen AlleBloecke() {
    TAuswertungsOptionen o;
    o.Anzahl = "5";
    // One second over ten minutes, so billing by 60 seconds begins an eleventh block.
    o.Dauer = 601;
    o.Ortsgespraech = o.Nahbereich = o.Ferngespraech = o.Mobilfunk = o.Internet = true;
    o.Ausland = true;
    // Index of the only country in Laenderliste; the name below repeats that entry's spelling,
    // with the same Latin-1 byte.
    o.Land = 0;
    o.Landname = "\xD6sterreich";
    o.Zeitraum = TZeitraum::GanzeWoche;
    return o;
}

struct TBestand {
    TFestnetzAnbieter Festnetz = Anbieterliste();
    TAusland Laender = Laenderliste();
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 12, 0, 0}};
    TAuswertungsDaten Quelle() const { return {Festnetz, Laender, Uhr}; }
};

const TBestand& Bestand() {
    // Built by the first call and kept until the program ends, so all benchmarks here evaluate the
    // same data.
    static const TBestand bestand;
    return bestand;
}

void BM_Auswertung_AlleBloeckeGanzeWoche(benchmark::State& state) {
    const TAuswertungsOptionen o = AlleBloecke();
    for (auto _ : state)
        benchmark::DoNotOptimize(AuswertungErstellen(Bestand().Quelle(), TParameter{}, o));
}
BENCHMARK(BM_Auswertung_AlleBloeckeGanzeWoche)->Unit(benchmark::kMillisecond);

// The report of that evaluation, its lines made and the file replaced.
void BM_Bericht_Schreiben(benchmark::State& state, const char* format) {
    // Evaluated once before the loop, so only making the lines and saving them is timed.
    const TAuswertungsliste liste =
        AuswertungErstellen(Bestand().Quelle(), TParameter{}, AlleBloecke());
    // The same call length as in AlleBloecke, so the report's parameters agree with the
    // evaluation.
    TParameter par;
    par.Dauer = 601;
    const TBerichtsangaben angaben{"1.00.20d", "20261201", {"https://brisomat.example/", "x"}};
    // The process id keeps runs at the same time from replacing each other's file. One path serves
    // all iterations and is removed after the loop.
    const std::string pfad = (std::filesystem::temp_directory_path() /
                              ("brisomat-bench-" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    std::string grund;
    for (auto _ : state) {
        const auto zeilen = AuswertungSchreiben(liste, par, format, angaben);
        if (!AuswertungSpeichern(pfad, *zeilen, grund))
            state.SkipWithError(grund.c_str());
    }
    std::filesystem::remove(pfad);
}
// The lines alone, without the file: what the writer itself costs.
void BM_Bericht_Zeilen(benchmark::State& state, const char* format) {
    const TAuswertungsliste liste =
        AuswertungErstellen(Bestand().Quelle(), TParameter{}, AlleBloecke());
    TParameter par;
    par.Dauer = 601;
    const TBerichtsangaben angaben{"1.00.20d", "20261201", {"https://brisomat.example/", "x"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(AuswertungSchreiben(liste, par, format, angaben));
}
// HTML01 is also run with saving, so the difference between the two results is the cost of the
// file.
BENCHMARK_CAPTURE(BM_Bericht_Zeilen, HTML01, FormatHtmlStandard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bericht_Schreiben, TXT01, FormatTxtStandard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bericht_Schreiben, HTML01, FormatHtmlStandard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bericht_Schreiben, HTML02, FormatHtmlUebersicht)
    ->Unit(benchmark::kMillisecond);

} // namespace
