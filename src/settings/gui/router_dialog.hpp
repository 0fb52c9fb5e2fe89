// "Router": the settings of the router path (address, user, password, HTTPS, the phone that
// rings, the call monitor) with "Verbindung prüfen", which runs the pre-flight check and
// shows each step. Opened from the settings dialog's "Least Cost Router" group; the values
// go back to it, the password to the secret store, a trusted certificate to the settings.
#pragma once

#include "controls/dialogs.hpp"
#include "dialing/net/router_check.hpp"
#include "settings/gui/router_password.hpp"
#include "settings/ini_file.hpp"
#include "settings/options.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace brisomat {

class TRouterDialog final : public QDialog {
    Q_OBJECT
public:
    // `kennwort` may be null: the password field then only feeds the check.
    TRouterDialog(const TOptionen& optionen, TIniDatei& ini, IDialoge& dialoge,
                  TRouterKennwort* kennwort, QWidget* eltern);
    ~TRouterDialog() override;
    // The fields into `optionen`; the typed password into the secret store.
    void Uebernehmen(TOptionen& optionen);

private:
    void PruefenClick();
    void Pruefen(const QString& kennwort);
    void Schritt(TRouterSchritt schritt, const TRouterFehler& fehler);
    TRouterZugang Zugang(const QString& kennwort) const;

    TIniDatei& Ini;
    IDialoge& Dialoge;
    TRouterKennwort* Kennwort;
    TRouterClient Client;
    std::unique_ptr<TRouterPruefung> Pruefung;
    QLineEdit* EDRouter;
    QLineEdit* EDRouterBenutzer;
    QLineEdit* EDRouterKennwort;
    QCheckBox* cbRouterHttps;
    QComboBox* cbxRouterTelefon;
    QCheckBox* cbAnrufmonitor;
    QPushButton* btnVerbindungPruefen;
    QListWidget* lbPruefung;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;
};

} // namespace brisomat
