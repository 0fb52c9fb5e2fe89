// The evaluation dialog: zones, a country, the period, the count and duration, the file
// and its format; "Berechnen" evaluates, writes the report and opens it.
#pragma once

#include "controls/dialogs.hpp"
#include "controls/duration_frame.hpp"
#include "controls/numeric_edit.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "report/report_formats.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <array>

namespace brisomat {

// What the dialog reads from the main window.
struct TAuswertungsUmgebung {
    const TDatenbestand* Daten = nullptr;
    TParameter Parameter; // the main window's calculation record
    int Zeilenzahl = 0;   // rows of the main window's rate table
    IDialoge* Dialoge = nullptr;
    const IUhr* Uhr = nullptr;
    TBerichtsfuss Fuss;
};

inline constexpr const char* DateinameTxt = "Auswertung.txt";
inline constexpr const char* DateinameHtml = "Auswertung.html";

class TAuswertungDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAuswertungDialog(const TAuswertungsUmgebung& umgebung, QWidget* parent = nullptr);

    // The main window's country list, in its order; with a foreign call in the main window
    // its country, the "Ausland" tab and "Ausland auswerten", else "Ferngespräch".
    void Vorbelegen(const QStringList& laender, bool auslandsgespraech, int land);
    // The report file written, with its full path; empty when none was written.
    const QString& Geschrieben() const { return GeschriebeneDatei; }

public slots:
    void rbTXTDateiClick();
    void rbHTMLDateiClick();
    void cbAuslandauswertenClick();
    void btnLandhinzuClick();
    void btnBerechnenClick();

private:
    QWidget* InlandSeite();
    QWidget* AuslandSeite();
    QWidget* FormatSeite();
    TAuswertungsOptionen Optionen(const std::string& anzahl, int dauer) const;
    std::string FormatName() const;
    void Berechnen();

    TAuswertungsUmgebung Umgebung;
    QString GeschriebeneDatei;
    QTabWidget* pcAuswertung;
    QCheckBox* cbOrtsbereich;
    QCheckBox* cbCity;
    QCheckBox* cbFerngespraech;
    QCheckBox* cbMobilfunk;
    QCheckBox* cbInternet;
    TnqEdit* ednqAnzahl;
    TZeitFrame* ZFDauer;
    QRadioButton* rbTXTDatei;
    QRadioButton* rbHTMLDatei;
    QCheckBox* cbFarbig;
    QLineEdit* edDateiname;
    QRadioButton* rbJetzt;
    QRadioButton* rbMoFr;
    QRadioButton* rbWochenende;
    QRadioButton* rbBeides;
    QCheckBox* cbAuslandauswerten;
    std::array<QRadioButton*, 6> rbLaendergruppe;
    QComboBox* cbxLand;
    QPushButton* btnLandhinzu;
    QListWidget* lbAuswahl;
    QCheckBox* cbName;
    QCheckBox* cbNetzvorwahl;
    QCheckBox* cbKosten;
    QCheckBox* cbTaktung;
    QRadioButton* rbTXTStandard;
    QRadioButton* rbTXTKurzformat;
    QRadioButton* rbHTMLStandard;
    QRadioButton* rbHTMLUebersicht;
    QPushButton* btnBerechnen;
    QPushButton* btnAbbrechen;
};

} // namespace brisomat
