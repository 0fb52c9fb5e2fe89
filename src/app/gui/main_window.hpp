// The main window: input panel, rate table, tool bar, menus and status bar, the start and
// shutdown sequences, the 200 ms timer of real-time mode and the digital clock.
#pragma once

#include "controls/dialogs.hpp"
#include "controls/duration_frame.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "ratetable/gui/digital_clock.hpp"
#include "ratetable/gui/rate_table_view.hpp"
#include "ratetable/rate_table.hpp"
#include "ratetable/realtime.hpp"
#include "settings/ini_file.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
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

// What the window keeps between computations, which other windows read.
struct TFensterZustand {
    bool KeineDaten = false;
    bool VorwahllisteGeladen = false;
    bool InternetModus = false;
    int LetzteZone = 0;
    int LetzteMinute = 0;
    int Zeilenzahl = 0;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TProgrammUmgebung& umgebung, QWidget* parent = nullptr);
    ~TForm1() override;

    TIniDatei& IniDatei() { return *Ini; }
    TDatenbestand& Daten() { return Datenbestand; }
    const TParameter& Parameterwerte() const { return Parameter; }
    const TFensterZustand& Zustand() const { return Fenster; }

public slots:
    void SekTimerTimer();
    void TabelleBerechnenExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void EinstellungenLaden();
    void EinstellungenSpeichern();
    void MenueAufbauen();
    void WerkzeugleisteAufbauen();
    void EingabefeldAufbauen(QWidget* panel);
    void StatusleisteAufbauen();
    void TabelleVerbinden();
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

    TProgrammUmgebung Umgebung;
    std::unique_ptr<TIniDatei> Ini;
    TDatenbestand Datenbestand;
    TParameter Parameter;
    TFensterZustand Fenster;
    std::string Datenverzeichnis;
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
