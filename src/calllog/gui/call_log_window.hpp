// The window "Anrufprotokoll": the logged calls by month and provider (date, number or
// phone-book name, provider, duration, cost, cheapest, difference), the sums per provider
// with what the calls saved against the line's own carrier ("gespart") and what the
// cheapest would have saved more ("möglich"); selected calls are deleted after a question,
// and the calls shown are exported as CSV.
#pragma once

#include "calllog/call_log.hpp"
#include "controls/dialogs.hpp"
#include "phonebook/phone_book.hpp"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace brisomat {

class TAnrufprotokollFenster final : public QDialog {
    Q_OBJECT
public:
    TAnrufprotokollFenster(IAnrufablage& ablage, const TAdressbuch& buch, IDialoge& dialoge,
                           QWidget* parent);

private:
    void Laden();
    void FilterFuellen();
    void Anzeigen();
    void SummenAnzeigen();
    void btnLoeschenClick();
    void btnExportierenClick();
    QString GewaehlterMonat() const;
    QString GewaehlterAnbieter() const;

    IAnrufablage& Ablage;
    const TAdressbuch& Buch;
    IDialoge& Dialoge;
    std::vector<TAnruf> Alle;
    std::vector<TAnruf> Gezeigt; // the rows of sgAnrufe, in order
    QLabel* lblHinweis;
    QComboBox* cbxMonat;
    QComboBox* cbxAnbieter;
    QTableWidget* sgAnrufe;
    QTableWidget* sgSummen;
    QLabel* lblGesamt;
    QPushButton* btnLoeschen;
    QPushButton* btnExportieren;
    QPushButton* btnSchliessen;
};

} // namespace brisomat
