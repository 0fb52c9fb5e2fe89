// The one seam between the program's windows and what the desktop shows or opens on their
// behalf: message boxes, questions, opening a URL or a file, choosing a file or a folder.
// The program uses TDesktopDialoge; tests install a scripted implementation that answers
// ahead of time and records what was asked.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <vector>

class QWidget;

namespace brisomat {

// A message box as the program asks for it: its icon, title, text, buttons and the button
// that Enter presses.
struct TMeldungsbox {
    QMessageBox::Icon Art = QMessageBox::Information;
    QString Titel;
    QString Text;
    QMessageBox::StandardButtons Knoepfe = QMessageBox::Ok;
    QMessageBox::StandardButton Standard = QMessageBox::Ok;
};

enum class TDateiwahl { Oeffnen, Speichern };

class IDialoge {
public:
    virtual ~IDialoge() = default;
    // Shows the box modally over `eltern` and answers the button pressed.
    virtual QMessageBox::StandardButton Meldung(QWidget* eltern, const TMeldungsbox& box) = 0;
    // Closes the box Meldung showed last while it is still open, so that its Meldung answers
    // Cancel: the program withdraws a box whose reason has passed. Nothing to close where
    // boxes answer at once.
    virtual void MeldungSchliessen() {}
    // The desktop's handler for the URL's scheme; false when none could be started.
    virtual bool UrlOeffnen(const QUrl& url) = 0;
    // The desktop's program for the file's type; false when none could be started.
    virtual bool DateiOeffnen(const QString& pfad) = 0;
    // A file name, or an empty text when the user cancelled.
    virtual QString DateiWaehlen(QWidget* eltern, TDateiwahl art, const QString& titel,
                                 const QString& vorschlag, const QString& filter) = 0;
    // A folder, or an empty text when the user cancelled.
    virtual QString OrdnerWaehlen(QWidget* eltern, const QString& titel,
                                  const QString& vorschlag) = 0;
    // A password typed in a masked field, or an empty text when the user cancelled. A seam
    // that cannot ask answers cancelled.
    virtual QString KennwortFragen(QWidget* eltern, const QString& titel, const QString& text);

    // An information box with OK and the program's name as title.
    void Hinweis(QWidget* eltern, const QString& text);
    // An error box with OK and the program's name as title.
    void Fehler(QWidget* eltern, const QString& text);
    // A question with Yes and No; true for Yes.
    bool Frage(QWidget* eltern, const QString& titel, const QString& text);
};

// Qt's message boxes and file dialogs, and QDesktopServices for URLs and files.
class TDesktopDialoge final : public IDialoge {
public:
    QMessageBox::StandardButton Meldung(QWidget* eltern, const TMeldungsbox& box) override;
    void MeldungSchliessen() override;
    bool UrlOeffnen(const QUrl& url) override;
    bool DateiOeffnen(const QString& pfad) override;
    QString DateiWaehlen(QWidget* eltern, TDateiwahl art, const QString& titel,
                         const QString& vorschlag, const QString& filter) override;
    QString OrdnerWaehlen(QWidget* eltern, const QString& titel,
                          const QString& vorschlag) override;
    QString KennwortFragen(QWidget* eltern, const QString& titel, const QString& text) override;

private:
    std::vector<QPointer<QMessageBox>> Offen; // the boxes open now, the last one on top
};

} // namespace brisomat
