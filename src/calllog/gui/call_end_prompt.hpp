// "Gespräch beendet": the small window that stays open beside the main window while a call
// runs whose end nothing reports (the desktop's dialer, the modem once the handset took
// over). It counts the time since the call began; the user confirms or corrects it when
// the call is over, or leaves the call without a duration.
#pragma once

#include "controls/duration_frame.hpp"
#include "data/clock.hpp"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace brisomat {

class TDlgGespraechBeendet final : public QDialog {
    Q_OBJECT
public:
    // Shown without blocking the main window; it deletes itself when closed.
    TDlgGespraechBeendet(const QString& nummer, const IUhr& uhr, QWidget* parent);

signals:
    // The confirmed duration in seconds, or none ("Ohne Dauer", or the window closed).
    void Beendet(std::optional<int> dauer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Zaehlen();
    int Sekunden() const;
    void Melden(std::optional<int> dauer);

    const IUhr& Uhr;
    TZeitpunkt Beginn;
    bool VomBenutzer = false; // the user changed the duration: the count stops
    bool Stellt = false;      // the count itself is setting the frame
    bool Gemeldet = false;
    QLabel* lblNummer;
    TZeitFrame* ZFDauer;
    QPushButton* btnUebernehmen;
    QPushButton* btnOhneDauer;
    QTimer* Takt;
};

} // namespace brisomat
