#include "dialing/gui/call_controller.hpp"

#include "controls/qt_text.hpp"
#include "dialing/dial_string.hpp"
#include "dialing/gui/modem_line.hpp"
#include "dialing/gui/network_prefix_dialog.hpp"

namespace brisomat {
namespace {

const QString MeldungOhneVorwahl =
    QStringLiteral("Bitte auch bei Ortsgesprächen die Telefonvorwahl mit eingeben!");
const QString MeldungKeinAnbieter =
    QStringLiteral("Die Tabelle enthält keinen Anbieter. Es wird nicht gewählt.");
const QString MeldungKeinTelProgramm = QStringLiteral(
    "Auf diesem Rechner ist kein Programm für Telefon-Links (tel:) eingerichtet, etwa ein "
    "Softphone. Es wird nicht gewählt.");
const QString MeldungTelProgrammStartetNicht = QStringLiteral(
    "Das Programm für Telefon-Links (tel:) konnte nicht gestartet werden. Es wird nicht "
    "gewählt.");

} // namespace

TAnrufsteuerung::TAnrufsteuerung(QWidget* fenster, IDialoge& dialoge, ITelHandler* telHandler,
                                 ILeitung* leitung, QLabel* status, QAbstractButton* waehlknopf)
    : QObject(fenster), Fenster(fenster), Dialoge(dialoge),
      EigenerTelHandler(telHandler ? nullptr : std::make_unique<TXdgTelHandler>()),
      EigeneLeitung(leitung ? nullptr : std::make_unique<TModemLeitung>()),
      TelHandler(telHandler ? telHandler : EigenerTelHandler.get()),
      Leitung(leitung ? leitung : EigeneLeitung.get()), Status(status), Waehlknopf(waehlknopf) {
    connect(Leitung, &ILeitung::Meldung, this, [this](const TLeitungsmeldung& m) {
        if (!AufRouter)
            Melden(m);
    });
    connect(&RouterLeitung, &ILeitung::Meldung, this, [this](const TLeitungsmeldung& m) {
        if (AufRouter)
            Melden(m);
    });
}

TAnrufsteuerung::~TAnrufsteuerung() = default;

void TAnrufsteuerung::Waehlen(std::vector<TTabellenZeile> zeilen, const QString& vorwahl,
                              const QString& durchwahl, const TWaehleinstellungen& einstellungen,
                              const std::vector<std::string>& hinweise) {
    // The rows are the ones the list shows: the table may be recomputed while it is open.
    TDlgNetzvorwahl dialog(zeilen, Fenster, hinweise);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (vorwahl.isEmpty()) {
        Dialoge.Meldung(Fenster, {QMessageBox::Information, QStringLiteral("Hinweis"),
                                  MeldungOhneVorwahl, QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    if (durchwahl.isEmpty())
        return;
    const int zeile = dialog.Auswahl();
    if (zeile < 0 || zeile >= static_cast<int>(zeilen.size())) {
        Dialoge.Hinweis(Fenster, MeldungKeinAnbieter);
        return;
    }
    Zeile = zeilen[static_cast<std::size_t>(zeile)];
    const TWaehlweg weg = RouterWeg                 ? TWaehlweg::Router
                          : einstellungen.Wahlhilfe ? TWaehlweg::Wahlhilfe
                                                    : TWaehlweg::Leitung;
    const TWaehlstring waehlstring =
        WaehlstringBilden({einstellungen.Automatisch ? einstellungen.Prefix : std::string(),
                           Waehlvorwahl(zeilen[static_cast<std::size_t>(zeile)].Takt),
                           AusQString(vorwahl), AusQString(durchwahl)},
                          weg);
    if (!waehlstring.Fehler.empty()) {
        Dialoge.Fehler(Fenster, ZuQString(waehlstring.Fehler));
        return;
    }
    if (weg == TWaehlweg::Wahlhilfe)
        UeberWahlhilfe(waehlstring.Text);
    else if (weg == TWaehlweg::Router)
        UeberRouter(waehlstring.Text);
    else
        UeberLeitung(waehlstring.Text, einstellungen.Modem);
}

// The desktop's program owns the call from here; the dial button stays enabled.
void TAnrufsteuerung::UeberWahlhilfe(const std::string& waehlstring) {
    if (!TelHandler->Registriert()) {
        Dialoge.Fehler(Fenster, MeldungKeinTelProgramm);
        return;
    }
    if (!Dialoge.UrlOeffnen(QUrl(ZuQString(TelLink(waehlstring)), QUrl::StrictMode))) {
        Dialoge.Fehler(Fenster, MeldungTelProgrammStartetNicht);
        return;
    }
    emit WahlhilfeUebergeben(Zeile);
    emit Gewaehlt(waehlstring, TWaehlweg::Wahlhilfe);
}

void TAnrufsteuerung::UeberLeitung(const std::string& waehlstring, const QString& modem) {
    if (Anruf != TAnrufZustand::Ruhe)
        return;
    if (!Leitung->Oeffnen(modem)) {
        Status->setText(ZuQString(StatusKeineVerbindung));
        return;
    }
    Nummer = waehlstring;
    AufRouter = false;
    Anruf = TAnrufZustand::Angefordert;
    Waehlknopf->setEnabled(false);
    Leitung->Waehlen(waehlstring);
}

// The router rings the chosen phone first; until the call is up the button hangs up.
void TAnrufsteuerung::UeberRouter(const std::string& waehlstring) {
    if (Anruf != TAnrufZustand::Ruhe)
        return;
    RouterLeitung.Einrichten(RouterWeg->Zugang, RouterWeg->Telefon);
    Nummer = waehlstring;
    AufRouter = true;
    Anruf = TAnrufZustand::Angefordert;
    Status->setText(ZuQString(std::string(StatusWaehlt) + " " + RouterHinweis));
    KnopfZumAuflegen(true);
    emit Gewaehlt(waehlstring, TWaehlweg::Router);
    RouterLeitung.Waehlen(waehlstring);
}

void TAnrufsteuerung::KnopfZumAuflegen(bool an) {
    if (an && !KnopfLegtAuf) {
        KnopfLegtAuf = true;
        KnopfText = Waehlknopf->text();
        KnopfHinweis = Waehlknopf->toolTip();
        Waehlknopf->setText(QStringLiteral("Auflegen"));
        Waehlknopf->setToolTip(QStringLiteral("Auflegen"));
    } else if (!an && KnopfLegtAuf) {
        KnopfLegtAuf = false;
        Waehlknopf->setText(KnopfText);
        Waehlknopf->setToolTip(KnopfHinweis);
    }
    Waehlknopf->setEnabled(an);
}

bool TAnrufsteuerung::AuflegenStattWaehlen() {
    if (!AufRouter || !KnopfLegtAuf)
        return false;
    Auflegen();
    return true;
}

void TAnrufsteuerung::Melden(const TLeitungsmeldung& meldung) {
    const TAnrufReaktion r =
        AufRouter ? RouterReaktion(Anruf, meldung, Nummer) : AnrufReaktion(Anruf, meldung, Nummer);
    const TAnrufZustand vorher = Anruf;
    // The modem's call counts once it is up; a busy or failed one was never made.
    const bool modemVerbunden =
        !AufRouter && Anruf != TAnrufZustand::Verbunden && r.Zustand == TAnrufZustand::Verbunden;
    Anruf = r.Zustand;
    if (modemVerbunden)
        emit Gewaehlt(Nummer, TWaehlweg::Leitung);
    GespraechMelden(vorher);
    // The phone holds the call once it is up: nothing left to hang up from here.
    if (AufRouter && Anruf == TAnrufZustand::Verbunden)
        KnopfZumAuflegen(false);
    if (r.Status)
        Status->setText(ZuQString(*r.Status));
    // The router's reasons name what to change on the router: more than a status line holds.
    const bool routerFehler = AufRouter && meldung.Art == TLeitungsart::Fehlgeschlagen;
    if (r.Beenden)
        Beenden();
    if (r.Auflegen)
        Auflegen();
    if (routerFehler)
        Dialoge.Fehler(Fenster, ZuQString(meldung.Grund));
    if (r.Verbindungsmeldung)
        Abnehmen();
}

// The box runs its own event loop: the line may report the end of the call meanwhile, and
// then the box closes by itself.
void TAnrufsteuerung::Abnehmen() {
    AbnehmenOffen = true;
    const QMessageBox::StandardButton antwort = Dialoge.Meldung(
        Fenster, {QMessageBox::Information, QStringLiteral("Verbindung hergestellt!"),
                  QStringLiteral("Bitte jetzt schnell den Hörer abnehmen!"), QMessageBox::Ok,
                  QMessageBox::Ok});
    AbnehmenOffen = false;
    if (antwort == QMessageBox::Ok)
        Auflegen();
}

void TAnrufsteuerung::Auflegen() {
    if (Anruf == TAnrufZustand::Ruhe || AuflegenLaeuft)
        return;
    AuflegenLaeuft = true;
    AktiveLeitung()->Auflegen();
}

// The call runs from the connection. The line tells its end on the router, and on the modem
// while the pick-up box still asks: once the handset holds the call, the modem line goes idle
// and the call goes on.
void TAnrufsteuerung::GespraechMelden(TAnrufZustand vorher) {
    if (vorher != TAnrufZustand::Verbunden && Anruf == TAnrufZustand::Verbunden) {
        GespraechLaeuft = true;
        emit GespraechVerbunden(Zeile);
    }
}

void TAnrufsteuerung::Beenden() {
    if (GespraechLaeuft && (AufRouter || AbnehmenOffen))
        emit GespraechBeendet();
    GespraechLaeuft = false;
    if (AbnehmenOffen)
        Dialoge.MeldungSchliessen();
    AktiveLeitung()->Schliessen();
    Anruf = TAnrufZustand::Ruhe;
    AuflegenLaeuft = false;
    KnopfZumAuflegen(false);
    AufRouter = false;
    Waehlknopf->setEnabled(true);
}

} // namespace brisomat
