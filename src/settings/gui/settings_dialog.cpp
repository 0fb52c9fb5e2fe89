/*
 * Builds the three tabs of the settings window, fills them from the sources the caller passed in,
 * and writes the result back in the destructor when Anwenden is set. The constructor creates the
 * pages first, since the fill functions work on the widgets made there. While the dialog is open,
 * a quick selection reads a list into a TAuswahlListe, lets a rule function change the entries and
 * puts the selection back row by row. Options go from the settings file through OptionenZeigen
 * into the fields, and through OptionenAusFeldern back again.
 */
#include "settings/gui/settings_dialog.hpp"

#include "controls/qt_text.hpp"
#include "controls/named_widget.hpp"
#include "settings/gui/router_dialog.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int Breite = 401;
constexpr int Hoehe = 456;
// Fuellen stores the provider position under this role and Lesen takes it back, so the link to a
// provider does not depend on the text shown.
constexpr int AnbieterRolle = Qt::UserRole; // an entry's provider position

// The position in this array is the combo box index, and OptionenAusFeldern stores that index as
// Tarifbereich. Reordering the entries would give saved settings another meaning.
const char* const Tarifbereiche[] = {"Ortsgespräch (ohne Vorwahl)",
                                     "Nahbereich (< ca. 20 Km)",
                                     "Region 50",
                                     "Ferngespräche",
                                     "Mobilfunk (D1)",
                                     "Mobilfunk (Vodafone)",
                                     "Mobilfunk (E-Plus)",
                                     "Mobilfunk (o2-Genion)",
                                     "Internetanbieter"};

// Indexed by rule number, as InternetRegeln is. The loops run from 0 to RegelHoechste, so both
// arrays need a text for each of those numbers.
const char* const FestnetzRegeln[] = {"Individuelle Auswahl", "Alle bundesweit",
                                      "Alle Bundesweit ohne Anmeldung", "Alle Anbieter", "Keiner"};
const char* const InternetRegeln[] = {"Individuelle Auswahl", "Alle Anbieter ohne Anmeldung",
                                      "Alle Anbieter ohne Grundgebühr", "Alle Anbieter", "Keiner"};

const char* const MobilnummernHinweis =
    "In der Auswahl 'Tarifbereich' werden auch die Netzvorwahlen der Mobilfunkanbieter "
    "angezeigt (Achtung: Seit November 2002 kann jeder seine Telefonnummer in andere "
    "Mobilnetze mitnehmen.)";

// The bytes are decoded as UTF-8, so this source must stay in that encoding for the umlauts to
// come out right.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QCheckBox* Box(const char* text, const char* name, QWidget* eltern) {
    return Benannt(new QCheckBox(Text(text), eltern), name);
}

// A click toggles an entry; the entries come sorted from the core.
QListWidget* Auswahlliste(const char* name, QWidget* eltern) {
    auto* liste = Benannt(new QListWidget(eltern), name);
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    return liste;
}

// The focus mark on the first entry, the selection unchanged.
void FokusAufErsten(QListWidget* liste) {
    // An empty list has no row 0 to mark. NoUpdate is needed because setting the current row can
    // otherwise change the selection as well.
    if (liste->count() > 0)
        liste->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Appends one row per entry without clearing the list first, so it is called once for each list,
// from the constructor.
void Fuellen(QListWidget* liste, const TAuswahlListe& eintraege) {
    for (const TListenEintrag& e : eintraege) {
        // Creating the item with the list as its parent inserts it at once. setSelected has to
        // come after that, as an item outside a list has no selection to change.
        auto* item = new QListWidgetItem(ZuQString(e.Text), liste);
        item->setData(AnbieterRolle, e.Anbieter);
        item->setSelected(e.Ausgewaehlt);
    }
    FokusAufErsten(liste);
}

// Copies the rows from top to bottom, unselected ones included, so entry i belongs to row i.
// Zeigen depends on this when a changed copy is put back.
TAuswahlListe Lesen(const QListWidget* liste) {
    TAuswahlListe eintraege;
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem* item = liste->item(i);
        eintraege.push_back(
            {AusQString(item->text()), item->data(AnbieterRolle).toInt(), item->isSelected()});
    }
    return eintraege;
}

