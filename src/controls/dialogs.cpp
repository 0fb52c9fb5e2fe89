/*
 * Builds the short message forms on the one virtual Meldung and implements the desktop side with
 * Qt's modal dialogs. Open boxes are kept as a stack: Meldung pushes its box before the nested
 * event loop and pops it after, so code running in that loop can withdraw the top box through
 * MeldungSchliessen.
 */
#include "controls/dialogs.hpp"

#include "data/version.hpp"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace brisomat {

void IDialoge::Hinweis(QWidget* eltern, const QString& text) {
    Meldung(eltern, {QMessageBox::Information, QString::fromLatin1(ProgrammName), text,
                     QMessageBox::Ok, QMessageBox::Ok});
}

void IDialoge::Fehler(QWidget* eltern, const QString& text) {
    Meldung(eltern, {QMessageBox::Critical, QString::fromLatin1(ProgrammName), text,
                     QMessageBox::Ok, QMessageBox::Ok});
}

// Any answer but Yes counts as No, including the Cancel of a withdrawn box.
bool IDialoge::Frage(QWidget* eltern, const QString& titel, const QString& text) {
    return Meldung(eltern, {QMessageBox::Question, titel, text,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) ==
           QMessageBox::Yes;
}

QString IDialoge::KennwortFragen(QWidget*, const QString&, const QString&) {
    return {};
}

// getText returns an empty text on cancel, so callers cannot tell a confirmed empty password from
// a cancelled box.
QString TDesktopDialoge::KennwortFragen(QWidget* eltern, const QString& titel,
                                        const QString& text) {
    return QInputDialog::getText(eltern, titel, text, QLineEdit::Password);
}

QMessageBox::StandardButton TDesktopDialoge::Meldung(QWidget* eltern, const TMeldungsbox& box) {
    QMessageBox fenster(box.Art, box.Titel, box.Text, box.Knoepfe, eltern);
    fenster.setDefaultButton(box.Standard);
    Offen.emplace_back(&fenster);
    const auto antwort = static_cast<QMessageBox::StandardButton>(fenster.exec());
    // Nested boxes end in reverse order, so the last entry is this call's own.
    Offen.pop_back();
    return antwort;
}

void TDesktopDialoge::MeldungSchliessen() {
    // done() ends the exec() in Meldung with Cancel as its result; Meldung itself removes the
    // entry.
    if (!Offen.empty() && Offen.back())
        Offen.back()->done(QMessageBox::Cancel);
}

bool TDesktopDialoge::UrlOeffnen(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool TDesktopDialoge::DateiOeffnen(const QString& pfad) {
    // fromLocalFile keeps characters such as # in the path from being read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

QString TDesktopDialoge::DateiWaehlen(QWidget* eltern, TDateiwahl art, const QString& titel,
                                      const QString& vorschlag, const QString& filter) {
    return art == TDateiwahl::Speichern
               ? QFileDialog::getSaveFileName(eltern, titel, vorschlag, filter)
               : QFileDialog::getOpenFileName(eltern, titel, vorschlag, filter);
}

QString TDesktopDialoge::OrdnerWaehlen(QWidget* eltern, const QString& titel,
                                       const QString& vorschlag) {
    return QFileDialog::getExistingDirectory(eltern, titel, vorschlag);
}

} // namespace brisomat
