#include "app/gui/main_window.hpp"

#include "app/gui/qt_text.hpp"
#include "app/startup.hpp"
#include "data/version.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "info/gui/short_info_dialog.hpp"
#include "update/gui/about_dialog.hpp"
#include "ratetable/homepage.hpp"
#include "ratetable/clock_digits.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int DesignBreite = 689;
constexpr int DesignHoehe = 553;
constexpr int PanelBreite = 165;
constexpr int TimerIntervallMs = 200;
constexpr int ZeilenHoehe = 18;
constexpr int ErsteMobilZone = 4;

QString StundenEintrag(int stunde) {
    const auto zahl = [](int h) {
        return (h < 10 ? QStringLiteral("  ") : QString()) + QString::number(h);
    };
    return zahl(stunde) + QStringLiteral(" - ") + zahl(stunde + 1) + QStringLiteral(" Uhr");
}

QColor Farbe(TZeilenFarbe farbe) {
    switch (farbe) {
    case TZeilenFarbe::Limone:
        return {0, 255, 0};
    case TZeilenFarbe::Gelb:
        return {255, 255, 0};
    case TZeilenFarbe::Fuchsia:
        return {255, 0, 255};
    case TZeilenFarbe::Rot:
        return {255, 0, 0};
    case TZeilenFarbe::Standard:
        break;
    }
    return {};
}

// Sets a list's selection without running its change handler, as selecting by program does.
void StillAuswaehlen(QComboBox* liste, int index) {
    const QSignalBlocker still(liste);
    liste->setCurrentIndex(index);
}

// A selected row keeps its colour while the grid has the focus; without the focus the
// selection colour shows which row was chosen.
class TFarbzellen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        const auto* tabelle = qobject_cast<const QTableWidget*>(parent());
        if (index.data(Qt::BackgroundRole).isValid() && tabelle && tabelle->hasFocus())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

void TAufklappListe::showPopup() {
    emit DropDown();
    QComboBox::showPopup();
}

TForm1::TForm1(const TProgrammUmgebung& umgebung, QWidget* parent)
    : QMainWindow(parent), Umgebung(umgebung) {
    setWindowTitle(QStringLiteral("Brisomat "));
    resize(DesignBreite, DesignHoehe);

    MenueAufbauen();
    WerkzeugleisteAufbauen();
    auto* zentrum = new QWidget(this);
    auto* layout = new QHBoxLayout(zentrum);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QFrame(zentrum);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(PanelBreite);
    EingabefeldAufbauen(panel);
    layout->addWidget(panel);
    sgTabelle = new QTableWidget(zentrum);
    TabelleAufbauen();
    layout->addWidget(sgTabelle, 1);
    setCentralWidget(zentrum);

    stbMain = new QStatusBar(this);
    stbPanel0 = new QLabel(stbMain);
    stbPanel0->setMinimumWidth(475);
    stbPanel1 = new QLabel(stbMain);
    stbPanel1->setMinimumWidth(100);
    stbMain->addWidget(stbPanel0, 1);
    stbMain->addPermanentWidget(stbPanel1);
    setStatusBar(stbMain);

    SekTimer = new QTimer(this);
    SekTimer->setInterval(TimerIntervallMs);
    connect(SekTimer, &QTimer::timeout, this, &TForm1::SekTimerTimer);

    FormCreate();
    InfoBefehleVerbinden();
    SekTimer->start();
}

TForm1::~TForm1() {
    FormClose();
}