// The entries are those the list was filled with, in the same order.
void Zeigen(QListWidget* liste, const TAuswahlListe& eintraege) {
    // Rows and entries are paired by index alone, so `eintraege` needs at least as many entries as
    // the list has rows. Only the selection is copied; text and provider position stay as they
    // are.
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSelected(eintraege[static_cast<std::size_t>(i)].Ausgewaehlt);
    FokusAufErsten(liste);
}

QGroupBox* Gruppe(const char* titel, QWidget* eltern) {
    return new QGroupBox(Text(titel), eltern);
}

QGroupBox* ListenGruppe(const char* titel, QListWidget* liste, QWidget* eltern) {
    QGroupBox* gruppe = Gruppe(titel, eltern);
    auto* layout = new QVBoxLayout(gruppe);
    layout->setContentsMargins(3, 2, 3, 3);
    // The list was created as a child of the page. From here on it belongs to the group box and is
    // destroyed with it.
    liste->setParent(gruppe);
    layout->addWidget(liste);
    return gruppe;
}

} // namespace

// Quellen is a copy of the struct, but its references still lead to the caller's objects. Those
// must outlive the dialog, because the destructor writes to them.
TTelcoPoolDialog::TTelcoPoolDialog(const TQuellen& quellen, QWidget* eltern)
    : QDialog(eltern), Quellen(quellen) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    pcSeiten = Benannt(new QTabWidget(this), "pcSeiten");
    // The tab order must match TSeite (0, 1, 2), because SeiteZeigen passes its value on as the
    // tab index. addTab also takes ownership of the pages, which are created without a parent.
    pcSeiten->addTab(FestnetzSeiteAufbauen(), QStringLiteral("Anbieter - Festnetz"));
    pcSeiten->addTab(InternetSeiteAufbauen(), QStringLiteral("Anbieter - Internet"));
    pcSeiten->addTab(OptionenSeiteAufbauen(), QStringLiteral("Optionen"));
    layout->addWidget(pcSeiten, 1);
    layout->addLayout(OkAbbrechenZeile(this, btnOk, btnAbbrechen));

    Fuellen(LBInternet, InternetListe(Quellen.Internet));
    // The landline providers are one table shown in three lists. FestnetzListen splits it here,
    // and the destructor hands the three lists back together.
    const TFestnetzListen listen = FestnetzListen(Quellen.Festnetz);
    Fuellen(LBCallbycall, listen.Callbycall);
    Fuellen(LBPreselect, listen.Preselect);
    Fuellen(LBRegional, listen.Regional);
    // The size is fixed last, when pages and lists are complete. expandedTo takes the larger value
    // for each axis: a size hint of 430 by 400 gives a window of 430 by 456.
    OptionenZeigen(OptionenLesen(Quellen.Ini));
    // The design's size, larger where the font needs more room.
    setFixedSize(QSize(Breite, Hoehe).expandedTo(sizeHint()));
}

// The child widgets are still alive in this body, as Qt deletes them later in the base class
// destructor, so lists and fields can be read here one last time.
TTelcoPoolDialog::~TTelcoPoolDialog() {
    if (Anwenden) {
        AuswahlUebernehmen(Quellen.Festnetz, FestnetzListenLesen());
        AuswahlUebernehmen(Quellen.Internet, Lesen(LBInternet));
        // The options are written first, so ParameterNachEinstellungen runs on an Ini that already
        // holds the new values.
        OptionenSchreiben(Quellen.Ini, OptionenAusFeldern());
        ParameterNachEinstellungen(Quellen.Ini, Quellen.Parameter);
    }
    // This stands outside the condition so that changes already waiting in Ini reach the disk
    // after a cancel too. UpdateFile does nothing when no value has changed.
    Quellen.Ini.UpdateFile();
}

void TTelcoPoolDialog::SeiteZeigen(TSeite seite) {
    pcSeiten->setCurrentIndex(seite);
}

