// The phone book: the entries by name; new, edit, delete; taking an entry's number into
// the main window. Every list line carries its entry's place in the book, so entries of
// equal name are still told apart.
#pragma once

#include "controls/dialogs.hpp"
#include "phonebook/phone_book.hpp"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace brisomat {

// The note on a read-only book: its file and why no change is kept.
QString SchreibschutzHinweis(const TAdressbuch& buch);

class TdlgTelefonbuch : public QDialog {
    Q_OBJECT
public:
    TdlgTelefonbuch(TAdressbuch& buch, IDialoge& dialoge, QWidget* eltern);

    // The entry taken with "Übernehmen" or a double-click; −1 when none was.
    int Uebernommen() const { return Eintrag; }

public slots:
    void btnUebernehmenClick();
    void btnNeuClick();
    void btnBearbeitenClick();
    void btnLoeschenClick();

private:
    void NamenFuellen();
    // The selected line's entry; −1 when no line is selected.
    int GewaehlterEintrag() const;

    TAdressbuch& Buch;
    IDialoge& Dialoge;
    int Eintrag = -1;
    QListWidget* lbNamen;
    QPushButton* btnNeu;
    QPushButton* btnBearbeiten;
    QPushButton* btnLoeschen;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    QLabel* lblSchreibschutz;
};

} // namespace brisomat
