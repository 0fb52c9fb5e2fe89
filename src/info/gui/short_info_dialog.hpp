// The short information about one provider: its details beside a text field, and its
// tariff for each zone as time bands of working days and weekends.
#pragma once

#include "controls/dialogs.hpp"
#include "data/model.hpp"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <array>

namespace brisomat {

class TdlgKurzinfo : public QDialog {
    Q_OBJECT
public:
    // The provider at `anbieterindex` of `liste`, with the zone items of the main window
    // (without the internet entry), its current zone item and day type. A base fee that is
    // no number raises EConvertError before anything is shown.
    TdlgKurzinfo(QWidget* eltern, const TAnbieter& liste, int anbieterindex,
                 const QStringList& zonen, int zone, int tag, IDialoge& dialoge);

public slots:
    void cbxTZoneChange();
    void pcZeitChange();
    void lblHomepageClick();

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void AnbieterSeiteAufbauen(QWidget* seite, bool internet);
    void BeschriftungenAusrichten();
    void TarifSeiteAufbauen(QWidget* seite);
    void FormCreate(const QStringList& zonen, int zone, int tag);
    void KopfzeilenSchreiben();

    const TAnbieter& Liste;
    int Anbieterindex;
    IDialoge& Dialoge;
    bool Gefuellt = false;

    QTabWidget* pcKurzinfo;
    QPlainTextEdit* memKurzinfo;
    std::array<QLabel*, 7> Beschriftungen{}; // Label1, lblHomepage, Label2 … Label5, Label7
    QLabel* lblHomepage;
    QComboBox* cbxTZone;
    QTabWidget* pcZeit;
    QWidget* TSWerktag;
    QWidget* TSWochenende;
    QTableWidget* sgWerktag;
    QTableWidget* sgWochenende;
    QPushButton* btnOk;
};

} // namespace brisomat