void TForm1::MenueAufbauen() {
    const auto eintrag = [this](QMenu* menue, const char* text, const char* name) {
        QAction* aktion = menue->addAction(QString::fromUtf8(text));
        aktion->setObjectName(QString::fromLatin1(name));
        return aktion;
    };
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    mmiEinstellungen = eintrag(datei, "&Einstellungen", "mmiEinstellungen");
    mmiBeenden = eintrag(datei, "&Beenden", "mmiBeenden");
    connect(mmiBeenden, &QAction::triggered, this, &QWidget::close);
    QMenu* anbieter = menuBar()->addMenu(QStringLiteral("&Anbieter"));
    mmiAuswhlen = eintrag(anbieter, "Auswählen", "mmiAuswhlen");
    anbieter->addSeparator();
    mmiTarifauswertung = eintrag(anbieter, "&Tarifauswertung", "mmiTarifauswertung");
    anbieter->addSeparator();
    mmiUpdate = eintrag(anbieter, "&Nach Update suchen", "mmiUpdate");
    QMenu* telefonbuch = menuBar()->addMenu(QStringLiteral("&Telefonbuch"));
    mmiAnzeigen = eintrag(telefonbuch, "&Anzeigen", "mmiAnzeigen");
    eintrag(telefonbuch, "&Importieren", "mmiImportieren")->setVisible(false);
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    eintrag(hilfe, "I&nhalt", "mmiInhalt")->setEnabled(false);
    mmiInfo = eintrag(hilfe, "&Info", "mmiInfo");
    // Commands whose dialogs are not built yet stay visible and disabled.
    for (QAction* aktion :
         {mmiEinstellungen, mmiAuswhlen, mmiTarifauswertung, mmiUpdate, mmiAnzeigen, mmiInfo})
        aktion->setEnabled(false);
}

