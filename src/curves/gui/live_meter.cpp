/*
 * Meters one call at a time: the call is priced ahead once, and each tick then looks up the
 * elapsed second in that result. A call starts directly through Starten, or is noted by Vormerken
 * and started when the button is pressed; releasing the button ends it. Verlauf holds the priced
 * call and is empty while no meter runs, so Ticken does nothing then. Warnings go out as
 * notifications, with the status bar as the fallback.
 */
#include "curves/gui/live_meter.hpp"

#include "controls/named_widget.hpp"
#include "controls/qt_text.hpp"
#include "data/convert.hpp"

#include <QPointer>
#include <QSignalBlocker>

namespace brisomat {
namespace {

constexpr int WarnungSichtbarMs = 60000; // a warning in the status bar, where no service shows it
const QString Titel = QStringLiteral("Brisomat");

} // namespace

TLiveZaehler::TLiveZaehler(QStatusBar* leiste, const IUhr& uhr, IHinweisgeber* hinweise)
    : QObject(leiste), Leiste(leiste), Uhr(uhr), Hinweise(hinweise ? *hinweise : EigeneHinweise) {
    stbZaehler = Benannt(new QLabel(leiste), "stbZaehler");
    btnGespraech =
        Benannt(new QPushButton(QStringLiteral("Gespräch läuft"), leiste), "btnGespraech");
    btnGespraech->setCheckable(true);
    btnGespraech->setToolTip(QStringLiteral(
        "Drücken, wenn das Gespräch angenommen ist; erneut drücken, wenn es endet."));
    btnGespraech->hide();
    stbZaehler->hide();
    leiste->addPermanentWidget(stbZaehler);
    leiste->addPermanentWidget(btnGespraech);
    connect(btnGespraech, &QPushButton::toggled, this, &TLiveZaehler::KnopfClick);
}

void TLiveZaehler::Starten(const TZaehlerAnruf& anruf) {
    Vorgemerkt.reset();
    Beginn = Uhr.Jetzt();
    try {
        Verlauf = ZaehlerBerechnen(anruf.Anfrage, anruf.Anbieter, ZaehlerAbschnittSekunden,
                                   anruf.Optionen, *anruf.Daten, TFesteUhr(Beginn));
    } catch (const EConvertError&) {
        // The table showed this provider's error already; the call goes on without a meter.
        Verlauf.reset();
        return;
    }
    // No second is shown yet, so the Ticken below takes second 0 as new and also announces events
    // that fall on it.
    Gezeigt = -1;
    stbZaehler->show();
    const QSignalBlocker still(btnGespraech);
    btnGespraech->setChecked(true);
    btnGespraech->show();
    Ticken();
}

// A new call through the dialer: a meter still running belongs to an earlier call.
void TLiveZaehler::Vormerken(const TZaehlerAnruf& anruf) {
    Verlauf.reset();
    Vorgemerkt = anruf;
    // Without the block, unchecking a pressed button would call KnopfClick(false), and Beenden
    // would drop the call just noted.
    const QSignalBlocker still(btnGespraech);
    btnGespraech->setChecked(false);
    btnGespraech->show();
}

void TLiveZaehler::Beenden() {
    Verlauf.reset();
    Vorgemerkt.reset();
    btnGespraech->hide();
}

void TLiveZaehler::KnopfClick(bool an) {
    if (an && Vorgemerkt) {
        const TZaehlerAnruf anruf = std::move(*Vorgemerkt); // Starten forgets the noted call
        Starten(anruf);
    }
    else if (!an)
        Beenden();
}

void TLiveZaehler::Ticken() {
    if (!Verlauf)
        return;
    const int sekunde = VergangeneSekunden(Beginn, Uhr.Jetzt());
    if (sekunde == Gezeigt)
        return;
    // Ticks may skip seconds: with 3 shown and 6 reached, the events of 4, 5 and 6 go out now.
    for (const TZaehlerEreignis& e : Verlauf->Ereignisse)
        if (e.Sekunde > Gezeigt && e.Sekunde <= sekunde)
            Ankuendigen(e);
    Gezeigt = sekunde;
    stbZaehler->setText(ZuQString(ZaehlerAnzeige(*Verlauf, sekunde)));
}

void TLiveZaehler::Ankuendigen(const TZaehlerEreignis& ereignis) {
    if (ereignis.Art != TZaehlerArt::Warnung && ereignis.Art != TZaehlerArt::Block)
        return;
    const QString text = ZuQString(ereignis.Text);
    // The fallback may run after the status bar is gone, hence the guarded pointer and the
    // captured text.
    Hinweise.Melden(Titel, text, [leiste = QPointer<QStatusBar>(Leiste), text] {
        if (leiste)
            leiste->showMessage(text, WarnungSichtbarMs);
    });
}

} // namespace brisomat
