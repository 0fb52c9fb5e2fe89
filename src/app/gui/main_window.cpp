#include "app/gui/main_window.hpp"

#include "app/gui/program_icon.hpp"
#include "app/manual.hpp"
#include "app/startup.hpp"
#include "app/window_size.hpp"
#include "calllog/gui/call_end_prompt.hpp"
#include "calllog/gui/call_log_window.hpp"
#include "calllog/net/sqlite_call_log.hpp"
#include "controls/qt_text.hpp"
#include "curves/gui/cost_curve_window.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "data/version.hpp"
#include "dialing/zone_detection.hpp"
#include "settings/net/router_settings.hpp"
#include "settings/options.hpp"
#include "info/gui/short_info_dialog.hpp"
#include "phonebook/gui/phone_book_dialog.hpp"
#include "ratetable/clock_digits.hpp"
#include "controls/open_homepage.hpp"
#include "report/gui/evaluation_dialog.hpp"
#include "tariff/compiled_tariff.hpp"
#include "update/gui/about_dialog.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace brisomat {
namespace {

constexpr int DesignBreite = 689;
constexpr int DesignHoehe = 553;
constexpr int PanelBreite = 165;
constexpr int FeldRand = 14; // an edit field's frame and inner margins, both sides
constexpr int TimerIntervallMs = 200;
constexpr int ErsteMobilZone = 4;
// Room beside the text of an opened list's item: the item's margins and the frame.
constexpr int ListenRand = 24;

QString StundenEintrag(int stunde) {
    const auto zahl = [](int h) {
        return (h < 10 ? QStringLiteral("  ") : QString()) + QString::number(h);
    };
    return zahl(stunde) + QStringLiteral(" - ") + zahl(stunde + 1) + QStringLiteral(" Uhr");
}

// Sets a list's selection without running its change handler, as selecting by program does.
void StillAuswaehlen(QComboBox* liste, int index) {
    const QSignalBlocker still(liste);
    liste->setCurrentIndex(index);
}

// A stored list position that the list no longer has (a shorter country list, a hand-edited
// file) selects the first entry.
int GespeicherterEintrag(const QComboBox* liste, int index) {
    return index >= 0 && index < liste->count() ? index : 0;
}

// The window manager frames a shown window a moment later; the stored size waits that many
// ticks for the frame before it is applied without one.
constexpr int RahmenWarteTicks = 5;

QSize AlsQSize(TGroesse g) {
    return {g.Breite, g.Hoehe};
}

} // namespace

void TAufklappListe::showPopup() {
    emit DropDown();
    QComboBox::showPopup();
}

TForm1::TForm1(const TProgrammUmgebung& umgebung, QWidget* parent)
    : QMainWindow(parent), Umgebung(umgebung) {
    setWindowTitle(QStringLiteral("Brisomat "));
    setWindowIcon(ProgrammSymbol());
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
    sgTabelle = new TTarifTabelle(zentrum);
    TabelleVerbinden();
    layout->addWidget(sgTabelle, 1);
    setCentralWidget(zentrum);
    StatusleisteAufbauen();
    Anrufsteuerung = new TAnrufsteuerung(this, *Umgebung.Dialoge, Umgebung.TelHandler,
                                         Umgebung.Leitung, stbPanel0, sbtnWaehlen);
    RouterEinrichten();
    ZaehlerEinrichten();
    AnrufprotokollVerbinden();

    SekTimer = new QTimer(this);
    SekTimer->setObjectName(QStringLiteral("SekTimer"));
    SekTimer->setInterval(TimerIntervallMs);
    connect(SekTimer, &QTimer::timeout, this, &TForm1::SekTimerTimer);

    FormCreate();
    PanelBreiteAnpassen(panel);
    InfoBefehleVerbinden();
    SekTimer->start();
}

