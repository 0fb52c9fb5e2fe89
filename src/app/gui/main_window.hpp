// The main window: input panel, rate table, tool bar, menus and status bar, and the
// start and shutdown sequences that set up and release everything the program shares.
#pragma once

#include "controls/zeit_frame.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "settings/ini_file.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <memory>

namespace brisomat {

// Where the program finds its files and its clock; tests point it at a temporary folder.
struct TProgrammUmgebung {
    std::string ProgrammOrdner;   // with a trailing separator
    std::string EinstellungsPfad; // the settings file
    const IUhr* Uhr = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TProgrammUmgebung& umgebung, QWidget* parent = nullptr);
    ~TForm1() override;

    // Shared objects and state of the window.
    TIniDatei& IniDatei() { return *Ini; }
    TDatenbestand& Daten() { return Datenbestand; }
    TParameter Parameter;
    bool KeineDaten = false;
    bool VorwahllisteGeladen = false;
    std::string Datenverzeichnis;
    int LetzteZone = 0;
    int LetzteMinute = 0;
    QString AnwendungsTitel;

    QComboBox* cbxTag;
    QComboBox* cbxUhrzeit;
    QComboBox* cbxTarif;
    QComboBox* cbxAusland;
    QCheckBox* cbAusland;
    TZeitFrame* ZFDauer;
    TZeitFrame* ZFUhrzeit;
    QCheckBox* cbEchtzeit;
    QTableWidget* sgTabelle;
    QStatusBar* stbMain;
    QLabel* stbPanel0;
    QLabel* stbPanel1;
    QTimer* SekTimer;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void EinstellungenLaden();
    void EinstellungenSpeichern();
    void SekTimerTimer();
    void EingabefeldAufbauen(QWidget* panel);
    void TabelleAufbauen();

    TProgrammUmgebung Umgebung;
    std::unique_ptr<TIniDatei> Ini;
    TDatenbestand Datenbestand;
    bool Geschlossen = false;
};

} // namespace brisomat
