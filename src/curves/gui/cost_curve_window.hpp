// The window "Kostenverlauf": the cost of up to eight providers against the call's length
// and against the time of day, the cheapest intervals as text, the pointer's read-out, and
// the chart saved as SVG or PNG.
#pragma once

#include "controls/dialogs.hpp"
#include "curves/gui/chart_view.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace brisomat {

// What the main window shows when the window opens.
struct TKostenverlaufStart {
    QStringList Zonen;            // the zone list's items, the internet entry last
    int Tarifbereich = 0;         // zone list item
    int Land = -1;                // the country of a foreign call, −1 none
    int Tag = TagWerktag;         // 0 working day, 1 weekend, 2 Sunday
    std::string Zeit = "0:00:00"; // the start, real time included
    int Dauer = 0;                // the main window's duration: the marker, the hour chart's length
    std::vector<int> Anbieter;    // preselected, indexes of the list in use
};

class TfrmKostenverlauf : public QDialog {
    Q_OBJECT
public:
    TfrmKostenverlauf(QWidget* parent, const TKostenverlaufStart& start, const TDatenbestand& daten,
                      const IUhr& uhr, IDialoge& dialoge);

    // The providers whose boxes are ticked, in list order.
    std::vector<int> Ausgewaehlt() const;

private:
    void Aufbauen(const TKostenverlaufStart& start);
    void ListeFuellen(const std::vector<int>& ausgewaehlt);
    bool Internet() const;
    void AnbieterGeaendert(QListWidgetItem* eintrag);
    void Berechnen();
    const TDiagrammAnsicht& AktuellesDiagramm() const;
    void BereicheZeigen();
    void Ablesen(int x);
    void btnSpeichernClick();

    const TDatenbestand& Daten;
    const IUhr& Uhr;
    IDialoge& Dialoge;
    QComboBox* cbxTarif;
    QCheckBox* cbAusland;
    QComboBox* cbxLand;
    QComboBox* cbxTag;
    QLineEdit* edtBeginn;
    QSpinBox* spnLaenge; // the longest call drawn, minutes
    QSpinBox* spnDauer;  // the call priced by start time, seconds
    QListWidget* lstAnbieter;
    QTabWidget* tabAnsicht;
    TDiagrammAnsicht* dgDauer;
    TDiagrammAnsicht* dgUhrzeit;
    QLabel* lblAblesung;
    QLabel* lblBereiche;
    QLabel* lblHinweis;
    QPushButton* btnSpeichern;
    int Marke = -1;
    bool ListeWirdGefuellt = false;
};

} // namespace brisomat