// The panel keeps the design's width unless a list's longest item (the lists are filled
// by now) or a caption needs more with the desktop's font.
void TForm1::PanelBreiteAnpassen(QFrame* panel) {
    int noetig = 0;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             cbxTag, cbxUhrzeit, cbxTarif, cbxAusland, cbAusland, ZFDauer->parentWidget(),
             cbEchtzeit})
        noetig = std::max(noetig, w->sizeHint().width());
    const QMargins rand = panel->layout()->contentsMargins();
    panel->setFixedWidth(
        std::max(PanelBreite, noetig + rand.left() + rand.right() + 2 * panel->frameWidth()));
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
    connect(mmiEinstellungen, &QAction::triggered, this, &TForm1::mmiEinstellungenClick);
    mmiBeenden = eintrag(datei, "&Beenden", "mmiBeenden");
    connect(mmiBeenden, &QAction::triggered, this, &QWidget::close);
    QMenu* anbieter = menuBar()->addMenu(QStringLiteral("&Anbieter"));
    mmiAuswhlen = eintrag(anbieter, "Auswählen", "mmiAuswhlen");
    connect(mmiAuswhlen, &QAction::triggered, this, &TForm1::mmiAuswhlenClick);
    anbieter->addSeparator();
    mmiTarifauswertung = eintrag(anbieter, "&Tarifauswertung", "mmiTarifauswertung");
    connect(eintrag(anbieter, "&Kostenverlauf…", "mmiKostenverlauf"), &QAction::triggered, this,
            [this] { KostenverlaufZeigen(Fenster.InternetModus, -1); });
    connect(eintrag(anbieter, "Anrufprotokoll…", "mmiAnrufprotokoll"), &QAction::triggered, this,
            &TForm1::mmiAnrufprotokollClick);
    anbieter->addSeparator();
    mmiUpdate = eintrag(anbieter, "&Nach Update suchen", "mmiUpdate");
    QMenu* telefonbuch = menuBar()->addMenu(QStringLiteral("&Telefonbuch"));
    mmiAnzeigen = eintrag(telefonbuch, "&Anzeigen", "mmiAnzeigen");
    connect(mmiAnzeigen, &QAction::triggered, this, &TForm1::mmiAnzeigenClick);
    eintrag(telefonbuch, "&Importieren", "mmiImportieren")->setVisible(false);
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction* mmiInhalt = eintrag(hilfe, "I&nhalt", "mmiInhalt");
    mmiInhalt->setShortcut(QKeySequence::HelpContents);
    connect(mmiInhalt, &QAction::triggered, this, &TForm1::mmiInhaltClick);
    mmiInfo = eintrag(hilfe, "&Info", "mmiInfo");
    // Commands whose dialogs are not built yet stay visible and disabled.
    for (QAction* aktion : {mmiUpdate, mmiInfo})
        aktion->setEnabled(false);
    connect(mmiTarifauswertung, &QAction::triggered, this, &TForm1::mmiTarifauswertungClick);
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
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    pnlDigitaluhr = new TDigitaluhr(tbMain);
    pnlDigitaluhr->setObjectName(QStringLiteral("pnlDigitaluhr"));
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
    // The panel keeps its width; the opened list is as wide as its longest item.
    int breitester = 0;
    for (int i = 0; i < cbxTarif->count(); ++i)
        breitester = std::max(breitester, cbxTarif->fontMetrics().horizontalAdvance(
                                              cbxTarif->itemText(i)));
    cbxTarif->view()->setMinimumWidth(breitester + ListenRand);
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
    cbxTelefon->setObjectName(QStringLiteral("cbxTelefon"));
    telefonLayout->addWidget(cbxTelefon, 0, 0, 1, 3);
    edVorwahl = new QLineEdit(telefon);
    edVorwahl->setToolTip(QStringLiteral("Vorwahl"));
    edDurchwahl = new QLineEdit(telefon);
    edDurchwahl->setToolTip(QStringLiteral("Durchwahl"));
    edVorwahl->setObjectName(QStringLiteral("edVorwahl"));
    edDurchwahl->setObjectName(QStringLiteral("edDurchwahl"));
    edVorwahl->installEventFilter(this); // a double-click opens the phone book
    telefonLayout->addWidget(edVorwahl, 1, 0);
    telefonLayout->addWidget(edDurchwahl, 1, 1);
    // The number is longer than the area code: it gets the larger share of the row, and
    // neither field is narrower than a typical entry.
    const auto feldBreite = [](QLineEdit* feld, const char* muster) {
        feld->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        feld->setMinimumWidth(feld->fontMetrics().horizontalAdvance(QString::fromLatin1(muster)) +
                              FeldRand);
    };
    feldBreite(edVorwahl, "05601");
    feldBreite(edDurchwahl, "1234 5678");
    telefonLayout->setColumnStretch(0, 2);
    telefonLayout->setColumnStretch(1, 3);
    sbtnWaehlen = new QPushButton(QStringLiteral("Wählen"), telefon);
    btnDefault = new QPushButton(QStringLiteral("<>"), telefon);
    auto* startStop = new QPushButton(QStringLiteral("&Start/Stop"), telefon);
    sbtnWaehlen->setObjectName(QStringLiteral("sbtnWaehlen"));
    startStop->setEnabled(false);
    telefonLayout->addWidget(sbtnWaehlen, 2, 0);
    telefonLayout->addWidget(startStop, 2, 1, 1, 2); // beside the small "<>" column too
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    // Small, but large enough for its "<>" in the desktop's font.
    const QSize zeichen = btnDefault->fontMetrics().size(Qt::TextSingleLine, btnDefault->text());
    btnDefault->setFixedSize(std::max(13, zeichen.width() + 6), std::max(13, zeichen.height() + 2));
    btnDefault->setFocusPolicy(Qt::NoFocus);
    telefonLayout->addWidget(btnDefault, 1, 2);
    // A main window has no default button: Return and Enter anywhere in it run the detection.
    for (const QKeySequence& taste : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(taste, this), &QShortcut::activated, this, &TForm1::btnDefaultClick);
    spalte->addWidget(telefon);
    spalte->addStretch(1);
    const std::pair<QWidget*, const char*> namen[] = {
        {cbxTag, "cbxTag"},         {cbxUhrzeit, "cbxUhrzeit"},   {cbxTarif, "cbxTarif"},
        {cbxAusland, "cbxAusland"}, {cbAusland, "cbAusland"},     {ZFDauer, "ZFDauer"},
        {ZFUhrzeit, "ZFUhrzeit"},   {cbEchtzeit, "cbEchtzeit"},   {cbxTelefon, "cbxTelefon"},
        {edVorwahl, "edVorwahl"},   {edDurchwahl, "edDurchwahl"}, {sbtnWaehlen, "sbtnWaehlen"},
        {btnDefault, "btnDefault"},
    };
    for (const auto& [widget, name] : namen)
        widget->setObjectName(QString::fromLatin1(name));

    connect(cbxTag, &QComboBox::activated, this, &TForm1::cbxTagChange);
    connect(cbxUhrzeit, &QComboBox::activated, this, &TForm1::cbxUhrzeitChange);
    connect(cbxUhrzeit, &TAufklappListe::DropDown, this, &TForm1::cbxUhrzeitDropDown);
    connect(cbxTarif, &QComboBox::activated, this, &TForm1::cbxTarifChange);
    connect(cbxAusland, &QComboBox::activated, this, &TForm1::cbxAuslandChange);
    connect(cbAusland, &QCheckBox::clicked, this, &TForm1::cbAuslandClick);
    connect(cbEchtzeit, &QCheckBox::clicked, this, &TForm1::cbEchtzeitClick);
    connect(btnDefault, &QPushButton::clicked, this, &TForm1::btnDefaultClick);
    connect(cbxTelefon, &QComboBox::activated, this, &TForm1::cbxTelefonChange);
    connect(sbtnWaehlen, &QPushButton::clicked, this, &TForm1::sbtnWaehlenClick);
    const auto neuBerechnen = [this] { Parameter.Neuberechnen = true; };
    connect(ZFDauer, &TZeitFrame::StdEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::MinEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::SekEDChange, this, neuBerechnen);
}

