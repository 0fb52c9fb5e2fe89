// The main window: input panel, rate table, tool bar, menus and status bar, the start and
// shutdown sequences, the 200 ms timer of real-time mode and the digital clock.
#pragma once

#include "app/window_size.hpp"
#include "calllog/call_log.hpp"
#include "calllog/call_pricing.hpp"
#include "calllog/monitor_calls.hpp"
#include "controls/dialogs.hpp"
#include "controls/duration_frame.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "dialing/area_codes.hpp"
#include "dialing/gui/call_controller.hpp"
#include "phonebook/phone_book.hpp"
#include "ratetable/gui/digital_clock.hpp"
#include "ratetable/gui/rate_table_view.hpp"
#include "ratetable/rate_table.hpp"
#include "ratetable/realtime.hpp"
#include "settings/gui/settings_dialog.hpp"
#include "settings/gui/router_password.hpp"
#include "settings/ini_file.hpp"
#include "settings/net/secret_store.hpp"
#include "update/net/update_download.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <memory>
#include <optional>

namespace brisomat {

// Where the program finds its files and its clock; tests point it at a temporary folder.
struct TProgrammUmgebung {
    std::string ProgrammOrdner;   // with a trailing separator
    std::string EinstellungsPfad; // the settings file
    const IUhr* Uhr = nullptr;
    IDialoge* Dialoge = nullptr; // message boxes, opening URLs and files, choosers
    // The line that calls are placed on and the tel: handler lookup; the modem driver and
    // xdg-mime when null.
    ILeitung* Leitung = nullptr;
    ITelHandler* TelHandler = nullptr;
    // Where the router's password is kept; the desktop's secret store when null.
    IGeheimablage* Geheimablage = nullptr;
};

// A drop-down list that tells when its list is opened.
class TAufklappListe : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void DropDown();
};

// What the window keeps between computations, which other windows read.
struct TFensterZustand {
    bool KeineDaten = false;
    bool VorwahllisteGeladen = false;
    bool InternetModus = false;
    int LetzteZone = 0;
    int LetzteMinute = 0;
    int Zeilenzahl = 0;
};

// The status bar's line while no provider is selected.
inline constexpr const char* AuswahlHinweis =
    "Keine Anbieter ausgewählt: Anbieter wählen Sie im Menü »Anbieter« unter »Auswählen«.";

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TProgrammUmgebung& umgebung, QWidget* parent = nullptr);
    ~TForm1() override;

    TIniDatei& IniDatei() { return *Ini; }
    TDatenbestand& Daten() { return Datenbestand; }
    const TParameter& Parameterwerte() const { return Parameter; }
    const TFensterZustand& Zustand() const { return Fenster; }
    // Closes as "Beenden" does, but reports a failed save on no box: for signals and the
    // session's end.
    void SchliessenOhneRueckfrage();
    TAdressbuch& Telefonbuch() { return *Adressbuch; }
    const TVorwahlliste& Vorwahlen() const { return Vorwahlliste; }

public slots:
    void SekTimerTimer();
    void TabelleBerechnenExecute();

