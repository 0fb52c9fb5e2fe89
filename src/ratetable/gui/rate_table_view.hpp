// The rate table: one row per provider with name, prefix and increment, and cost, coloured
// by rank; a click on the header sorts by that column; the popup menu acts on the provider
// of the row under the last mouse press and leaves the lists to the window.
#pragma once

#include "ratetable/rate_table.hpp"

#include <QMenu>
#include <QTableWidget>
#include <vector>

namespace brisomat {

class TTarifTabelle : public QTableWidget {
    Q_OBJECT
public:
    explicit TTarifTabelle(QWidget* parent = nullptr);

    // Shows the rows of a computation; the colours follow the rank rules of `ZeilenFarbe`
    // and stay with their providers when the table is sorted by a column.
    void Anzeigen(const std::vector<TTabellenZeile>& zeilen, bool farbig, int tarifindex,
                  int letzteZone);
    const std::vector<TTabellenZeile>& Zeilen() const { return Tabellenzeilen; }
    // Offers the short information in the popup menu once a window shows it.
    void KurzinformationenAnbieten(bool an);

signals:
    void AnbieterAbwaehlen(bool internet, int anbieter);
    void AlleAnbieterAnzeigen();
    void KurzinformationenAnzeigen(bool internet, int anbieter);
    void HomepageAnzeigen(bool internet, int anbieter);
    void MitGuenstigstenVergleichen(bool internet, int anbieter);

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void PopupMenueAufbauen();
    void ZeilenZeigen();
    void SpaltenAnpassen();
    void KopfKlick(int spalte);
    const TTabellenZeile* ZeileUnterMaus() const;
    void FuerZeileUnterMaus(void (TTarifTabelle::*signal)(bool, int));

    std::vector<TTabellenZeile> Tabellenzeilen; // grid row r + 1 shows entry r
    std::vector<TZeilenFarbe> Farben;           // the colour of entry r, by its rank
    // Grid row of the last mouse press: 0 the header, 1 … n the providers, −1 below them.
    int MausY = -1;
    QMenu* pmTabelle;
    QAction* pmiAnbieterabwhlen;
    QAction* pmiAlleAnbieter;
    QAction* pmiKurzinformationen;
    QAction* pmiHomepage;
    QAction* pmiVergleichen;
};

} // namespace brisomat
