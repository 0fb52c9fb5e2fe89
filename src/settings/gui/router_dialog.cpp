/*
 * Lets the user edit the router settings and try them before they are taken over. The constructor
 * fills the fields from the options, and Uebernehmen writes them back. A check goes from
 * PruefenClick, which finds a password, to Pruefen, which sets up the client and starts a
 * TRouterPruefung; its signals then fill the result list through Schritt. When the user accepts an
 * unknown certificate, Schritt stores its fingerprint and starts the check again. Checks work on
 * what the fields hold now, not on the stored options.
 */
#include "settings/gui/router_dialog.hpp"

#include "controls/qt_text.hpp"
#include "controls/named_widget.hpp"
#include "settings/settings_keys.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisomat {
namespace {

const QString ZeichenOk = QStringLiteral("✓ ");
const QString ZeichenFehler = QStringLiteral("✗ ");

} // namespace

// The settings file, the dialogs and the password store are held by reference or pointer, so they
// must outlive this dialog.
TRouterDialog::TRouterDialog(const TOptionen& o, TIniDatei& ini, IDialoge& dialoge,
                             TRouterKennwort* kennwort, QWidget* eltern)
    : QDialog(eltern), Ini(ini), Dialoge(dialoge), Kennwort(kennwort) {
    setWindowTitle(QStringLiteral("Router"));
    auto* spalte = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EDRouter = Benannt(new QLineEdit(ZuQString(o.Router), this), "EDRouter");
    EDRouterBenutzer =
        Benannt(new QLineEdit(ZuQString(o.RouterBenutzer), this), "EDRouterBenutzer");
    // Starts empty even if a password is stored. An empty field therefore means "unchanged" in
    // Uebernehmen and "fetch it" in PruefenClick.
    EDRouterKennwort = Benannt(new QLineEdit(this), "EDRouterKennwort");
    EDRouterKennwort->setEchoMode(QLineEdit::Password);
    EDRouterKennwort->setPlaceholderText(QStringLiteral("im Schlüsselbund des Desktops"));
    cbRouterHttps =
        Benannt(new QCheckBox(QStringLiteral("verschlüsselt (HTTPS)"), this), "cbRouterHttps");
    cbRouterHttps->setChecked(o.RouterHttps);
    cbxRouterTelefon = Benannt(new QComboBox(this), "cbxRouterTelefon");
    cbxRouterTelefon->setEditable(true);
    cbxRouterTelefon->setToolTip(
        QStringLiteral("Das Telefon, das zuerst klingelt; leer: das im Router gewählte"));
    // As the first entry of an empty box it becomes the current one, so the stored phone shows at
    // once. Without a stored phone the field stays empty.
    if (!o.RouterTelefon.empty())
        cbxRouterTelefon->addItem(ZuQString(o.RouterTelefon));
    cbAnrufmonitor =
        Benannt(new QCheckBox(QStringLiteral("Anrufmonitor benutzen"), this), "cbAnrufmonitor");
    cbAnrufmonitor->setChecked(o.Anrufmonitor);
    form->addRow(QStringLiteral("Adresse"), EDRouter);
    form->addRow(QStringLiteral("Benutzer"), EDRouterBenutzer);
    form->addRow(QStringLiteral("Kennwort"), EDRouterKennwort);
    form->addRow(QString(), cbRouterHttps);
    form->addRow(QStringLiteral("Telefon"), cbxRouterTelefon);
    form->addRow(QString(), cbAnrufmonitor);
    spalte->addLayout(form);
    btnVerbindungPruefen =
        Benannt(new QPushButton(QStringLiteral("Verbindung prüfen"), this), "btnVerbindungPruefen");
    spalte->addWidget(btnVerbindungPruefen, 0, Qt::AlignLeft);
    lbPruefung = Benannt(new QListWidget(this), "lbPruefung");
    lbPruefung->setWordWrap(true);
    spalte->addWidget(lbPruefung, 1);
    spalte->addLayout(OkAbbrechenZeile(this, btnOk, btnAbbrechen));
    connect(btnVerbindungPruefen, &QPushButton::clicked, this, &TRouterDialog::PruefenClick);
    resize(420, 420);
}

// Pruefung is declared after Client and so destroyed before it; the check never outlives the
// client it was given. Keep that order of the members.
TRouterDialog::~TRouterDialog() = default;

void TRouterDialog::Uebernehmen(TOptionen& o) {
    o.Router = AusQString(EDRouter->text().trimmed());
    o.RouterBenutzer = AusQString(EDRouterBenutzer->text());
    o.RouterHttps = cbRouterHttps->isChecked();
    o.RouterTelefon = AusQString(cbxRouterTelefon->currentText());
    o.Anrufmonitor = cbAnrufmonitor->isChecked();
    // An empty field leaves the stored password alone. The key is built from the user and address
    // now in the fields, so after a change of either the password is filed under the new pair.
    if (Kennwort && !EDRouterKennwort->text().isEmpty())
        Kennwort->Speichern(this,
                            TRouterKennwort::Schluessel(EDRouterBenutzer->text(), EDRouter->text()),
                            EDRouterKennwort->text());
}

