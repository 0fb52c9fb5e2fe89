// The dial request: the provider chosen from the rate table's rows, the dial string, and
// the call placed through the desktop's tel: handler or on the modem line, whose reports
// show in the status bar while the dial button waits for the line to go idle.
#pragma once

#include "controls/dialogs.hpp"
#include "dialing/call_states.hpp"
#include "dialing/dial_string.hpp"
#include "dialing/gui/line.hpp"
#include "dialing/gui/router_line.hpp"
#include "dialing/gui/tel_handler.hpp"
#include "ratetable/rate_table.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisomat {

// The settings a call is placed with.
struct TWaehleinstellungen {
    bool Wahlhilfe = true;    // the desktop's tel: handler, else the modem line
    bool Automatisch = false; // dial the outside-line prefix first
    std::string Prefix;       // the outside-line prefix, Windows-1252
    QString Modem;            // the modem's serial device
};

// The home router's dial help as the way calls leave.
struct TRouterWahl {
    TRouterZugang Zugang;
    std::string Telefon; // the phone that rings; empty: the router's choice
};

class TAnrufsteuerung final : public QObject {
    Q_OBJECT
public:
    // Without a line or a tel: lookup the modem driver and xdg-mime serve.
    TAnrufsteuerung(QWidget* fenster, IDialoge& dialoge, ITelHandler* telHandler, ILeitung* leitung,
                    QLabel* status, QAbstractButton* waehlknopf);
    ~TAnrufsteuerung() override;

    // Shows the network-prefix choice over the rows and places the call with the chosen
    // row's prefix, the area code and the number.
    // `hinweise` stand beside the rows in the choice (a price that drops soon).
    void Waehlen(std::vector<TTabellenZeile> zeilen, const QString& vorwahl,
                 const QString& durchwahl, const TWaehleinstellungen& einstellungen,
                 const std::vector<std::string>& hinweise = {});
    // The call is over, or the program ends: the line is closed, the dial button enabled.
    void Beenden();
    TAnrufZustand Zustand() const { return Anruf; }
    // The router dials the next calls, whatever Wahlhilfe says; none: the desktop or modem.
    void RouterSetzen(std::optional<TRouterWahl> router) { RouterWeg = std::move(router); }
    // While the router dials, the dial button hangs up: true when this click did.
    bool AuflegenStattWaehlen();
    // The router's line: its call monitor, the certificate question, other calls.
    TRouterLeitung& Router() { return RouterLeitung; }

signals:
    // The call is connected through the provider of this row.
    void GespraechVerbunden(const brisomat::TTabellenZeile& zeile);
    // The connected call is over, as far as the line can tell.
    void GespraechBeendet();
    // The desktop's dialer took the call: nothing reports when it is connected.
    void WahlhilfeUebergeben(const brisomat::TTabellenZeile& zeile);
    // The call was handed on this way with this dial string: the desktop's program took
    // it, the router was asked to dial it, the modem's call is up.
    void Gewaehlt(const std::string& waehlstring, brisomat::TWaehlweg weg);

private:
    void GespraechMelden(TAnrufZustand vorher);
    void UeberWahlhilfe(const std::string& waehlstring);
    void UeberLeitung(const std::string& waehlstring, const QString& modem);
    void UeberRouter(const std::string& waehlstring);
    void KnopfZumAuflegen(bool an);
    void Melden(const TLeitungsmeldung& meldung);
    void Auflegen();
    void Abnehmen();
    // The line the call is on: the router's or the modem's.
    ILeitung* AktiveLeitung() {
        return AufRouter ? static_cast<ILeitung*>(&RouterLeitung) : Leitung;
    }

    QWidget* Fenster;
    IDialoge& Dialoge;
    std::unique_ptr<ITelHandler> EigenerTelHandler;
    std::unique_ptr<ILeitung> EigeneLeitung;
    ITelHandler* TelHandler;
    ILeitung* Leitung;
    TRouterLeitung RouterLeitung;
    std::optional<TRouterWahl> RouterWeg;
    bool AufRouter = false; // the call on the line is the router's
    QLabel* Status;
    QAbstractButton* Waehlknopf;
    TAnrufZustand Anruf = TAnrufZustand::Ruhe;
    bool AuflegenLaeuft = false;
    bool AbnehmenOffen = false; // "Bitte jetzt schnell den Hörer abnehmen!" is showing
    std::string Nummer;         // the dial string of the call on the line
    TTabellenZeile Zeile;       // the row the call goes through
    bool GespraechLaeuft = false;
    bool KnopfLegtAuf = false; // the dial button offers the hang-up
    QString KnopfText;         // its own caption meanwhile
    QString KnopfHinweis;
};

} // namespace brisomat