void TForm1::WerkzeugleisteAufbauen() {
    tbMain = addToolBar(QStringLiteral("Werkzeuge"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setIconSize(QSize(16, 16));
    // A tool button runs its menu entry's command and is enabled with it.
    const struct {
        const char* Hinweis;
        QStyle::StandardPixmap Bild;
        QAction* Befehl;
    } knoepfe[] = {
        {"Anbieterauswahl", QStyle::SP_FileDialogListView, mmiAuswhlen},
        {"Einstellungen", QStyle::SP_FileDialogDetailedView, mmiEinstellungen},
        {"Tarifauswertung", QStyle::SP_FileDialogContentsView, mmiTarifauswertung},
        {"Telefonbuch", QStyle::SP_DirHomeIcon, mmiAnzeigen},
    };
    for (const auto& k : knoepfe) {
        QAction* aktion =
            tbMain->addAction(style()->standardIcon(k.Bild), QString::fromLatin1(k.Hinweis));
        aktion->setObjectName(QStringLiteral("tbtn") + QString::fromLatin1(k.Hinweis));
        aktion->setToolTip(QString::fromLatin1(k.Hinweis));
        aktion->setEnabled(k.Befehl->isEnabled());
        connect(aktion, &QAction::triggered, k.Befehl, &QAction::trigger);
        connect(k.Befehl, &QAction::enabledChanged, aktion, &QAction::setEnabled);
    }
    auto* abstand = new QWidget(tbMain);
    abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbMain->addWidget(abstand);
    btnUpdate = new QPushButton(QStringLiteral("&Update"), tbMain);
    btnUpdate->setFixedSize(75, 22);
    tbMain->addWidget(btnUpdate)->setVisible(false);
    pnlDigitaluhr = new TDigitaluhr(tbMain);
    UhrAktion = tbMain->addWidget(pnlDigitaluhr);
}

void TForm1::EingabefeldAufbauen(QWidget* panel) {
    auto* spalte = new QVBoxLayout(panel);
    spalte->setContentsMargins(8, 6, 8, 6);
    spalte->setSpacing(3);
    spalte->addWidget(new QLabel(QStringLiteral("Tag"), panel));
    cbxTag = new QComboBox(panel);
    cbxTag->addItems({QStringLiteral("Montag - Freitag"), QStringLiteral("Wochenende/Feiertag")});
    spalte->addWidget(cbxTag);
    spalte->addWidget(new QLabel(QStringLiteral("Uhrzeit"), panel));
    cbxUhrzeit = new TAufklappListe(panel);
    cbxUhrzeit->setMaxVisibleItems(24);
    for (int h = 0; h < 24; ++h)
        cbxUhrzeit->addItem(StundenEintrag(h));
    spalte->addWidget(cbxUhrzeit);
    spalte->addWidget(new QLabel(QStringLiteral("Tarifbereich"), panel));
    cbxTarif = new QComboBox(panel);
    cbxTarif->setMaxVisibleItems(9);
    cbxTarif->addItems({QStringLiteral("Ortsgespräch (ohne Vorwahl)"),
                        QStringLiteral("Nahbereich (< ca. 20 Km)"), QStringLiteral("Region 50"),
                        QStringLiteral("Ferngespräche"), QStringLiteral("Mobil D1"),
                        QStringLiteral("Mobil Vodafone"), QStringLiteral("Mobil E-Plus"),
                        QStringLiteral("Mobil o2-Genion"), QStringLiteral("Internetanbieter")});
    spalte->addWidget(cbxTarif);
    cbxAusland = new QComboBox(panel);
    cbxAusland->setMaxVisibleItems(16);
    cbxAusland->setVisible(false);
    spalte->addWidget(cbxAusland);
    cbAusland = new QCheckBox(QStringLiteral("Auslandsgespräch"), panel);
    spalte->addWidget(cbAusland);
    auto* dauer = new QGroupBox(QStringLiteral("Dauer"), panel);
    auto* dauerLayout = new QVBoxLayout(dauer);
    dauerLayout->setContentsMargins(4, 2, 4, 4);
    ZFDauer = new TZeitFrame(dauer);
    dauerLayout->addWidget(ZFDauer);
    spalte->addWidget(dauer);
    cbEchtzeit = new QCheckBox(QStringLiteral("Echtzeitberechnung"), panel);
    cbEchtzeit->setChecked(true);
    cbEchtzeit->setToolTip(
        QStringLiteral("Brisomat benutzt die aktuelle Zeit für die Tarifberechnung"));
    spalte->addWidget(cbEchtzeit);
    // Receives the start time and is never shown.
    ZFUhrzeit = new TZeitFrame(panel);
    ZFUhrzeit->setVisible(false);

    auto* telefon = new QGroupBox(QStringLiteral("Telefonnummer"), panel);
    auto* telefonLayout = new QGridLayout(telefon);
    telefonLayout->setContentsMargins(4, 2, 4, 4);
    telefonLayout->setSpacing(3);
    cbxTelefon = new QComboBox(telefon);
    telefonLayout->addWidget(cbxTelefon, 0, 0, 1, 2);
    edVorwahl = new QLineEdit(telefon);
    edVorwahl->setToolTip(QStringLiteral("Vorwahl"));
    edDurchwahl = new QLineEdit(telefon);
    edDurchwahl->setToolTip(QStringLiteral("Durchwahl"));
    telefonLayout->addWidget(edVorwahl, 1, 0);
    telefonLayout->addWidget(edDurchwahl, 1, 1);
    sbtnWaehlen = new QPushButton(QStringLiteral("Wählen"), telefon);
    btnDefault = new QPushButton(QStringLiteral("<>"), telefon);
    auto* startStop = new QPushButton(QStringLiteral("&Start/Stop"), telefon);
    for (QPushButton* knopf : {sbtnWaehlen, btnDefault, startStop})
        knopf->setEnabled(false);
    telefonLayout->addWidget(sbtnWaehlen, 2, 0);
    telefonLayout->addWidget(startStop, 2, 1);
    btnDefault->setVisible(false);
    spalte->addWidget(telefon);
    spalte->addStretch(1);

    connect(cbxTag, &QComboBox::activated, this, &TForm1::cbxTagChange);
    connect(cbxUhrzeit, &QComboBox::activated, this, &TForm1::cbxUhrzeitChange);
    connect(cbxUhrzeit, &TAufklappListe::DropDown, this, &TForm1::cbxUhrzeitDropDown);
    connect(cbxTarif, &QComboBox::activated, this, &TForm1::cbxTarifChange);
    connect(cbxAusland, &QComboBox::activated, this, &TForm1::cbxAuslandChange);
    connect(cbAusland, &QCheckBox::clicked, this, &TForm1::cbAuslandClick);
    connect(cbEchtzeit, &QCheckBox::clicked, this, &TForm1::cbEchtzeitClick);
    const auto neuBerechnen = [this] { Parameter.Neuberechnen = true; };
    connect(ZFDauer, &TZeitFrame::StdEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::MinEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::SekEDChange, this, neuBerechnen);
}

void TForm1::TabelleAufbauen() {
    sgTabelle->setColumnCount(3);
    sgTabelle->setRowCount(0);
    sgTabelle->verticalHeader()->setVisible(false);
    sgTabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgTabelle->verticalHeader()->setDefaultSectionSize(ZeilenHoehe);
    sgTabelle->horizontalHeader()->setSectionsClickable(true);
    sgTabelle->horizontalHeader()->setHighlightSections(false);
    sgTabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTabelle->setWordWrap(false);
    sgTabelle->setTextElideMode(Qt::ElideNone);
    sgTabelle->setItemDelegate(new TFarbzellen(sgTabelle));
    sgTabelle->viewport()->installEventFilter(this);
    connect(sgTabelle->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm1::sgTabelleHeaderClick);

    pmTabelle = new QMenu(this);
    pmiAnbieterabwhlen = pmTabelle->addAction(QStringLiteral("&Anbieter abwählen"), this,
                                              &TForm1::pmiAnbieterabwhlenClick);
    pmiAlleAnbieter = pmTabelle->addAction(QStringLiteral("Alle A&nbieter anzeigen"), this,
                                           &TForm1::pmiAlleAnbieterClick);
    pmTabelle->addSeparator();
    pmiKurzinformationen = pmTabelle->addAction(QStringLiteral("&Kurzinformationen"));
    pmiKurzinformationen->setEnabled(false);
    pmiHomepage = pmTabelle->addAction(QStringLiteral("Anbieter-&Homepage anzeigen"), this,
                                       &TForm1::pmiHomepageClick);
    // Grid row under the mouse: 0 the header, 1 … n the providers, −1 below them.
    sgTabelle->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgTabelle, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const int zeile = sgTabelle->rowAt(p.y() - sgTabelle->viewport()->y());
        MausX = p.x();
        MausY = zeile < 0 ? -1 : zeile + 1;
        pmTabelle->popup(sgTabelle->mapToGlobal(p));
    });
    sgTabelle->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgTabelle->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                MausX = p.x();
                MausY = 0;
                pmTabelle->popup(sgTabelle->horizontalHeader()->mapToGlobal(p));
            });
}

