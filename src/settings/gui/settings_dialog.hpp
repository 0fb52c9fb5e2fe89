// The settings dialog: the providers of the rate table chosen in four lists with quick
// selections, and the options of the settings file. The provider flags, the options and
// the main window's state are written back when the dialog is destroyed after OK; the
// settings file is flushed either way.
#pragma once

#include "controls/dialogs.hpp"
#include "controls/duration_frame.hpp"
#include "settings/gui/router_password.hpp"
#include "data/model.hpp"
#include "settings/ini_file.hpp"
#include "settings/options.hpp"
#include "settings/provider_selection.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <array>

namespace brisomat {

class TTelcoPoolDialog : public QDialog {
    Q_OBJECT
public:
    enum TSeite { SeiteFestnetz = 0, SeiteInternet = 1, SeiteOptionen = 2 };

    // What the dialog shows and, after OK, writes back.
    struct TQuellen {
        TIniDatei& Ini;
        TAnbieter& Festnetz;
        TAnbieter& Internet;
        TParameter& Parameter;
        QStringList Laender; // the main window's country list
        IDialoge& Dialoge;
        TRouterKennwort* Kennwort = nullptr; // the router's password; null: none is stored
    };

    TTelcoPoolDialog(const TQuellen& quellen, QWidget* eltern);
    ~TTelcoPoolDialog() override;

    void SeiteZeigen(TSeite seite);
    // Set by the opening command after OK; only then does the destruction write back.
    bool Anwenden = false;

private:
    QWidget* FestnetzSeiteAufbauen();
    QWidget* InternetSeiteAufbauen();
    QWidget* OptionenSeiteAufbauen();
    QLayout* WarnungenAufbauen(QWidget* lcr);
    void OptionenZeigen(const TOptionen& o);
    TOptionen OptionenAusFeldern() const;
    TFestnetzListen FestnetzListenLesen() const;
    void FestnetzListenZeigen(const TFestnetzListen& listen);
    TFestnetzFilter Filter() const;
    void FestnetzRegelClick(int regel);
    void FilterClick();
    void InternetRegelClick(int regel);
    void VerzeichnisWaehlenClick();
    void RouterClick();

    TQuellen Quellen;
    QTabWidget* pcSeiten;
    QListWidget* LBCallbycall;
    QListWidget* LBPreselect;
    QListWidget* LBRegional;
    QListWidget* LBInternet;
    std::array<QRadioButton*, RegelHoechste + 1> rbFestnetz{};
    std::array<QRadioButton*, RegelHoechste + 1> rbInternet{};
    QCheckBox* cb01900xx;
    QCheckBox* cbMinTakt;
    QComboBox* CbxTarif;
    QComboBox* CbxAusland;
    TZeitFrame* ZFDauer;
    QCheckBox* CBTabFarbig;
    QCheckBox* CBTaktung;
    QCheckBox* cbFenstergroesse;
    QCheckBox* cbMobilnummernAn;
    QCheckBox* cbDigitaluhr;
    QCheckBox* cbUpdate;
    QComboBox* cbxWaehlweg;
    QPushButton* btnRouter;
    TOptionen Routerwerte; // the router dialog's values until the dialog is applied
    QCheckBox* CBAuswahl;
    QLineEdit* EDPrefix;
    QCheckBox* CBAutomatisch;
    QLineEdit* EDVorwahl;
    QLineEdit* EDModem;
    QCheckBox* cbPreiswarnung;
    QSpinBox* seWarnvorlauf;
    QCheckBox* cbBlockwarnung;
    QLineEdit* ed_VerzeichnisDaten;
    QPushButton* btnVerzeichnisDaten;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;
};

} // namespace brisomat
