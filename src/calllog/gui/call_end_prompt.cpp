/*
 * Runs a one-second timer that writes the time since the window was created into the duration
 * frame, until the user edits it. The buttons and the closing of the window all pass through one
 * reporting method, which lets only the first report out and stops the timer.
 */
#include "calllog/gui/call_end_prompt.hpp"

#include "controls/named_widget.hpp"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace brisomat {
namespace {

constexpr int SekundenJeTag = 24 * 3600;
constexpr int HoechstDauer = SekundenJeTag - 1; // what the duration frame can show

// Counting whole days makes midnight harmless: 23:59:50 to 00:00:10 gives 20. A clock set back
// gives 0, and anything beyond a day stays at 23:59:59.
int SekundenSeit(const TZeitpunkt& beginn, const TZeitpunkt& jetzt) {
    const auto sekunden = [](const TZeitpunkt& z) {
        return static_cast<long long>(TageSeitEpoche(z.Jahr, z.Monat, z.Tag)) * SekundenJeTag +
               z.Stunde * 3600 + z.Minute * 60 + z.Sekunde;
    };
    const long long d = sekunden(jetzt) - sekunden(beginn);
    return static_cast<int>(std::clamp<long long>(d, 0, HoechstDauer));
}

} // namespace

// The clock is kept by reference and asked on each tick, so it must outlive the window. The call's
// start is taken here, so the window has to be created when the call begins.
TDlgGespraechBeendet::TDlgGespraechBeendet(const QString& nummer, const IUhr& uhr, QWidget* parent)
    : QDialog(parent), Uhr(uhr), Beginn(uhr.Jetzt()) {
    setObjectName(QStringLiteral("dlgGespraechBeendet"));
    setWindowTitle(QStringLiteral("Gespräch beendet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    lblNummer = Benannt(new QLabel(QStringLiteral("Gespräch mit %1 - Dauer:").arg(nummer), this),
                        "lblNummer");
    ZFDauer = Benannt(new TZeitFrame(this), "ZFDauer");
    btnUebernehmen =
        Benannt(new QPushButton(QStringLiteral("&Übernehmen"), this), "btnUebernehmen");
    btnOhneDauer = Benannt(new QPushButton(QStringLiteral("&Ohne Dauer"), this), "btnOhneDauer");
    btnUebernehmen->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnOhneDauer);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblNummer);
    spalte->addWidget(ZFDauer);
    spalte->addLayout(knoepfe);
    Takt = new QTimer(this);
    Takt->setInterval(1000);
    connect(Takt, &QTimer::timeout, this, &TDlgGespraechBeendet::Zaehlen);
    for (auto signal :
         {&TZeitFrame::StdEDChange, &TZeitFrame::MinEDChange, &TZeitFrame::SekEDChange})
        connect(ZFDauer, signal, this, [this] {
            // The frame's signals also fire when the count sets it; without this test the first
            // tick would pass for a user's edit and end the counting.
            if (!Stellt)
                VomBenutzer = true;
        });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        // Reports before closing, because closing reports "no duration" and the first report wins.
        Melden(Sekunden());
        close();
    });
    connect(btnOhneDauer, &QPushButton::clicked, this, [this] {
        Melden(std::nullopt);
        close();
    });
    // Fills the frame at once instead of after the timer's first second.
    Zaehlen();
    Takt->start();
}

// The frame follows the clock until the user changes it.
void TDlgGespraechBeendet::Zaehlen() {
    if (VomBenutzer)
        return;
    const int s = SekundenSeit(Beginn, Uhr.Jetzt());
    Stellt = true;
    // 3725 seconds are shown as 1, 2 and 5: 3725 / 60 is 62, and 62 % 60 leaves 2.
    ZFDauer->StdUD->setPosition(s / 3600);
    ZFDauer->MinUD->setPosition(s / 60 % 60);
    ZFDauer->SekUD->setPosition(s % 60);
    Stellt = false;
}

int TDlgGespraechBeendet::Sekunden() const {
    // Read from the fields, not from the clock, so that a correction counts; toInt makes 0 of an
    // empty or unreadable field.
    return ZFDauer->StdED->text().toInt() * 3600 + ZFDauer->MinED->text().toInt() * 60 +
           ZFDauer->SekED->text().toInt();
}

void TDlgGespraechBeendet::Melden(std::optional<int> dauer) {
    if (Gemeldet)
        return;
    // Set before the signal goes out, so that a receiver that closes the window cannot cause a
    // second report.
    Gemeldet = true;
    Takt->stop();
    emit Beendet(dauer);
}

void TDlgGespraechBeendet::closeEvent(QCloseEvent* event) {
    // Has no effect after a button, which has already reported.
    Melden(std::nullopt);
    QDialog::closeEvent(event);
}

} // namespace brisomat
