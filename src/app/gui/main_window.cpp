#include "app/gui/main_window.hpp"

#include "app/startup.hpp"
#include "controls/qt_text.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "data/version.hpp"
#include "ratetable/clock_digits.hpp"
#include "ratetable/homepage.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int DesignBreite = 689;
constexpr int DesignHoehe = 553;
constexpr int PanelBreite = 165;
constexpr int TimerIntervallMs = 200;
constexpr int ErsteMobilZone = 4;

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
    sgTabelle = new TTarifTabelle(zentrum);
    TabelleVerbinden();
    layout->addWidget(sgTabelle, 1);
    setCentralWidget(zentrum);
    StatusleisteAufbauen();

    SekTimer = new QTimer(this);
    SekTimer->setObjectName(QStringLiteral("SekTimer"));
    SekTimer->setInterval(TimerIntervallMs);
    connect(SekTimer, &QTimer::timeout, this, &TForm1::SekTimerTimer);

    FormCreate();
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
}

void TForm1::FormCreate() {
    const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
    // The caption and the application title carry the version.
    setWindowTitle(windowTitle() + QString::fromLatin1(ProgrammVersion));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("%1 %2").arg(
        QString::fromLatin1(ProgrammName), QString::fromLatin1(ProgrammVersion)));
    // The settings file names the data directory; the three lists come from one reading
    // of the provider data file there.
    Fenster.KeineDaten = false;
    Fenster.VorwahllisteGeladen = false;
    Ini = std::make_unique<TIniDatei>(Umgebung.EinstellungsPfad);
    Datenverzeichnis = Ini->ReadString(Einstellung::Daten);
    const std::string datenOrdner = DatenverzeichnisBestimmen(*Ini, Umgebung.ProgrammOrdner);
    Datenbestand = DatenbestandLaden(datenOrdner + AnbieterDatei, *Umgebung.Uhr);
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

void TForm1::EchtzeitAnwenden(const TEchtzeitStand& stand) {
    StillAuswaehlen(cbxUhrzeit, stand.Stunde);
    StillAuswaehlen(cbxTag, stand.TagEintrag);
    Parameter.Tag = stand.Tag;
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
    std::vector<QString> meldungen;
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
            meldungen.push_back(ZuQString(fehler));
        if (tabelle.KeineInternetanbieter)
            meldungen.push_back(ZuQString(MeldungKeineInternetanbieter));
        // No row with a cost: the grid is emptied rather than left showing other prices.
        zeilen = tabelle.Zeilen;
    } catch (const EConvertError& e) {
        meldungen.push_back(ZuQString(e.what())); // a duration pasted as text
    }
    Fenster.Zeilenzahl = static_cast<int>(zeilen.size());
    sgTabelle->Anzeigen(zeilen, Parameter.Farbig, Parameter.Tarifindex, Fenster.LetzteZone);
    QGuiApplication::setApplicationDisplayName(
        ZuQString(AnwendungsTitelText(zeilen, Parameter.Tarifindex, isMinimized())));
    for (const QString& meldung : meldungen)
        Umgebung.Dialoge->Hinweis(this, meldung);
    BerechnungLaeuft = false;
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

void TForm1::pmiAnbieterabwhlenClick(bool internet, int anbieter) {
    Datenbestand.Liste(internet).SetAktiv(anbieter, false);
}

void TForm1::pmiAlleAnbieterClick() {
    TAnbieter& liste = Datenbestand.Liste(Fenster.InternetModus);
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, true);
}

void TForm1::pmiHomepageClick(bool internet, int anbieter) {
    const std::string homepage = Datenbestand.Liste(internet).Eintrag(anbieter).Homepage;
    const auto adresse = HomepageAdresse(homepage);
    if (!adresse) {
        Umgebung.Dialoge->Hinweis(this, ZuQString(MeldungHomepageAbgelehnt + homepage));
        return;
    }
    Umgebung.Dialoge->UrlOeffnen(QUrl(ZuQString(*adresse), QUrl::StrictMode));
}

} // namespace brisomat
