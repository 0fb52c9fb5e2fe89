// The business card: first and last name and the private number of one phone-book entry.
#pragma once

#include "controls/dialogs.hpp"
#include "phonebook/phone_book.hpp"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace brisomat {

class TdlgVisitenkarte : public QDialog {
    Q_OBJECT
public:
    TdlgVisitenkarte(IDialoge& dialoge, QWidget* eltern);

    void PersonSetzen(const TPerson& person);
    TPerson Person() const;

public slots:
    // Closes with OK only when the phone-book file can hold what was typed.
    void btnUebernehmenClick();

private:
    IDialoge& Dialoge;
    QLineEdit* edVorname;
    QLineEdit* edNachname;
    QLineEdit* edTelPrivatVorwahl;
    QLineEdit* edTelPrivatDurchwahl;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
};

} // namespace brisomat