signals:
    // The router's call monitor saw an outgoing call that the program did not place.
    void AnrufGesehen(const brisomat::TFremderAnruf& anruf);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void FormCreate();
    void FormClose();
    void EinstellungenLaden();
    void EinstellungenSpeichern();
    void EinstellungenSchreiben();
    void MenueAufbauen();
    void WerkzeugleisteAufbauen();
    void EingabefeldAufbauen(QWidget* panel);
    void PanelBreiteAnpassen(QFrame* panel);
    void StatusleisteAufbauen();
    void TabelleVerbinden();
    void TitelSetzen(const QString& anwendungsTitel);
    void AuswahlHinweisZeigen();
    void MeldungNachDemTick(const QString& text);
    TGroesse Bildschirmflaeche() const;
    void GespeicherteGroesseAnwenden();
    void EchtzeitAnwenden(const TEchtzeitStand& stand);
    void cbEchtzeitClick();
    void cbxTagChange();
    void cbxUhrzeitChange();
    void cbxUhrzeitDropDown();
    void cbxTarifChange();
    void cbAuslandClick();
    void cbxAuslandChange();
    void pmiAnbieterabwhlenClick(bool internet, int anbieter);
    void pmiAlleAnbieterClick();
    void pmiHomepageClick(bool internet, int anbieter);
    void KostenverlaufZeigen(bool internet, int anbieter);
    void mmiTarifauswertungClick();
    void btnDefaultClick();
    void cbxTelefonChange();
    void mmiAnzeigenClick();
    void sbtnWaehlenClick();
    void mmiAuswhlenClick();
    void mmiEinstellungenClick();
    TTelcoPoolDialog::TQuellen EinstellungsQuellen();
    void pmiKurzinformationenClick(bool internet, int anbieter);
    void mmiUpdateClick();
    void btnUpdateClick();
    void mmiInhaltClick();
    void mmiInfoClick();
    void InfoBefehleVerbinden();
    void UpdatePruefen(bool vomBenutzer);
    void UpdateBeendet(const TUpdateErgebnis& ergebnis);
    void AuslandSetzen(bool ausland);
    void TelefonlisteFuellen();
    void AdressbuchSpeichern();
    void RouterEinrichten();
    void AnrufmonitorEinstellen();
    // The call log: every call placed and every other call the monitor sees.
    void AnrufprotokollOeffnen();
    void AnrufprotokollVerbinden();
    void AnrufGewaehlt(const std::string& waehlstring, TWaehlweg weg);
    void GespraechEndeFragen(const std::string& waehlstring, TAnrufQuelle quelle);
    void MonitorAnruf(const TMonitorEreignis& ereignis);
    void AnrufProtokollieren(const TAnrufAngaben& angaben);
    void OffeneGespraecheEintragen();
    void mmiAnrufprotokollClick();

    TProgrammUmgebung Umgebung;
    std::unique_ptr<TIniDatei> Ini;
    TDatenbestand Datenbestand;
    TVorwahlliste Vorwahlliste;
    std::unique_ptr<TAdressbuch> Adressbuch;
    std::unique_ptr<IAnrufablage> Anrufablage;
    std::unique_ptr<TAnrufprotokoll> Anrufprotokoll;
    TMonitorVerfolgung Monitorverfolgung;
    TAnrufsteuerung* Anrufsteuerung;
    std::unique_ptr<TKeychainAblage> EigeneAblage;
    TRouterKennwort* RouterKennwort;
    TUpdateAbruf* UpdateAbruf; // the update check's download
    QAction* UpdateAktion;     // shows and hides btnUpdate in the tool bar
    bool UpdateVomBenutzer = false;
    bool SpeicherfehlerGemeldet = false;
    bool OhneRueckfrage = false;
    TParameter Parameter;
    TFensterZustand Fenster;
    std::string Datenverzeichnis;
    QString Beschriftung; // "Brisomat " and the version
    std::optional<TGroesse> GespeicherteGroesse; // waiting for the window's frame
    int RahmenTicks = 0;
    bool BerechnungLaeuft = false;
    bool Geschlossen = false;

    // Commands of the main menu; each tool button triggers the menu entry of its command.
    QAction* mmiEinstellungen;
    QAction* mmiBeenden;
    QAction* mmiAuswhlen;
    QAction* mmiTarifauswertung;
    QAction* mmiUpdate;
    QAction* mmiAnzeigen;
    QAction* mmiInfo;
    QToolBar* tbMain;
    TDigitaluhr* pnlDigitaluhr;
    QAction* UhrAktion; // shows or hides the clock in the tool bar
    QPushButton* btnUpdate;
    QComboBox* cbxTag;
    TAufklappListe* cbxUhrzeit;
    QComboBox* cbxTarif;
    QComboBox* cbxAusland;
    QCheckBox* cbAusland;
    TZeitFrame* ZFDauer;
    TZeitFrame* ZFUhrzeit;
    QCheckBox* cbEchtzeit;
    QComboBox* cbxTelefon;
    QLineEdit* edVorwahl;
    QLineEdit* edDurchwahl;
    QPushButton* sbtnWaehlen;
    QPushButton* btnDefault;
    TTarifTabelle* sgTabelle;
    QStatusBar* stbMain;
    QLabel* stbPanel0;
    QLabel* stbPanel1;
    QTimer* SekTimer;
};

} // namespace brisomat