void TForm1::StatusleisteAufbauen() {
    stbMain = new QStatusBar(this);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    stbPanel0 = new QLabel(stbMain);
    stbPanel0->setObjectName(QStringLiteral("stbPanel0"));
    stbPanel0->setMinimumWidth(475);
    stbPanel1 = new QLabel(stbMain);
    stbPanel1->setObjectName(QStringLiteral("stbPanel1"));
    stbPanel1->setMinimumWidth(100);
    stbMain->addWidget(stbPanel0, 1);
    stbMain->addPermanentWidget(stbPanel1);
    setStatusBar(stbMain);
}

void TForm1::TabelleVerbinden() {
    connect(sgTabelle, &TTarifTabelle::AnbieterAbwaehlen, this, &TForm1::pmiAnbieterabwhlenClick);
    connect(sgTabelle, &TTarifTabelle::AlleAnbieterAnzeigen, this, &TForm1::pmiAlleAnbieterClick);
    connect(sgTabelle, &TTarifTabelle::HomepageAnzeigen, this, &TForm1::pmiHomepageClick);
    connect(sgTabelle, &TTarifTabelle::MitGuenstigstenVergleichen, this,
            &TForm1::KostenverlaufZeigen);
}

// The cost-curve window for the zone or country, day type and start the table was computed
// for; ticked are the row's provider, when one was clicked, and the table's four cheapest.
void TForm1::KostenverlaufZeigen(bool internet, int anbieter) {
    if (Fenster.KeineDaten)
        return;
    TKostenverlaufStart start;
    for (int i = 0; i < cbxTarif->count(); ++i)
        start.Zonen << cbxTarif->itemText(i);
    start.Tarifbereich = GespraechsZone();
    start.Land = GespraechsLand();
    start.Tag = Parameter.Tag;
    start.Zeit = cbEchtzeit->isChecked() ? Umgebung.Uhr->Jetzt().ZeitText()
                                         : std::to_string(cbxUhrzeit->currentIndex()) + ":00:00";
    start.Dauer = Parameter.Dauer;
    if (anbieter >= 0)
        start.Anbieter.push_back(anbieter);
    // The table may be sorted by another column: the cheapest by their cost.
    std::vector<TTabellenZeile> zeilen = sgTabelle->Zeilen();
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) {
        return StrToFloat(a.Kosten.str()) < StrToFloat(b.Kosten.str());
    });
    constexpr std::size_t Guenstigste = 4;
    for (std::size_t r = 0; r < std::min(zeilen.size(), Guenstigste); ++r)
        if (zeilen[r].Internet == internet &&
            std::find(start.Anbieter.begin(), start.Anbieter.end(), zeilen[r].Anbieter) ==
                start.Anbieter.end())
            start.Anbieter.push_back(zeilen[r].Anbieter);
    auto* fenster =
        new TfrmKostenverlauf(this, start, Datenbestand, *Umgebung.Uhr, *Umgebung.Dialoge);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
}

void TForm1::FormCreate() {
    const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
    // The caption carries the version; the title of a computed table stands before it.
    Beschriftung = windowTitle() + QString::fromLatin1(ProgrammVersion);
    setWindowTitle(Beschriftung);
    // The settings file names the data directory; the three lists come from one reading
    // of the provider data file there.
    Fenster.KeineDaten = false;
    Fenster.VorwahllisteGeladen = false;
    Ini = std::make_unique<TIniDatei>(Umgebung.EinstellungsPfad);
    Datenverzeichnis = Ini->ReadString(Einstellung::Daten);
    const std::string datenOrdner = DatenverzeichnisBestimmen(*Ini, Umgebung.ProgrammOrdner);
    Datenbestand = DatenbestandLaden(datenOrdner + AnbieterDatei, *Umgebung.Uhr);
    DatenbestandUebersetzen(Datenbestand);
    Fenster.KeineDaten = Datenbestand.KeineDaten();
    // Clock text, day type and hour start from now.
    stbPanel1->setText(QString::fromStdString(jetzt.ZeitTextLang()));
    Parameter.Tag = TagAusWochentag(jetzt.Wochentag());
    StillAuswaehlen(cbxTag, Parameter.Tag);
    Parameter.Stunde = jetzt.Stunde;
    Fenster.LetzteMinute = jetzt.Minute;
    // The duration starts from the frame's designed texts, with real-time mode on.
    Parameter.Dauer =
        DauerInSekunden(AusQString(ZFDauer->StdED->text()), AusQString(ZFDauer->MinED->text()),
                        AusQString(ZFDauer->SekED->text()));
    Parameter.Echtzeit = true;
    // The hidden time frame gets the start time.
    ZFUhrzeit->StdED->setText(QString::number(jetzt.Stunde));
    ZFUhrzeit->MinED->setText(QString::number(jetzt.Minute));
    ZFUhrzeit->SekED->setText(QString::number(jetzt.Sekunde));
    // Zone and country lists before the stored choices replace them.
    Parameter.Tarifindex = TarifindexFern;
    Parameter.Land = 1;
    StillAuswaehlen(cbxTarif, TarifbereichVorgabe);
    Parameter.NamenAktualisieren = true;
    Parameter.Neuberechnen = true;
    {
        const QSignalBlocker still(cbxAusland);
        for (const TLand& land : Datenbestand.Laender.Laender)
            cbxAusland->addItem(ZuQString(land.Name));
        cbxAusland->setCurrentIndex(1);
    }
    Fenster.LetzteZone = cbxTarif->count() - 1;
    const std::string vorwahlDatei = VorwahlDateiSuchen(datenOrdner, Umgebung.ProgrammOrdner);
    Vorwahlliste = VorwahllisteLaden(vorwahlDatei);
    Fenster.VorwahllisteGeladen = !Vorwahlliste.empty();
    // A file that is there but gives no list would silently make every call long distance.
    if (!vorwahlDatei.empty() && Vorwahlliste.empty())
        stbPanel0->setText(QStringLiteral("Die Vorwahldatei \"%1\" enthält keine Vorwahlliste.")
                               .arg(PfadZuQString(vorwahlDatei)));
    Adressbuch = std::make_unique<TAdressbuch>(AdressbuchPfad(Umgebung.EinstellungsPfad));
    if (Adressbuch->Schreibgeschuetzt())
        stbPanel0->setText(SchreibschutzHinweis(*Adressbuch));
    TelefonlisteFuellen();
    AnrufprotokollOeffnen();
    EinstellungenLaden();
    AnrufmonitorEinstellen();
}

