// The main window: input panel, rate table, tool bar, menus and status bar, the start and
// shutdown sequences, the 200 ms timer of real-time mode and the digital clock.
#pragma once

#include "controls/dialogs.hpp"
#include "controls/duration_frame.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "ratetable/gui/digital_clock.hpp"
#include "ratetable/rate_table.hpp"
#include "settings/ini_file.hpp"
#include "update/gui/update_download.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <memory>

namespace brisomat {

// Where the program finds its files and its clock; tests point it at a temporary folder.
struct TProgrammUmgebung {
    std::string ProgrammOrdner;   // with a trailing separator
    std::string EinstellungsPfad; // the settings file
    const IUhr* Uhr = nullptr;
    IDialoge* Dialoge = nullptr; // message boxes, opening URLs and files, choosers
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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TProgrammUmgebung& umgebung, QWidget* parent = nullptr);
    ~TForm1() override;

    TIniDatei& IniDatei() { return *Ini; }
    TDatenbestand& Daten() { return Datenbestand; }
    TParameter Parameter;
    bool KeineDaten = false;
    bool VorwahllisteGeladen = false;
    bool InternetModus = false;
    std::string Datenverzeichnis;
    int LetzteZone = 0;
    int LetzteMinute = 0;
    int Zeilenzahl = 0;
    int MausX = 0;
    int MausY = 0;
    QString AnwendungsTitel;
    std::vector<TTabellenZeile> Tabellenzeilen; // what the grid shows, row 1 first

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
    QTableWidget* sgTabelle;
    QMenu* pmTabelle;
    QAction* pmiAnbieterabwhlen;
    QAction* pmiAlleAnbieter;
    QAction* pmiKurzinformationen;
    QAction* pmiHomepage;
    QStatusBar* stbMain;
    QLabel* stbPanel0;
    QLabel* stbPanel1;
    QTimer* SekTimer;

public slots:
    void SekTimerTimer();
    void TabelleBerechnenExecute();
    void cbEchtzeitClick();
    void cbxTagChange();
    void cbxUhrzeitChange();
    void cbxUhrzeitDropDown();
    void cbxTarifChange();
    void cbAuslandClick();
    void cbxAuslandChange();
    void sgTabelleHeaderClick(int spalte);
    void pmiAnbieterabwhlenClick();
    void pmiAlleAnbieterClick();
    void pmiHomepageClick();
    void pmiKurzinformationenClick();
    void mmiUpdateClick();
    void btnUpdateClick();
    void mmiInfoClick();

public:
    TUpdateAbruf* UpdateAbruf; // the update check's download
    QAction* UpdateAktion;     // shows and hides btnUpdate in the tool bar

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void FormCreate();
    void FormClose();
    void FormResize();
    void EinstellungenLaden();
    void EinstellungenSpeichern();
    void MenueAufbauen();
    void WerkzeugleisteAufbauen();
    void EingabefeldAufbauen(QWidget* panel);
    void TabelleAufbauen();
    void TabelleAnzeigen();
    void TagAusWochentagSetzen(const TZeitpunkt& jetzt, bool sonntagEigenerTag);
    TAnbieter& ListeDerTabelle();
    int AnbieterUnterMaus();
    void InfoBefehleVerbinden();
    void UpdatePruefen(bool vomBenutzer);
    void UpdateBeendet(const TUpdateErgebnis& ergebnis);

    TProgrammUmgebung Umgebung;
    std::unique_ptr<TIniDatei> Ini;
    TDatenbestand Datenbestand;
    bool BerechnungLaeuft = false;
    bool Geschlossen = false;
    bool UpdateVomBenutzer = false;
};

} // namespace brisomat