// Call-by-Call takes the left column over two rows, with the other two lists stacked beside it.
// The quick selection spans row 2. Only rows 0 and 1 stretch, so extra height goes to the lists.
QWidget* TTelcoPoolDialog::FestnetzSeiteAufbauen() {
    auto* seite = Benannt(new QWidget, "tsFestnetz");
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(4, 4, 4, 4);
    raster->setSpacing(4);
    LBCallbycall = Auswahlliste("LBCallbycall", seite);
    LBPreselect = Auswahlliste("LBPreselect", seite);
    LBRegional = Auswahlliste("LBRegional", seite);
    raster->addWidget(ListenGruppe("Call-by-Call", LBCallbycall, seite), 0, 0, 2, 1);
    raster->addWidget(ListenGruppe("Pre-Selection", LBPreselect, seite), 0, 1);
    raster->addWidget(ListenGruppe("Regionale Anbieter", LBRegional, seite), 1, 1);

    QGroupBox* schnell = Gruppe("Schnellauswahl", seite);
    auto* s = new QGridLayout(schnell);
    s->setContentsMargins(6, 2, 6, 4);
    s->setVerticalSpacing(0);
    for (int regel = 0; regel <= RegelHoechste; ++regel) {
        rbFestnetz[regel] = new QRadioButton(Text(FestnetzRegeln[regel]), schnell);
        rbFestnetz[regel]->setObjectName(QStringLiteral("rbFestnetz%1").arg(regel));
        // Three buttons per column: rule 2 lands in row 2 of column 0, rule 3 in row 0 of column
        // 1.
        s->addWidget(rbFestnetz[regel], regel % 3, regel / 3);
        // The lambda copies `regel`, since the loop variable is gone by the time a click arrives.
        connect(rbFestnetz[regel], &QRadioButton::clicked, this,
                [this, regel] { FestnetzRegelClick(regel); });
    }
    // setChecked does not emit clicked, so no rule runs while the page is being built.
    rbFestnetz[RegelIndividuell]->setChecked(true);
    cb01900xx = Box("Keine 01900xx Anbieter anzeigen", "cb01900xx", schnell);
    cbMinTakt = Box("Nur 1-Minutentakt oder besser", "cbMinTakt", schnell);
    // Rows 0 to 2 belong to the radio buttons, so the filter boxes start in row 3 and span both
    // columns.
    s->addWidget(cb01900xx, 3, 0, 1, 2);
    s->addWidget(cbMinTakt, 4, 0, 1, 2);
    connect(cb01900xx, &QCheckBox::clicked, this, &TTelcoPoolDialog::FilterClick);
    connect(cbMinTakt, &QCheckBox::clicked, this, &TTelcoPoolDialog::FilterClick);
    raster->addWidget(schnell, 2, 0, 1, 2);
    raster->setRowStretch(0, 1);
    raster->setRowStretch(1, 1);
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
    return seite;
}

// Same scheme as the landline page, but with one list and no filter boxes, so a click needs
// nothing beyond the rule number.
QWidget* TTelcoPoolDialog::InternetSeiteAufbauen() {
    auto* seite = Benannt(new QWidget, "tsInternet");
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(6, 6, 6, 6);
    LBInternet = Auswahlliste("LBInternet", seite);
    spalte->addWidget(ListenGruppe("Internet-by-Call", LBInternet, seite), 1);
    QGroupBox* schnell = Gruppe("Schnellauswahl", seite);
    auto* s = new QGridLayout(schnell);
    s->setContentsMargins(6, 2, 6, 4);
    s->setVerticalSpacing(0);
    for (int regel = 0; regel <= RegelHoechste; ++regel) {
        rbInternet[regel] = new QRadioButton(Text(InternetRegeln[regel]), schnell);
        rbInternet[regel]->setObjectName(QStringLiteral("rbInternet%1").arg(regel));
        s->addWidget(rbInternet[regel], regel % 3, regel / 3);
        connect(rbInternet[regel], &QRadioButton::clicked, this,
                [this, regel] { InternetRegelClick(regel); });
    }
    rbInternet[RegelIndividuell]->setChecked(true);
    spalte->addWidget(schnell);
    return seite;
}

