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
    connect(Leitung, &ILeitung::Meldung, this, &TAnrufsteuerung::Melden);
}

TAnrufsteuerung::~TAnrufsteuerung() = default;

void TAnrufsteuerung::Waehlen(std::vector<TTabellenZeile> zeilen, const QString& vorwahl,
                              const QString& durchwahl, const TWaehleinstellungen& einstellungen) {
    // The rows are the ones the list shows: the table may be recomputed while it is open.
    TDlgNetzvorwahl dialog(zeilen, Fenster);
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
    const TWaehlweg weg = einstellungen.Wahlhilfe ? TWaehlweg::Wahlhilfe : TWaehlweg::Leitung;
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
    else
        UeberLeitung(waehlstring.Text, einstellungen.Modem);
}

// The desktop's program owns the call from here; the dial button stays enabled.
void TAnrufsteuerung::UeberWahlhilfe(const std::string& waehlstring) {
    if (!TelHandler->Registriert()) {
        Dialoge.Fehler(Fenster, MeldungKeinTelProgramm);
        return;
    }
    if (!Dialoge.UrlOeffnen(QUrl(ZuQString(TelLink(waehlstring)), QUrl::StrictMode)))
        Dialoge.Fehler(Fenster, MeldungTelProgrammStartetNicht);
}

void TAnrufsteuerung::UeberLeitung(const std::string& waehlstring, const QString& modem) {
    if (Anruf != TAnrufZustand::Ruhe)
        return;
    if (!Leitung->Oeffnen(modem)) {
        Status->setText(ZuQString(StatusKeineVerbindung));
        return;
    }
    Nummer = waehlstring;
    Anruf = TAnrufZustand::Angefordert;
    Waehlknopf->setEnabled(false);
    Leitung->Waehlen(waehlstring);
}

void TAnrufsteuerung::Melden(const TLeitungsmeldung& meldung) {
    const TAnrufReaktion r = AnrufReaktion(Anruf, meldung, Nummer);
    Anruf = r.Zustand;
    if (r.Status)
        Status->setText(ZuQString(*r.Status));
    if (r.Beenden)
        Beenden();
    if (r.Auflegen)
        Auflegen();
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
    Leitung->Auflegen();
}

void TAnrufsteuerung::Beenden() {
    if (AbnehmenOffen)
        Dialoge.MeldungSchliessen();
    Leitung->Schliessen();
    Anruf = TAnrufZustand::Ruhe;
    AuflegenLaeuft = false;
    Waehlknopf->setEnabled(true);
}

} // namespace brisomat