void TForm1::EinstellungenLaden() {
    AuswahlLesen(*Ini, Datenbestand.Festnetz, false);
    AuswahlLesen(*Ini, Datenbestand.Internet, true);
    const TOptionen o = OptionenLesen(*Ini);
    ZFDauer->StdUD->setPosition(StrToInt(o.DauerStd));
    ZFDauer->MinUD->setPosition(StrToInt(o.DauerMin));
    ZFDauer->SekUD->setPosition(StrToInt(o.DauerSek));
    StillAuswaehlen(cbxTarif, GespeicherterEintrag(cbxTarif, o.Tarifbereich));
    StillAuswaehlen(cbxAusland, GespeicherterEintrag(cbxAusland, o.Ausland));
    ParameterAusOptionen(o, Parameter);
    Parameter.Update = o.Update;
    if (Parameter.Fenstergroesse) {
        // Kept on the screen at once; the frame is taken off once it is known.
        GespeicherteGroesse = TGroesse{o.FensterWidth, o.FensterHeight};
        resize(AlsQSize(InnereFenstergroesse(*GespeicherteGroesse, {}, Bildschirmflaeche())));
    }
}

TGroesse TForm1::Bildschirmflaeche() const {
    const QScreen* bildschirm = screen();
    if (!bildschirm)
        return {DesignBreite, DesignHoehe};
    const QSize flaeche = bildschirm->availableGeometry().size();
    return {flaeche.width(), flaeche.height()};
}

// The stored size is the outer size, frame included: applied once the shown window has its
// frame, or without one when no window manager frames it.
void TForm1::GespeicherteGroesseAnwenden() {
    if (!GespeicherteGroesse || !isVisible())
        return;
    const QSize rahmen = frameGeometry().size() - size();
    if (rahmen.isEmpty() && ++RahmenTicks < RahmenWarteTicks)
        return;
    resize(AlsQSize(InnereFenstergroesse(*GespeicherteGroesse, {rahmen.width(), rahmen.height()},
                                         Bildschirmflaeche())));
    GespeicherteGroesse.reset();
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
    Anrufsteuerung->Beenden();
    OffeneGespraecheEintragen();
    EinstellungenSpeichern();
    // Only a book changed in this run is written: the file stays byte for byte otherwise.
    if (Adressbuch->Geaendert())
        AdressbuchSpeichern();
}

void TForm1::EinstellungenSpeichern() {
    AuswahlSchreiben(*Ini, Datenbestand.Festnetz, false);
    AuswahlSchreiben(*Ini, Datenbestand.Internet, true);
    if (Parameter.Fenstergroesse)
        FenstergroesseSchreiben(*Ini, frameGeometry().width(), frameGeometry().height());
    EinstellungenSchreiben();
}

// A settings file that cannot be written (a read-only folder, a full disk) is reported once
// per run; a close asked for by a signal or the session's end leaves the report to standard
// error, as no one may be there to answer a box.
void TForm1::EinstellungenSchreiben() {
    if (Ini->UpdateFile() || SpeicherfehlerGemeldet)
        return;
    SpeicherfehlerGemeldet = true;
    if (OhneRueckfrage)
        return;
    Umgebung.Dialoge->Fehler(this, QStringLiteral("Die Einstellungen konnten nicht in \"%1\" "
                                                  "gespeichert werden: %2")
                                       .arg(QString::fromStdString(Ini->Pfad()),
                                            ZuQString(Ini->Fehler())));
}

void TForm1::SchliessenOhneRueckfrage() {
    OhneRueckfrage = true;
    close();
}