TRouterZugang TRouterDialog::Zugang(const QString& kennwort) const {
    TRouterZugang zugang;
    // Also fills PortOhneTls through the pointer.
    zugang.Adresse =
        RouterAdresse(EDRouter->text(), cbRouterHttps->isChecked(), &zugang.PortOhneTls);
    zugang.Benutzer = EDRouterBenutzer->text();
    zugang.Kennwort = kennwort;
    // Read afresh for each check, which is how a fingerprint just accepted in Schritt takes effect
    // in the repeated run.
    zugang.Fingerabdruck = Ini.ReadString(Einstellung::RouterZertifikat);
    return zugang;
}

void TRouterDialog::PruefenClick() {
    lbPruefung->clear();
    // Only tests whether the text gives an address at all, so the HTTPS choice does not matter
    // here. It runs first, so no password is asked for when the address is unusable.
    if (!RouterAdresse(EDRouter->text(), false).isValid()) {
        lbPruefung->addItem(ZeichenFehler +
                            QStringLiteral("Die Adresse des Routers ist keine Adresse."));
        return;
    }
    // A typed password wins over a stored one. Without a store there is nowhere to look, so the
    // check runs with the field as it is, even empty.
    if (!EDRouterKennwort->text().isEmpty() || !Kennwort) {
        Pruefen(EDRouterKennwort->text());
        return;
    }
    Kennwort->Holen(this, TRouterKennwort::Schluessel(EDRouterBenutzer->text(), EDRouter->text()),
                    [this](std::optional<QString> k) {
                        // No value means that no password was given; the check then does not start
                        // and the list stays empty.
                        if (k)
                            Pruefen(*k);
                    });
}

void TRouterDialog::Pruefen(const QString& kennwort) {
    // Stays off until Beendet, so a second click cannot replace a check that is still running.
    btnVerbindungPruefen->setEnabled(false);
    Client.ZugangSetzen(Zugang(kennwort));
    // Destroys the previous check along with its connections. This must therefore not run inside
    // one of that check's own signals; see the queued call in Schritt.
    Pruefung = std::make_unique<TRouterPruefung>(Client);
    connect(Pruefung.get(), &TRouterPruefung::Schritt, this, &TRouterDialog::Schritt);
    connect(Pruefung.get(), &TRouterPruefung::Telefon, this,
            [this](int index, const std::string& name) {
                // The first phone of a run clears the entries, so names from an earlier check do
                // not pile up.
                if (index == 1) {
                    const QString gewaehlt = cbxRouterTelefon->currentText();
                    cbxRouterTelefon->clear();
                    cbxRouterTelefon->setEditText(gewaehlt);
                }
                cbxRouterTelefon->addItem(ZuQString(name));
            });
    connect(Pruefung.get(), &TRouterPruefung::Beendet, this,
            [this](bool) { btnVerbindungPruefen->setEnabled(true); });
    // Comes last, so that the signals are connected before the first step can report.
    Pruefung->Starten();
}

// A certificate nobody has trusted yet is shown with its fingerprint; trusted, it is
// stored and the check runs again.
void TRouterDialog::Schritt(TRouterSchritt schritt, const TRouterFehler& fehler) {
    // The question is asked only for an unknown certificate. If the user declines, the step goes
    // on to the list below as an ordinary failure.
    if (fehler.Art == TRouterFehlerart::ZertifikatUnbekannt &&
        Dialoge.Frage(
            this, QStringLiteral("Zertifikat des Routers"),
            QStringLiteral("Der Router zeigt ein Zertifikat mit dem "
                           "SHA-256-Fingerabdruck\n\n%1\n\nStimmt er mit dem in der "
                           "Oberfläche des Routers überein? Nur dann vertrauen.")
                .arg(QString::fromStdString(FingerabdruckAnzeige(fehler.Fingerabdruck))))) {
        // Written to the settings at once, without waiting for the dialog to be confirmed.
        Ini.WriteString(Einstellung::RouterZertifikat, fehler.Fingerabdruck);
        Ini.UpdateFile();
        // Taken from the client, because the field is empty when the password came from the store.
        const QString kennwort = Client.Zugang().Kennwort;
        // Queued, because this method is called by a signal of Pruefung, and Pruefen would destroy
        // the sender in the middle of it. With the dialog as context, the call is dropped if the
        // dialog goes first.
        QMetaObject::invokeMethod(
            this, [this, kennwort] { Pruefen(kennwort); }, Qt::QueuedConnection);
        return;
    }
    const QString text = ZuQString(SchrittText(schritt));
    lbPruefung->addItem(fehler ? ZeichenFehler + text + QStringLiteral(": ") +
                                     ZuQString(RouterMeldung(schritt, fehler))
                               : ZeichenOk + text);
}

} // namespace brisomat