void TForm1::FormCreate() {
    const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
    // 1: caption and application title carry the version.
    setWindowTitle(windowTitle() + QString::fromLatin1(ProgrammVersion));
    AnwendungsTitel = QStringLiteral("%1 %2").arg(QString::fromLatin1(ProgrammName),
                                                  QString::fromLatin1(ProgrammVersion));
    QGuiApplication::setApplicationDisplayName(AnwendungsTitel);
    // 3, 4: settings file and data directory.
    KeineDaten = false;
    VorwahllisteGeladen = false;
    Ini = std::make_unique<TIniDatei>(Umgebung.EinstellungsPfad);
    Datenverzeichnis = Ini->ReadString(Einstellung::Daten);
    const std::string datenOrdner = DatenverzeichnisBestimmen(*Ini, Umgebung.ProgrammOrdner);
    // 5 to 7: the three lists from one reading of the provider data file.
    Datenbestand = DatenbestandLaden(datenOrdner + AnbieterDatei, *Umgebung.Uhr);
    KeineDaten = Datenbestand.KeineDaten();
    // 8: grid header.
    sgTabelle->setHorizontalHeaderLabels({QStringLiteral("Telefongesellschaft"),
                                          QStringLiteral("Netzvorwahl - Takt"),
                                          QStringLiteral("Kosten in €uro")});
    // 9 to 11: clock text, day type and hour from now.
    stbPanel1->setText(QString::fromStdString(jetzt.ZeitTextLang()));
    Parameter.Tag = TagAusWochentag(jetzt.Wochentag());
    StillAuswaehlen(cbxTag, Parameter.Tag);
    Parameter.Stunde = jetzt.Stunde;
    LetzteMinute = jetzt.Minute;
    // 12, 13: duration from the frame's designed texts; real-time mode on.
    Parameter.Dauer =
        DauerInSekunden(AusQString(ZFDauer->StdED->text()), AusQString(ZFDauer->MinED->text()),
                        AusQString(ZFDauer->SekED->text()));
    Parameter.Echtzeit = true;
    // 14: the hidden time frame gets the start time.
    ZFUhrzeit->StdED->setText(QString::number(jetzt.Stunde));
    ZFUhrzeit->MinED->setText(QString::number(jetzt.Minute));
    ZFUhrzeit->SekED->setText(QString::number(jetzt.Sekunde));
    // 15 to 17: zone and country lists.
    Parameter.Tarifindex = TarifindexFern;
    Parameter.Land = 1;
    StillAuswaehlen(cbxTarif, 2);
    Parameter.NamenAktualisieren = true;
    Parameter.Neuberechnen = true;
    {
        const QSignalBlocker still(cbxAusland);
        for (const TLand& land : Datenbestand.Laender.Laender)
            cbxAusland->addItem(ZuQString(land.Name));
        cbxAusland->setCurrentIndex(1);
    }
    LetzteZone = cbxTarif->count() - 1;
    EinstellungenLaden();
}

