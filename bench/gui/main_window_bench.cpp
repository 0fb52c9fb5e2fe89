// Cold start of the main window, offscreen, on the sample data with every provider selected:
// the window built, its start sequence run, up to the first computed table.
#include "app/gui/main_window.hpp"
#include "build_paths.hpp"
#include "data/files.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace brisomat;

void BM_KaltstartBisZurErstenTabelle(benchmark::State& state) {
    QTemporaryDir ordner;
    const std::string programm = ordner.path().toStdString() + "/";
    const std::string muster = BRISOMAT_SAMPLE_DIR;
    const auto daten = DateiLesen(muster + "/Anbieter.dat");
    const auto einstellungen = DateiLesen(std::string(BRISOMAT_SOURCE_DIR) + "/data/Kalvino.ini");
    if (!daten || !einstellungen || !DateiErsetzen(programm + "Anbieter.dat", *daten) ||
        !DateiErsetzen(programm + "Kalvino.ini", *einstellungen)) {
        state.SkipWithError("sample data missing: build the sample_data target");
        return;
    }
    const TSystemUhr uhr;
    TDesktopDialoge dialoge;
    const TProgrammUmgebung umgebung{programm, programm + "Kalvino.ini", &uhr, &dialoge};
    for (auto _ : state) {
        TForm1 fenster(umgebung);
        fenster.SekTimerTimer();
        benchmark::DoNotOptimize(fenster.Zustand().Zeilenzahl);
    }
}
// The process's first window pays for fonts, styles and the platform plugin once.
BENCHMARK(BM_KaltstartBisZurErstenTabelle)
    ->Name("ErstesFensterDesProzesses")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaltstartBisZurErstenTabelle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