QWidget* TTelcoPoolDialog::OptionenSeiteAufbauen() {
    auto* seite = Benannt(new QWidget, "tsOptionen");
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(6, 6, 6, 6);
    raster->setSpacing(4);

    QGroupBox* vor = Gruppe("Voreinstellungen", seite);
    auto* v = new QGridLayout(vor);
    v->setContentsMargins(6, 2, 6, 4);
    v->setVerticalSpacing(1);
    CbxTarif = Benannt(new QComboBox(vor), "CbxTarif");
    for (const char* bereich : Tarifbereiche)
        CbxTarif->addItem(Text(bereich));
    CbxAusland = Benannt(new QComboBox(vor), "CbxAusland");
    // The index in this list is stored as the option Ausland, so the entries keep the order in
    // which the caller passed them.
    CbxAusland->addItems(Quellen.Laender);
    v->addWidget(new QLabel(QStringLiteral("Tarifbereich"), vor), 0, 0);
    v->addWidget(CbxTarif, 1, 0);
    v->addWidget(new QLabel(QStringLiteral("Ausland"), vor), 2, 0);
    v->addWidget(CbxAusland, 3, 0);
    raster->addWidget(vor, 0, 0);

    QGroupBox* dauer = Gruppe("Dauer", seite);
    // Maximum keeps the group from growing wider than its size hint; the stretching column beside
    // it takes the spare width.
    dauer->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* d = new QVBoxLayout(dauer);
    d->setContentsMargins(6, 2, 6, 4);
    ZFDauer = Benannt(new TZeitFrame(dauer), "ZFDauer");
    Benannt(ZFDauer->StdED, "StdED");
    Benannt(ZFDauer->MinED, "MinED");
    Benannt(ZFDauer->SekED, "SekED");
    Benannt(ZFDauer->StdUD, "StdUD");
    Benannt(ZFDauer->MinUD, "MinUD");
    Benannt(ZFDauer->SekUD, "SekUD");
    d->addWidget(ZFDauer);
    d->addStretch(1);
    raster->addWidget(dauer, 0, 1);
    raster->setColumnStretch(0, 1);

    QGroupBox* diverses = Gruppe("Diverses", seite);
    auto* dv = new QGridLayout(diverses);
    dv->setContentsMargins(6, 2, 6, 4);
    dv->setVerticalSpacing(0);
    CBTabFarbig = Box("Tabelle farbig unterlegt", "CBTabFarbig", diverses);
    CBTaktung = Box("Taktung anzeigen", "CBTaktung", diverses);
    cbFenstergroesse = Box("Fenstergröße beim Beenden speichern", "cbFenstergroesse", diverses);
    cbMobilnummernAn = Box("Mobilnetze anzeigen", "cbMobilnummernAn", diverses);
    cbMobilnummernAn->setToolTip(Text(MobilnummernHinweis));
    cbDigitaluhr = Box("Digitaluhr anzeigen", "cbDigitaluhr", diverses);
    cbUpdate = Box("Automatisch bei Programmstart nach Update suchen", "cbUpdate", diverses);
    dv->addWidget(CBTabFarbig, 0, 0);
    dv->addWidget(CBTaktung, 0, 1);
    dv->addWidget(cbDigitaluhr, 1, 0);
    dv->addWidget(cbMobilnummernAn, 1, 1);
    dv->addWidget(cbFenstergroesse, 2, 0, 1, 2);
    dv->addWidget(cbUpdate, 3, 0, 1, 2);
    raster->addWidget(diverses, 1, 0, 1, 2);

    QGroupBox* lcr = Gruppe("Least Cost Router", seite);
    auto* l = new QGridLayout(lcr);
    l->setContentsMargins(6, 2, 6, 4);
    l->setVerticalSpacing(2);
    // The entries in the order of TWaehlweg.
    cbxWaehlweg = Benannt(new QComboBox(lcr), "cbxWaehlweg");
    cbxWaehlweg->addItems({QStringLiteral("Wählhilfe des Desktops"), QStringLiteral("Modem"),
                           QStringLiteral("Router")});
    btnRouter = Benannt(new QPushButton(QStringLiteral("Router…"), lcr), "btnRouter");
    connect(btnRouter, &QPushButton::clicked, this, &TTelcoPoolDialog::RouterClick);
    auto* weg = new QHBoxLayout;
    weg->addWidget(cbxWaehlweg, 1);
    weg->addWidget(btnRouter);
    CBAuswahl = Box("Auswahl vor Gespräch", "CBAuswahl", lcr);
    EDPrefix = Benannt(new QLineEdit(lcr), "EDPrefix");
    EDPrefix->setFixedWidth(40);
    CBAutomatisch = Box("automatisch vorwählen", "CBAutomatisch", lcr);
    EDVorwahl = Benannt(new QLineEdit(lcr), "EDVorwahl");
    EDModem = Benannt(new QLineEdit(lcr), "EDModem");
    auto* prefix = new QHBoxLayout;
    prefix->setSpacing(6);
    prefix->addWidget(new QLabel(QStringLiteral("Amtsholung"), lcr));
    prefix->addWidget(EDPrefix);
    prefix->addWidget(CBAutomatisch, 1);
    l->addLayout(weg, 0, 0, 1, 2);
    l->addWidget(CBAuswahl, 1, 0, 1, 2);
    l->addLayout(prefix, 2, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Eigene Vorwahl"), lcr), 0, 2);
    l->addWidget(EDVorwahl, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Modem"), lcr), 2, 2);
    l->addWidget(EDModem, 3, 2);
    l->setColumnStretch(1, 1);
    raster->addWidget(lcr, 2, 0, 1, 2);

    QGroupBox* verzeichnisse = Gruppe("Verzeichnisse", seite);
    auto* vz = new QGridLayout(verzeichnisse);
    vz->setContentsMargins(6, 2, 6, 4);
    vz->setVerticalSpacing(1);
    ed_VerzeichnisDaten = Benannt(new QLineEdit(verzeichnisse), "ed_VerzeichnisDaten");
    btnVerzeichnisDaten =
        Benannt(new QPushButton(QStringLiteral("…"), verzeichnisse), "btnVerzeichnisDaten");
    btnVerzeichnisDaten->setFixedWidth(28);
    vz->addWidget(new QLabel(QStringLiteral("Verzeichnis für Daten"), verzeichnisse), 0, 0);
    vz->addWidget(ed_VerzeichnisDaten, 1, 0);
    vz->addWidget(btnVerzeichnisDaten, 1, 1);
    connect(btnVerzeichnisDaten, &QPushButton::clicked, this,
            &TTelcoPoolDialog::VerzeichnisWaehlenClick);
    raster->addWidget(verzeichnisse, 3, 0, 1, 2);
    // An empty fifth row takes the spare height, so the groups above stay together at the top.
    raster->setRowStretch(4, 1);
    return seite;
}

void TTelcoPoolDialog::OptionenZeigen(const TOptionen& o) {
    // A stored index past the end selects nothing: with nine rate areas, 9 becomes -1, which
    // clears the combo box. The country needs the same check, as its list comes from the caller
    // and may be shorter than when the index was saved.
    CbxTarif->setCurrentIndex(o.Tarifbereich < CbxTarif->count() ? o.Tarifbereich : -1);
    CbxAusland->setCurrentIndex(o.Ausland < CbxAusland->count() ? o.Ausland : -1);
    // The options hold the duration as text. toInt gives 0 for empty or non-numeric text, so such
    // an entry is shown as zero.
    ZFDauer->StdUD->setPosition(QString::fromStdString(o.DauerStd).toInt());
    ZFDauer->MinUD->setPosition(QString::fromStdString(o.DauerMin).toInt());
    ZFDauer->SekUD->setPosition(QString::fromStdString(o.DauerSek).toInt());
    CBTabFarbig->setChecked(o.Farbig);
    CBTaktung->setChecked(o.Taktung);
    cbFenstergroesse->setChecked(o.Fenstergroesse);
    cbMobilnummernAn->setChecked(o.MobilnummernAn);
    cbDigitaluhr->setChecked(o.Digitaluhr);
    cbUpdate->setChecked(o.Update);
    cbxWaehlweg->setCurrentIndex(static_cast<int>(o.Waehlweg));
    // Keeps the whole option set, including values that have no field on this page, as the
    // starting point for OptionenAusFeldern.
    Routerwerte = o;
    CBAuswahl->setChecked(o.Auswahl);
    EDPrefix->setText(ZuQString(o.Prefix));
    CBAutomatisch->setChecked(o.Automatisch);
    EDVorwahl->setText(ZuQString(o.Vorwahl));
    EDModem->setText(PfadZuQString(o.Modem));
    ed_VerzeichnisDaten->setText(PfadZuQString(o.Daten));
}

TOptionen TTelcoPoolDialog::OptionenAusFeldern() const {
    // Values without a field here, the router dialog's among them, come from this copy. A new
    // field on the page needs its own line below, or the old value would be saved again.
    TOptionen o = Routerwerte;
    o.Tarifbereich = CbxTarif->currentIndex();
    o.Ausland = CbxAusland->currentIndex();
    o.DauerStd = AusQString(ZFDauer->StdED->text());
    o.DauerMin = AusQString(ZFDauer->MinED->text());
    o.DauerSek = AusQString(ZFDauer->SekED->text());
    o.Farbig = CBTabFarbig->isChecked();
    o.Taktung = CBTaktung->isChecked();
    o.Digitaluhr = cbDigitaluhr->isChecked();
    o.Fenstergroesse = cbFenstergroesse->isChecked();
    o.MobilnummernAn = cbMobilnummernAn->isChecked();
    o.Waehlweg = static_cast<TWaehlweg>(cbxWaehlweg->currentIndex());
    o.Auswahl = CBAuswahl->isChecked();
    o.Prefix = AusQString(EDPrefix->text());
    o.Automatisch = CBAutomatisch->isChecked();
    o.Vorwahl = AusQString(EDVorwahl->text());
    o.Update = cbUpdate->isChecked();
    o.Daten = PfadAusQString(ed_VerzeichnisDaten->text());
    o.Modem = PfadAusQString(EDModem->text());
    return o;
}

TFestnetzListen TTelcoPoolDialog::FestnetzListenLesen() const {
    // The braces fill the struct by position, so the order must follow the members of
    // TFestnetzListen.
    return {Lesen(LBCallbycall), Lesen(LBPreselect), Lesen(LBRegional)};
}

void TTelcoPoolDialog::FestnetzListenZeigen(const TFestnetzListen& listen) {
    Zeigen(LBCallbycall, listen.Callbycall);
    Zeigen(LBPreselect, listen.Preselect);
    Zeigen(LBRegional, listen.Regional);
}

TFestnetzFilter TTelcoPoolDialog::Filter() const {
    return {cb01900xx->isChecked(), cbMinTakt->isChecked()};
}

void TTelcoPoolDialog::FestnetzRegelClick(int regel) {
    // An individual choice has no rule to apply, so the lists keep what the user selected.
    if (regel == RegelIndividuell)
        return;
    // The rule works on a copy of the rows; the widgets change only when the finished selection is
    // shown.
    TFestnetzListen listen = FestnetzListenLesen();
    FestnetzRegel(listen, Quellen.Festnetz, regel, Filter());
    FestnetzListenZeigen(listen);
}

// A filter box runs the rule of the selected radio button with the box's new state.
void TTelcoPoolDialog::FilterClick() {
    // The radio buttons exclude one another, so the loop finds at most one. Unlike in
    // FestnetzRegelClick, RegelIndividuell is not skipped but goes to FestnetzRegel together with
    // the filter state.
    int regel = RegelIndividuell;
    for (int r = 0; r <= RegelHoechste; ++r)
        if (rbFestnetz[r]->isChecked())
            regel = r;
    TFestnetzListen listen = FestnetzListenLesen();
    FestnetzRegel(listen, Quellen.Festnetz, regel, Filter());
    FestnetzListenZeigen(listen);
}

// Follows the same path as FestnetzRegelClick, on the single Internet list and without a filter.
void TTelcoPoolDialog::InternetRegelClick(int regel) {
    if (regel == RegelIndividuell)
        return;
    TAuswahlListe liste = Lesen(LBInternet);
    InternetRegel(liste, Quellen.Internet, regel);
    Zeigen(LBInternet, liste);
}

void TTelcoPoolDialog::RouterClick() {
    // The dialog starts from Routerwerte, so a second visit shows what was accepted in the first.
    // Accepted values are taken into Routerwerte and wait there until the destructor saves the
    // options; after a cancel it stays unchanged.
    TRouterDialog dialog(Routerwerte, Quellen.Ini, Quellen.Dialoge, Quellen.Kennwort, this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.Uebernehmen(Routerwerte);
}

// The chosen folder ends with a separator, as the data file's path is appended to it.
void TTelcoPoolDialog::VerzeichnisWaehlenClick() {
    QString ordner = Quellen.Dialoge.OrdnerWaehlen(this, QStringLiteral("Verzeichnis für Daten"),
                                                   ed_VerzeichnisDaten->text());
    // With no folder chosen the field keeps its text. Without this check the separator would be
    // appended to nothing, and the field would name the root directory.
    if (ordner.isEmpty())
        return;
    // "/srv/daten" becomes "/srv/daten/", while "/" is left as it is.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    ed_VerzeichnisDaten->setText(ordner);
}

} // namespace brisomat