void TForm1::EinstellungenLaden() {
    AuswahlAnwenden(Datenbestand.Festnetz, Ini->ReadString(Einstellung::Festnetz));
    AuswahlAnwenden(Datenbestand.Internet, Ini->ReadString(Einstellung::Internet));
    const TVoreinstellungen v = VoreinstellungenLesen(*Ini);
    ZFDauer->StdUD->setPosition(v.DauerStd);
    ZFDauer->MinUD->setPosition(v.DauerMin);
    ZFDauer->SekUD->setPosition(v.DauerSek);
    StillAuswaehlen(cbxTarif, v.Tarifbereich < cbxTarif->count() ? v.Tarifbereich : -1);
    StillAuswaehlen(cbxAusland, v.Ausland < cbxAusland->count() ? v.Ausland : -1);
    Parameter.Farbig = v.Farbig;
    Parameter.Taktung = v.Taktung;
    Parameter.Digitaluhr = v.Digitaluhr;
    Parameter.Wahlhilfe = v.Wahlhilfe;
    Parameter.Automatisch = v.Automatisch;
    Parameter.Prefix = v.Prefix;
    Parameter.Fenstergroesse = v.Fenstergroesse;
    Parameter.Update = v.Update;
    if (Parameter.Fenstergroesse) {
        // The stored size is the outer size, frame included.
        const QSize rahmen = frameGeometry().size() - size();
        resize(v.FensterWidth - rahmen.width(), v.FensterHeight - rahmen.height());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose() {
    if (Geschlossen)
        return;
    Geschlossen = true;
    SekTimer->stop();
    EinstellungenSpeichern();
}

void TForm1::EinstellungenSpeichern() {
    Ini->WriteString(Einstellung::Festnetz, AuswahlText(Datenbestand.Festnetz));
    Ini->WriteString(Einstellung::Internet, AuswahlText(Datenbestand.Internet));
    if (Parameter.Fenstergroesse) {
        Ini->WriteInteger(Einstellung::FensterWidth, frameGeometry().width());
        Ini->WriteInteger(Einstellung::FensterHeight, frameGeometry().height());
    }
    Ini->UpdateFile();
}

// The column widths follow the grid's visible width, which the layout settles only after
// the window's own resize.
bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == sgTabelle->viewport() && ereignis->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TForm1::FormResize() {
    const int w = sgTabelle->viewport()->width();
    sgTabelle->setColumnWidth(0, (w / 10) * 4);
    sgTabelle->setColumnWidth(1, (w / 10) * 3);
    sgTabelle->setColumnWidth(2, w - (w / 10) * 4 - (w / 10) * 3 - 4);
}

void TForm1::TagAusWochentagSetzen(const TZeitpunkt& jetzt, bool sonntagEigenerTag) {
    const int wochentag = jetzt.Wochentag();
    const int eintrag = TagAusWochentag(wochentag);
    StillAuswaehlen(cbxTag, eintrag);
    Parameter.Tag = (sonntagEigenerTag && wochentag == 0) ? TagSonntag : eintrag;
}

void TForm1::SekTimerTimer() {
    if (cbxTarif->currentIndex() < 0)
        StillAuswaehlen(cbxTarif, Parameter.Tarifindex + 1);
    const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
    // The clock shows in the tool bar, or as text in the status bar when switched off.
    stbPanel1->setText(Parameter.Digitaluhr ? QString()
                                            : QString::fromStdString(jetzt.ZeitTextLang()));
    UhrAktion->setVisible(Parameter.Digitaluhr);
    if (Parameter.Echtzeit) {
        if (cbxUhrzeit->currentIndex() != jetzt.Stunde) {
            Parameter.Neuberechnen = true;
            StillAuswaehlen(cbxUhrzeit, jetzt.Stunde);
            TagAusWochentagSetzen(jetzt, true);
        }
        if (jetzt.Minute != LetzteMinute) {
            Parameter.Neuberechnen = true;
            LetzteMinute = jetzt.Minute;
        }
    }
    if (Parameter.Neuberechnen) {
        TabelleBerechnenExecute();
        Parameter.Neuberechnen = false;
    }
    if (Parameter.NamenAktualisieren) {
        const auto namen = MobilBezeichnungen(Ini->ReadBool(Einstellung::MobilnummernAn));
        for (std::size_t i = 0; i < namen.size(); ++i)
            cbxTarif->setItemText(ErsteMobilZone + static_cast<int>(i), ZuQString(namen[i]));
        Parameter.NamenAktualisieren = false;
    }
    pnlDigitaluhr->Anzeigen(UhrZiffern(jetzt.ZeitText()));
}

void TForm1::TabelleBerechnenExecute() {
    if (KeineDaten || BerechnungLaeuft)
        return;
    BerechnungLaeuft = true;
    if (LetzteZone == 0)
        LetzteZone = cbxTarif->count() - 1;
    TTabellenEingaben eingaben;
    eingaben.Tag = cbxTag->currentIndex();
    eingaben.Stunde = cbxUhrzeit->currentIndex();
    eingaben.Tarifbereich = cbxTarif->currentIndex();
    eingaben.AuslandBox = cbAusland->isChecked();
    eingaben.Land = cbxAusland->currentIndex();
    eingaben.EchtzeitBox = cbEchtzeit->isChecked();
    std::vector<QString> meldungen;
    try {
        eingaben.Dauer =
            DauerInSekunden(AusQString(ZFDauer->StdED->text()), AusQString(ZFDauer->MinED->text()),
                            AusQString(ZFDauer->SekED->text()));
        const TTabelle tabelle =
            TabelleBerechnen(eingaben, Parameter, LetzteZone, Datenbestand, *Umgebung.Uhr);
        StillAuswaehlen(cbxTarif, tabelle.Tarifbereich);
        InternetModus = tabelle.InternetModus;
        if (tabelle.TagAufWochenende)
            StillAuswaehlen(cbxTag, TagWochenende);
        for (const std::string& fehler : tabelle.Fehler)
            meldungen.push_back(ZuQString(fehler));
        if (tabelle.KeineInternetanbieter)
            meldungen.push_back(ZuQString(MeldungKeineInternetanbieter));
        // No row with a cost: the grid is emptied rather than left showing other prices.
        Tabellenzeilen = tabelle.Zeilen;
    } catch (const EConvertError& e) {
        meldungen.push_back(ZuQString(e.what())); // a duration pasted as text
    }
    Zeilenzahl = static_cast<int>(Tabellenzeilen.size());
    TabelleAnzeigen();
    FormResize();
    AnwendungsTitel =
        ZuQString(AnwendungsTitelText(Tabellenzeilen, Parameter.Tarifindex, isMinimized()));
    QGuiApplication::setApplicationDisplayName(AnwendungsTitel);
    for (const QString& meldung : meldungen)
        Umgebung.Dialoge->Hinweis(this, meldung);
    BerechnungLaeuft = false;
}

void TForm1::TabelleAnzeigen() {
    sgTabelle->setRowCount(static_cast<int>(Tabellenzeilen.size()));
    for (int r = 0; r < static_cast<int>(Tabellenzeilen.size()); ++r) {
        const TTabellenZeile& zeile = Tabellenzeilen[static_cast<std::size_t>(r)];
        const std::array<const std::string*, 3> texte{&zeile.Name, &zeile.Takt, &zeile.Kosten};
        const TZeilenFarbe farbe =
            ZeilenFarbe(r + 1, Tabellenzeilen, Parameter.Farbig, Parameter.Tarifindex, LetzteZone);
        for (int k = 0; k < 3; ++k) {
            auto* zelle = new QTableWidgetItem(ZuQString(*texte[static_cast<std::size_t>(k)]));
            if (farbe != TZeilenFarbe::Standard) {
                zelle->setBackground(Farbe(farbe));
                zelle->setForeground(Qt::black);
            }
            sgTabelle->setItem(r, k, zelle);
        }
    }
}

void TForm1::cbEchtzeitClick() {
    // Unchecked, the hour and day lists stop following the clock at once.
    Parameter.Echtzeit = cbEchtzeit->isChecked();
    if (Parameter.Echtzeit) {
        const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
        TagAusWochentagSetzen(jetzt, false);
        Parameter.Stunde = jetzt.Stunde;
        StillAuswaehlen(cbxUhrzeit, jetzt.Stunde);
    }
    TabelleBerechnenExecute();
}

void TForm1::cbxTagChange() {
    if (cbEchtzeit->isChecked()) {
        Parameter.Echtzeit = false;
        cbEchtzeit->setChecked(false);
    }
    TabelleBerechnenExecute();
}

void TForm1::cbxUhrzeitChange() {
    cbxTagChange();
}

void TForm1::cbxUhrzeitDropDown() {
    Parameter.Echtzeit = false;
}

void TForm1::cbxTarifChange() {
    TabelleBerechnenExecute();
}

void TForm1::cbAuslandClick() {
    const bool ausland = cbAusland->isChecked();
    cbxTarif->setVisible(!ausland);
    cbxAusland->setVisible(ausland);
    StillAuswaehlen(cbxAusland, Ini->ReadInteger(Einstellung::Ausland));
    const int land = cbxAusland->currentIndex();
    if (ausland && land >= 0)
        edVorwahl->setText(
            ZuQString(Datenbestand.Laender.Laender[static_cast<std::size_t>(land)].Vorwahl));
    Parameter.Land = land;
    Parameter.Ausland = !Parameter.Ausland;
    TabelleBerechnenExecute();
}

void TForm1::cbxAuslandChange() {
    const int land = cbxAusland->currentIndex();
    if (land >= 0)
        edVorwahl->setText(
            ZuQString(Datenbestand.Laender.Laender[static_cast<std::size_t>(land)].Vorwahl));
    TabelleBerechnenExecute();
}

void TForm1::sgTabelleHeaderClick(int spalte) {
    MausY = 0;
    NachSpalteSortieren(Tabellenzeilen, spalte);
    TabelleAnzeigen();
}

TAnbieter& TForm1::ListeDerTabelle() {
    return InternetModus ? static_cast<TAnbieter&>(Datenbestand.Internet)
                         : static_cast<TAnbieter&>(Datenbestand.Festnetz);
}

int TForm1::AnbieterUnterMaus() {
    if (MausY < 1 || MausY > static_cast<int>(Tabellenzeilen.size()))
        return -1;
    return Tabellenzeilen[static_cast<std::size_t>(MausY - 1)].Anbieter;
}

void TForm1::pmiAnbieterabwhlenClick() {
    const int index = AnbieterUnterMaus();
    if (index >= 0)
        ListeDerTabelle().SetAktiv(index, false);
}

void TForm1::pmiAlleAnbieterClick() {
    TAnbieter& liste = ListeDerTabelle();
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, true);
}

void TForm1::pmiHomepageClick() {
    const int index = AnbieterUnterMaus();
    if (index < 0)
        return;
    const std::string homepage = ListeDerTabelle().Eintrag(index).Homepage;
    const auto adresse = HomepageAdresse(homepage);
    if (!adresse) {
        Umgebung.Dialoge->Hinweis(this, ZuQString(MeldungHomepageAbgelehnt + homepage));
        return;
    }
    Umgebung.Dialoge->UrlOeffnen(QUrl(ZuQString(*adresse), QUrl::StrictMode));
}

// The provider information, the update check and the program information; the check
// runs once at start when the settings ask for it.
void TForm1::InfoBefehleVerbinden() {
    pmiKurzinformationen->setEnabled(true);
    connect(pmiKurzinformationen, &QAction::triggered, this, &TForm1::pmiKurzinformationenClick);
    connect(sgTabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        MausY = zeile + 1;
        pmiKurzinformationenClick();
    });
    mmiUpdate->setEnabled(true);
    connect(mmiUpdate, &QAction::triggered, this, &TForm1::mmiUpdateClick);
    mmiInfo->setEnabled(true);
    connect(mmiInfo, &QAction::triggered, this, &TForm1::mmiInfoClick);
    connect(btnUpdate, &QPushButton::clicked, this, &TForm1::btnUpdateClick);
    UpdateAktion = nullptr;
    for (QAction* aktion : tbMain->actions())
        if (tbMain->widgetForAction(aktion) == btnUpdate)
            UpdateAktion = aktion;
    UpdateAbruf = new TUpdateAbruf(this);
    connect(UpdateAbruf, &TUpdateAbruf::Beendet, this, &TForm1::UpdateBeendet);
    if (Parameter.Update)
        UpdatePruefen(false);
}

