// The live meter in the status bar: while a call runs, its length, its cost so far with the
// chosen provider and the time to the next charge, updated from the program's clock; the
// warnings before a price rise and before long blocks as desktop notifications, or in the
// status bar where no notification service answers. The "Gespräch läuft" button starts the
// meter for a call the desktop's dialer placed and stops any running meter.
#pragma once

#include "curves/meter.hpp"
#include "curves/net/desktop_notification.hpp"
#include "data/clock.hpp"

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QStatusBar>
#include <optional>

namespace brisomat {

// A call the meter prices: what, with whom, and on which data.
struct TZaehlerAnruf {
    TVerlaufsAnfrage Anfrage;
    TAnbieterDaten Anbieter;
    const TDatenbestand* Daten = nullptr;
    TZaehlerOptionen Optionen;
};

class TLiveZaehler final : public QObject {
    Q_OBJECT
public:
    // Adds its label and button to the status bar; `hinweise` null: the desktop's service.
    TLiveZaehler(QStatusBar* leiste, const IUhr& uhr, IHinweisgeber* hinweise = nullptr);

    // The call is connected now.
    void Starten(const TZaehlerAnruf& anruf);
    // The call's connection is not reported: the button starts the meter. A meter still
    // running stops.
    void Vormerken(const TZaehlerAnruf& anruf);
    // The call is over: the meter keeps its last line and stops.
    void Beenden();
    // Each tick of the window's timer: a new second shows and announces its events.
    void Ticken();
    bool Laeuft() const { return Verlauf.has_value(); }

private:
    void KnopfClick(bool an);
    void Ankuendigen(const TZaehlerEreignis& ereignis);

    QStatusBar* Leiste;
    const IUhr& Uhr;
    TDesktopHinweise EigeneHinweise;
    IHinweisgeber& Hinweise;
    QLabel* stbZaehler;
    QPushButton* btnGespraech;
    std::optional<TZaehlerAnruf> Vorgemerkt;
    std::optional<TZaehlerVerlauf> Verlauf;
    TZeitpunkt Beginn;
    int Gezeigt = -1; // the last second shown and announced
};

} // namespace brisomat