// A double-click on the area code opens the phone book.
bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == edVorwahl && ereignis->type() == QEvent::MouseButtonDblClick) {
        mmiAnzeigenClick();
        return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TForm1::EchtzeitAnwenden(const TEchtzeitStand& stand) {
    StillAuswaehlen(cbxUhrzeit, stand.Stunde);
    StillAuswaehlen(cbxTag, stand.TagEintrag);
    Parameter.Tag = stand.Tag;
}

void TForm1::SekTimerTimer() {
    Zaehler->Ticken();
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
            EchtzeitAnwenden(EchtzeitStand(jetzt, true));
        }
        if (jetzt.Minute != Fenster.LetzteMinute) {
            Parameter.Neuberechnen = true;
            Fenster.LetzteMinute = jetzt.Minute;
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
    GespeicherteGroesseAnwenden();
}

void TForm1::TabelleBerechnenExecute() {
    if (Fenster.KeineDaten || BerechnungLaeuft)
        return;
    BerechnungLaeuft = true;
    if (Fenster.LetzteZone == 0)
        Fenster.LetzteZone = cbxTarif->count() - 1;
    TTabellenEingaben eingaben;
    eingaben.Tag = cbxTag->currentIndex();
    eingaben.Stunde = cbxUhrzeit->currentIndex();
    eingaben.Tarifbereich = cbxTarif->currentIndex();
    eingaben.AuslandBox = cbAusland->isChecked();
    eingaben.Land = cbxAusland->currentIndex();
    eingaben.EchtzeitBox = cbEchtzeit->isChecked();
    QStringList meldungen;
    std::vector<TTabellenZeile> zeilen = sgTabelle->Zeilen();
    try {
        eingaben.Dauer =
            DauerInSekunden(AusQString(ZFDauer->StdED->text()), AusQString(ZFDauer->MinED->text()),
                            AusQString(ZFDauer->SekED->text()));
        const TTabelle tabelle =
            TabelleBerechnen(eingaben, Parameter, Fenster.LetzteZone, Datenbestand, *Umgebung.Uhr);
        StillAuswaehlen(cbxTarif, tabelle.Tarifbereich);
        Fenster.InternetModus = tabelle.InternetModus;
        if (tabelle.TagAufWochenende)
            StillAuswaehlen(cbxTag, TagWochenende);
        for (const std::string& fehler : tabelle.Fehler)
            meldungen << ZuQString(fehler);
        if (tabelle.KeineInternetanbieter)
            meldungen << ZuQString(MeldungKeineInternetanbieter);
        // No row with a cost: the grid is emptied rather than left showing other prices.
        zeilen = tabelle.Zeilen;
    } catch (const EConvertError& e) {
        meldungen << ZuQString(e.what()); // a duration pasted as text
    }
    Fenster.Zeilenzahl = static_cast<int>(zeilen.size());
    sgTabelle->Anzeigen(zeilen, Parameter.Farbig, Parameter.Tarifindex, Fenster.LetzteZone);
    TitelSetzen(ZuQString(AnwendungsTitelText(zeilen, Parameter.Tarifindex, isMinimized())));
    AuswahlHinweisZeigen();
    if (!meldungen.isEmpty())
        MeldungNachDemTick(meldungen.join(QLatin1Char('\n')));
    BerechnungLaeuft = false;
}

// The task bar and window list show the window title: the cheapest prefix and cost of the
// table before the caption, or the caption alone.
void TForm1::TitelSetzen(const QString& anwendungsTitel) {
    const bool tabelle = anwendungsTitel != Beschriftung;
    setWindowTitle(tabelle ? anwendungsTitel + QStringLiteral(" - ") + Beschriftung
                           : Beschriftung);
}

// A new user sees an empty table; the status bar says where providers are chosen.
void TForm1::AuswahlHinweisZeigen() {
    const QString hinweis = QString::fromUtf8(AuswahlHinweis);
    const bool keineAuswahl = !Datenbestand.Festnetz.IrgendeinerAktiv() &&
                              !Datenbestand.Internet.IrgendeinerAktiv();
    if (keineAuswahl)
        stbPanel0->setText(hinweis);
    else if (stbPanel0->text() == hinweis)
        stbPanel0->clear();
}

// A computation's messages, all in one box, open after the running handler has returned: a
// box opened inside the timer's tick would stop the clock while it is open.
void TForm1::MeldungNachDemTick(const QString& text) {
    QMetaObject::invokeMethod(
        this, [this, text] { Umgebung.Dialoge->Hinweis(this, text); }, Qt::QueuedConnection);
}

void TForm1::cbEchtzeitClick() {
    // Unchecked, the hour and day lists stop following the clock at once.
    Parameter.Echtzeit = cbEchtzeit->isChecked();
    if (Parameter.Echtzeit) {
        const TEchtzeitStand stand = EchtzeitStand(Umgebung.Uhr->Jetzt(), false);
        EchtzeitAnwenden(stand);
        Parameter.Stunde = stand.Stunde;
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
    StillAuswaehlen(cbxAusland, GespeicherterEintrag(cbxAusland, Ini->ReadInteger(Einstellung::Ausland)));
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

void TForm1::pmiAnbieterabwhlenClick(bool internet, int anbieter) {
    Datenbestand.Liste(internet).SetAktiv(anbieter, false);
}

void TForm1::pmiAlleAnbieterClick() {
    TAnbieter& liste = Datenbestand.Liste(Fenster.InternetModus);
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, true);
}

void TForm1::pmiHomepageClick(bool internet, int anbieter) {
    HomepageOeffnen(*Umgebung.Dialoge, this,
                    Datenbestand.Liste(internet).Eintrag(anbieter).Angaben->Homepage);
}

// Nothing to evaluate without provider data.
void TForm1::mmiTarifauswertungClick() {
    if (Fenster.KeineDaten)
        return;
    TAuswertungDialog dialog({&Datenbestand, Parameter, Fenster.Zeilenzahl, Umgebung.Dialoge, Umgebung.Uhr,
                              {Ini->ReadString(Einstellung::Homepage),
                               Ini->ReadString(Einstellung::Herausgeberhinweis)}},
                             this);
    QStringList laender;
    for (int i = 0; i < cbxAusland->count(); ++i)
        laender << cbxAusland->itemText(i);
    dialog.Vorbelegen(laender, cbAusland->isChecked(), cbxAusland->currentIndex());
    dialog.exec();
    if (!dialog.Geschrieben().isEmpty())
        stbPanel0->setText(QStringLiteral("Auswertung gespeichert: %1").arg(dialog.Geschrieben()));
}

// Applies the detection's decision: the own-code hint or the conversion error first, then
// the foreign-call box (its click behaviour runs on every change, before the country is
// chosen), the country, the zone, and the table. The box's click writes the default
// country's code into the area-code field; the field gets back what the user typed, so
// the call goes to the country the table priced.
void TForm1::btnDefaultClick() {
    const QString eingabe = edVorwahl->text();
    const TZonenEntscheidung e =
        ZoneErmitteln(AusQString(eingabe), EigeneVorwahl(*Ini), Vorwahlliste,
                      Datenbestand.Laender);
    if (e.Leer)
        return;
    if (!e.Fehler.empty()) {
        Umgebung.Dialoge->Fehler(this, ZuQString(e.Fehler));
        return;
    }
    if (e.HinweisEigeneVorwahl) {
        // Qt breaks a message's lines at LF only.
        QString hinweis = ZuQString(MeldungEigeneVorwahlFehlt);
        Umgebung.Dialoge->Hinweis(this, hinweis.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    AuslandSetzen(e.AuslandGefragt);
    if (e.Ausland())
        StillAuswaehlen(cbxAusland, e.Land);
    else
        AuslandSetzen(false);
    edVorwahl->setText(eingabe);
    StillAuswaehlen(cbxTarif, e.Tarifbereich);
    TabelleBerechnenExecute();
}

void TForm1::AuslandSetzen(bool ausland) {
    if (cbAusland->isChecked() == ausland)
        return;
    cbAusland->setChecked(ausland);
    cbAuslandClick();
}

void TForm1::cbxTelefonChange() {
    edVorwahl->clear();
    edDurchwahl->clear();
    const TPerson person = Adressbuch->GetPerson(cbxTelefon->currentData().toInt());
    edVorwahl->setText(ZuQString(person.TelPrivatVorwahl));
    edDurchwahl->setText(ZuQString(person.TelPrivatDurchwahl));
    btnDefaultClick();
}

// The list shows the book sorted by name; each item carries its entry's place.
void TForm1::TelefonlisteFuellen() {
    cbxTelefon->clear();
    for (int index : Adressbuch->AnzeigeReihenfolge())
        cbxTelefon->addItem(ZuQString(AnzeigeText(Adressbuch->GetPerson(index))), index);
    cbxTelefon->setCurrentIndex(-1);
    // Names are as long as the user made them: the opened list shows them whole.
    cbxTelefon->view()->setMinimumWidth(cbxTelefon->view()->sizeHintForColumn(0) + ListenRand);
}

void TForm1::mmiAnzeigenClick() {
    TdlgTelefonbuch dialog(*Adressbuch, *Umgebung.Dialoge, this);
    dialog.exec();
    if (dialog.Uebernommen() >= 0) {
        const TPerson person = Adressbuch->GetPerson(dialog.Uebernommen());
        edVorwahl->setText(ZuQString(person.TelPrivatVorwahl));
        edDurchwahl->setText(ZuQString(person.TelPrivatDurchwahl));
    }
    TelefonlisteFuellen();
    // Saved at once, so a crash later loses nothing that was confirmed here.
    if (Adressbuch->Geaendert())
        AdressbuchSpeichern();
    btnDefaultClick();
}

void TForm1::AdressbuchSpeichern() {
    if (!Adressbuch->Speichern())
        Umgebung.Dialoge->Fehler(
            this, QStringLiteral("Das Telefonbuch \"%1\" konnte nicht gespeichert werden.")
                      .arg(PfadZuQString(Adressbuch->Dateiname())));
}

void TForm1::sbtnWaehlenClick() {
    if (Anrufsteuerung->AuflegenStattWaehlen())
        return;
    if (edDurchwahl->text().isEmpty())
        return;
    // The call is priced for the zone of its number: the detection runs first.
    if (edVorwahl->text().isEmpty())
        StillAuswaehlen(cbxTarif, 0);
    else
        btnDefaultClick();
    const TWaehleinstellungen einstellungen{Parameter.Wahlhilfe, Parameter.Automatisch,
                                            Parameter.Prefix,
                                            PfadZuQString(Ini->ReadString(Einstellung::Modem))};
    if (WaehlwegLesen(*Ini) != TWaehlweg::Router) {
        Anrufsteuerung->RouterSetzen(std::nullopt);
        Anrufsteuerung->Waehlen(sgTabelle->Zeilen(), edVorwahl->text(), edDurchwahl->text(),
                                einstellungen, Preissenkungen());
        return;
    }
    // The password first (from the secret store, or asked for), then the call as on every
    // other way.
    TRouterWahl router{RouterZugangLesen(*Ini), Ini->ReadString(Einstellung::RouterTelefon)};
    if (!router.Zugang.Adresse.isValid()) {
        Umgebung.Dialoge->Fehler(
            this, QStringLiteral("Die Adresse des Routers in den Einstellungen ist keine Adresse."));
        return;
    }
    const QString schluessel = TRouterKennwort::Schluessel(
        router.Zugang.Benutzer, ZuQString(Ini->ReadString(Einstellung::Router)));
    RouterKennwort->Holen(this, schluessel,
                          [this, router, einstellungen](std::optional<QString> kennwort) mutable {
                              if (!kennwort)
                                  return;
                              router.Zugang.Kennwort = *kennwort;
                              Anrufsteuerung->RouterSetzen(router);
                              Anrufsteuerung->Waehlen(sgTabelle->Zeilen(), edVorwahl->text(),
                                                      edDurchwahl->text(), einstellungen,
                                                      Preissenkungen());
                          });
}

// The router's password store, the certificate question of the first HTTPS connection,
// and the call monitor's other calls.
void TForm1::RouterEinrichten() {
    if (!Umgebung.Geheimablage) {
        EigeneAblage = std::make_unique<TKeychainAblage>();
        Umgebung.Geheimablage = EigeneAblage.get();
    }
    RouterKennwort = new TRouterKennwort(*Umgebung.Geheimablage, *Umgebung.Dialoge, this);
    TRouterLeitung& router = Anrufsteuerung->Router();
    router.Vertrauen = [this](const std::string& fingerabdruck) {
        if (!Umgebung.Dialoge->Frage(
                this, QStringLiteral("Zertifikat des Routers"),
                QStringLiteral("Der Router zeigt ein Zertifikat mit dem SHA-256-Fingerabdruck\n\n"
                               "%1\n\nStimmt er mit dem in der Oberfläche des Routers überein? "
                               "Nur dann vertrauen.")
                    .arg(QString::fromStdString(FingerabdruckAnzeige(fingerabdruck)))))
            return false;
        Ini->WriteString(Einstellung::RouterZertifikat, fingerabdruck);
        EinstellungenSchreiben();
        return true;
    };
    connect(&router, &TRouterLeitung::FremderAnruf, this, &TForm1::AnrufGesehen);
}

// The live meter follows the calls the program places: from the connection on the modem and
// the router, from the user's word on the desktop's dialer.
void TForm1::ZaehlerEinrichten() {
    Zaehler = new TLiveZaehler(stbMain, *Umgebung.Uhr);
    connect(Anrufsteuerung, &TAnrufsteuerung::GespraechVerbunden, this,
            [this](const TTabellenZeile& zeile) { Zaehler->Starten(ZaehlerAnruf(zeile)); });
    connect(Anrufsteuerung, &TAnrufsteuerung::WahlhilfeUebergeben, this,
            [this](const TTabellenZeile& zeile) { Zaehler->Vormerken(ZaehlerAnruf(zeile)); });
    connect(Anrufsteuerung, &TAnrufsteuerung::GespraechBeendet, Zaehler, &TLiveZaehler::Beenden);
}

// The call of the chosen row, priced for the zone or country the table shows, from now.
TZaehlerAnruf TForm1::ZaehlerAnruf(const TTabellenZeile& zeile) {
    TZaehlerAnruf anruf;
    anruf.Anfrage =
        GespraechsAnfrage(zeile.Internet, GespraechsZone(), GespraechsLand(), Umgebung.Uhr->Jetzt());
    anruf.Anbieter = Datenbestand.Liste(zeile.Internet).Eintrag(zeile.Anbieter);
    anruf.Daten = &Datenbestand;
    const TOptionen optionen = OptionenLesen(*Ini);
    anruf.Optionen = {optionen.Preiswarnung, optionen.Warnvorlauf, optionen.Blockwarnung};
    return anruf;
}

// Beside each row of the network-prefix dialog: the price that drops soon.
std::vector<std::string> TForm1::Preissenkungen() {
    return PreissenkungHinweise(sgTabelle->Zeilen(), GespraechsZone(), GespraechsLand(),
                                Datenbestand, Umgebung.Uhr->Jetzt());
}

int TForm1::GespraechsZone() const {
    return std::max(cbxTarif->currentIndex(), 0);
}

int TForm1::GespraechsLand() const {
    return cbAusland->isChecked() ? cbxAusland->currentIndex() : -1;
}

// A log that cannot be written stays as it is for the run; the status bar says why.
void TForm1::AnrufprotokollOeffnen() {
    Anrufablage =
        std::make_unique<TSqliteAnrufablage>(AnrufprotokollPfad(Umgebung.EinstellungsPfad));
    Anrufprotokoll = std::make_unique<TAnrufprotokoll>(*Anrufablage);
    if (!Anrufablage->Hinweis().empty())
        stbPanel0->setText(ZuQString(Anrufablage->Hinweis()));
}

void TForm1::AnrufprotokollVerbinden() {
    connect(Anrufsteuerung, &TAnrufsteuerung::Gewaehlt, this, &TForm1::AnrufGewaehlt);
    connect(&Anrufsteuerung->Router(), &TRouterLeitung::MonitorGesehen, this,
            &TForm1::MonitorAnruf);
}

// The router's call is logged when the monitor reports its end; where nothing reports the
// end, the user confirms the duration.
void TForm1::AnrufGewaehlt(const std::string& waehlstring, TWaehlweg weg) {
    if (weg == TWaehlweg::Router && Ini->ReadBool(Einstellung::Anrufmonitor))
        Monitorverfolgung.EigenenErwarten(waehlstring);
    else
        GespraechEndeFragen(waehlstring, weg == TWaehlweg::Router   ? TAnrufQuelle::Router
                                         : weg == TWaehlweg::Leitung ? TAnrufQuelle::Modem
                                                                     : TAnrufQuelle::Desktop);
}

void TForm1::GespraechEndeFragen(const std::string& waehlstring, TAnrufQuelle quelle) {
    TAnrufAngaben angaben{Umgebung.Uhr->Jetzt(), waehlstring, std::nullopt,
                          Parameter.Automatisch ? Parameter.Prefix : std::string(),
                          EigeneVorwahl(*Ini), quelle};
    auto* dialog = new TDlgGespraechBeendet(ZuQString(waehlstring), *Umgebung.Uhr, this);
    connect(dialog, &TDlgGespraechBeendet::Beendet, this, [this, angaben](std::optional<int> dauer) {
        TAnrufAngaben mitDauer = angaben;
        mitDauer.Dauer = dauer;
        AnrufProtokollieren(mitDauer);
    });
    // The user's word that the call is over also ends the meter that counts it.
    connect(dialog, &TDlgGespraechBeendet::Beendet, Zaehler, &TLiveZaehler::Beenden);
    dialog->show();
}

// The monitor shows the number as the router sent it, without an outside-line prefix;
// the program's own call carries the dial string it was asked with.
void TForm1::MonitorAnruf(const TMonitorEreignis& ereignis) {
    const std::optional<TBeendeterAnruf> anruf = Monitorverfolgung.Ereignis(ereignis);
    if (!anruf)
        return;
    const bool eigener = anruf->Quelle == TAnrufQuelle::Router;
    AnrufProtokollieren({anruf->Beginn, anruf->Gewaehlt, anruf->Dauer,
                         eigener && Parameter.Automatisch ? Parameter.Prefix : std::string(),
                         EigeneVorwahl(*Ini), anruf->Quelle});
}

void TForm1::AnrufProtokollieren(const TAnrufAngaben& angaben) {
    TAnruf anruf = AnrufBewerten(angaben, Datenbestand, Vorwahlliste);
    if (const std::optional<std::string> meldung = Anrufprotokoll->Eintragen(anruf))
        Umgebung.Dialoge->Fehler(this, ZuQString(*meldung));
}

// A call whose end the user has not confirmed is kept without a duration.
void TForm1::OffeneGespraecheEintragen() {
    for (TDlgGespraechBeendet* dialog : findChildren<TDlgGespraechBeendet*>())
        dialog->close();
}

void TForm1::mmiAnrufprotokollClick() {
    TAnrufprotokollFenster fenster(*Anrufablage, *Adressbuch, *Umgebung.Dialoge, this);
    fenster.exec();
}

void TForm1::AnrufmonitorEinstellen() {
    const int port = Ini->ReadInteger(Einstellung::AnrufmonitorPort);
    Anrufsteuerung->Router().MonitorEinstellen(
        RouterRechner(*Ini), static_cast<quint16>(port > 0 && port < 65536 ? port : 0),
        Ini->ReadBool(Einstellung::Anrufmonitor));
}

TTelcoPoolDialog::TQuellen TForm1::EinstellungsQuellen() {
    QStringList laender;
    for (int i = 0; i < cbxAusland->count(); ++i)
        laender << cbxAusland->itemText(i);
    return {*Ini,    Datenbestand.Festnetz, Datenbestand.Internet, Parameter,
            laender, *Umgebung.Dialoge, RouterKennwort};
}

// The dialog writes the new choice back when it is destroyed at the end of this command:
// the table is recomputed at once with the old choice and on the timer's next tick with
// the new one.
void TForm1::mmiAuswhlenClick() {
    TTelcoPoolDialog dialog(EinstellungsQuellen(), this);
    dialog.SeiteZeigen(cbxTarif->currentIndex() == Fenster.LetzteZone ? TTelcoPoolDialog::SeiteInternet
                                                              : TTelcoPoolDialog::SeiteFestnetz);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.Anwenden = true;
    Parameter.Neuberechnen = true;
    TabelleBerechnenExecute();
}

void TForm1::mmiEinstellungenClick() {
    bool angenommen = false;
    {
        TTelcoPoolDialog dialog(EinstellungsQuellen(), this);
        dialog.SeiteZeigen(TTelcoPoolDialog::SeiteOptionen);
        angenommen = dialog.exec() == QDialog::Accepted;
        if (angenommen) {
            dialog.Anwenden = true;
            TabelleBerechnenExecute();
            Parameter.NamenAktualisieren = true;
            UhrAktion->setVisible(Ini->ReadBool(Einstellung::Digitaluhr));
            EinstellungenSchreiben();
        }
    }
    if (angenommen)
        AnrufmonitorEinstellen();
    // Colours and billing texts follow the written options at once, not at the next minute.
    if (angenommen)
        TabelleBerechnenExecute();
}

// The provider information, the update check and the program information; the check
// runs once at start when the settings ask for it.
void TForm1::InfoBefehleVerbinden() {
    sgTabelle->KurzinformationenAnbieten(true);
    connect(sgTabelle, &TTarifTabelle::KurzinformationenAnzeigen, this,
            &TForm1::pmiKurzinformationenClick);
    connect(sgTabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        const auto& zeilen = sgTabelle->Zeilen();
        if (zeile >= 0 && zeile < static_cast<int>(zeilen.size()))
            pmiKurzinformationenClick(zeilen[static_cast<std::size_t>(zeile)].Internet,
                                      zeilen[static_cast<std::size_t>(zeile)].Anbieter);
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
void TForm1::pmiKurzinformationenClick(bool internet, int anbieter) {
    const TAnbieter& liste = Datenbestand.Liste(internet);
    if (anbieter < 0 || anbieter >= liste.Count())
        return;
    QStringList zonen; // without the last item, the internet entry
    for (int i = 0; i + 1 < cbxTarif->count(); ++i)
        zonen << cbxTarif->itemText(i);
    try {
        TdlgKurzinfo dialog(this, liste, anbieter, zonen, cbxTarif->currentIndex(),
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
    stbPanel0->setText(ZuQString(StatusSucheUpdate));
    UpdateAbruf->Starten(Ini->ReadString(Einstellung::UpdateServer), ProgrammVersion,
                         Datenbestand.Festnetz.GetDatenstand());
}

// A check that failed leaves a note in the status bar when the user asked for it, and
// says nothing at start.
void TForm1::UpdateBeendet(const TUpdateErgebnis& ergebnis) {
    // The search note goes; a call's report that replaced it meanwhile stays.
    if (stbPanel0->text() == ZuQString(StatusSucheUpdate))
        stbPanel0->clear();
    if (!ergebnis.Grund.empty()) {
        if (UpdateVomBenutzer)
            stbPanel0->setText(ZuQString(ergebnis.Grund));
        return;
    }
    if (ergebnis.Befund == TUpdateBefund::Update) {
        stbPanel0->setText(ZuQString(ergebnis.Neuheit));
        if (UpdateAktion)
            UpdateAktion->setVisible(true);
    }
    if (ergebnis.Befund == TUpdateBefund::Aktuell)
        Umgebung.Dialoge->Meldung(this,
                                  {QMessageBox::Information, QString::fromLatin1(TitelHinweis),
                                   QString::fromLatin1(MeldungKeinUpdate)});
}

void TForm1::btnUpdateClick() {
    HomepageOeffnen(*Umgebung.Dialoge, this, Ini->ReadString(Einstellung::Homepage));
    if (UpdateAktion)
        UpdateAktion->setVisible(false);
}

// The manual opens in the desktop's browser.
void TForm1::mmiInhaltClick() {
    const QString seite = ZuQString(HandbuchFinden(Umgebung.ProgrammOrdner));
    if (seite.isEmpty())
        Umgebung.Dialoge->Fehler(this, QStringLiteral("Das Handbuch ist nicht installiert."));
    else if (!Umgebung.Dialoge->DateiOeffnen(seite))
        Umgebung.Dialoge->Fehler(
            this, QStringLiteral("Es ist kein Programm eingerichtet, das das Handbuch \"%1\" öffnet.")
                      .arg(seite));
}

void TForm1::mmiInfoClick() {
    TdlgAbout dialog(this, Datenbestand.Festnetz.GetDatenstand(),
                     Ini->ReadString(Einstellung::Homepage),
                     Ini->ReadString(Einstellung::Herausgeberhinweis), *Umgebung.Dialoge);
    dialog.exec();
}

} // namespace brisomat