// The provider the row was computed from; a row without one opens nothing.
void TForm1::pmiKurzinformationenClick() {
    if (MausY < 1 || MausY > static_cast<int>(Tabellenzeilen.size()))
        return;
    const TTabellenZeile& zeile = Tabellenzeilen[static_cast<std::size_t>(MausY - 1)];
    const TAnbieter& liste = zeile.Internet ? static_cast<const TAnbieter&>(Datenbestand.Internet)
                                            : static_cast<const TAnbieter&>(Datenbestand.Festnetz);
    if (zeile.Anbieter < 0 || zeile.Anbieter >= liste.Count())
        return;
    QStringList zonen; // without the last item, the internet entry
    for (int i = 0; i + 1 < cbxTarif->count(); ++i)
        zonen << cbxTarif->itemText(i);
    try {
        TdlgKurzinfo dialog(this, liste, zeile.Anbieter, zonen, cbxTarif->currentIndex(),
                            cbxTag->currentIndex(), *Umgebung.Dialoge);
        dialog.exec();
    } catch (const EConvertError& e) {
        Umgebung.Dialoge->Fehler(this, ZuQString(e.what()));
    }
}

void TForm1::mmiUpdateClick() {
    UpdatePruefen(true);
}

// A check while one runs is ignored.
void TForm1::UpdatePruefen(bool vomBenutzer) {
    if (UpdateAbruf->Laeuft())
        return;
    UpdateVomBenutzer = vomBenutzer;
    UpdateAbruf->Starten(Ini->ReadString(Einstellung::UpdateServer), ProgrammVersion,
                         Datenbestand.Festnetz.GetDatenstand());
}

