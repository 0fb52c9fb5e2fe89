// The choice of the provider a call goes through: one line per rate-table row, cheapest
// first, the first line selected.
#pragma once

#include "ratetable/rate_table.hpp"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

namespace brisomat {

class TDlgNetzvorwahl final : public QDialog {
    Q_OBJECT
public:
    // `hinweise`, where given, stand beside the row of the same index (Windows-1252).
    TDlgNetzvorwahl(const std::vector<TTabellenZeile>& zeilen, QWidget* eltern,
                    const std::vector<std::string>& hinweise = {});
    // The chosen line, which is the row of the same index; -1 for an empty list.
    int Auswahl() const;

private:
    QListWidget* lbNetzvorwahlen;
    QPushButton* btnOK;
    QPushButton* btnAbbrechen;
};

} // namespace brisomat