// A check that failed leaves a note in the status bar when the user asked for it, and
// says nothing at start.
void TForm1::UpdateBeendet(const TUpdateErgebnis& ergebnis) {
    if (!ergebnis.Grund.empty()) {
        if (UpdateVomBenutzer)
            stbPanel0->setText(ZuQString(ergebnis.Grund));
        return;
    }
    if (ergebnis.Befund == TUpdateBefund::Update && UpdateAktion)
        UpdateAktion->setVisible(true);
    if (ergebnis.Befund == TUpdateBefund::Aktuell)
        Umgebung.Dialoge->Meldung(this,
                                  {QMessageBox::Information, QString::fromLatin1(TitelHinweis),
                                   QString::fromLatin1(MeldungKeinUpdate)});
}

void TForm1::btnUpdateClick() {
    const std::string homepage = Ini->ReadString(Einstellung::Homepage);
    const auto adresse = HomepageAdresse(homepage);
    if (adresse)
        Umgebung.Dialoge->UrlOeffnen(QUrl(ZuQString(*adresse), QUrl::StrictMode));
    else
        Umgebung.Dialoge->Hinweis(this, ZuQString(MeldungHomepageAbgelehnt + homepage));
    if (UpdateAktion)
        UpdateAktion->setVisible(false);
}

void TForm1::mmiInfoClick() {
    TdlgAbout dialog(this, Datenbestand.Festnetz.GetDatenstand(),
                     Ini->ReadString(Einstellung::Homepage),
                     Ini->ReadString(Einstellung::Herausgeberhinweis), *Umgebung.Dialoge);
    dialog.exec();
}

} // namespace brisomat
