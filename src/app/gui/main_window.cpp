#include "app/gui/main_window.hpp"

#include "app/gui/qt_text.hpp"
#include "app/startup.hpp"
#include "app/version.hpp"
#include "data/text.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int DesignBreite = 689;
constexpr int DesignHoehe = 553;
constexpr int PanelBreite = 165;
constexpr int TimerIntervallMs = 200;

QString StundenEintrag(int stunde) {
    const auto zahl = [](int h) {
        return (h < 10 ? QStringLiteral("  ") : QString()) + QString::number(h);
    };
    return zahl(stunde) + QStringLiteral(" - ") + zahl(stunde + 1) + QStringLiteral(" Uhr");
}

} // namespace

TForm1::TForm1(const TProgrammUmgebung& umgebung, QWidget* parent)
    : QMainWindow(parent), Umgebung(umgebung) {
    setWindowTitle(QStringLiteral("Brisomat "));
    resize(DesignBreite, DesignHoehe);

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
    SekTimer->start();
}

TForm1::~TForm1() {
    FormClose();
}

void TForm1::EingabefeldAufbauen(QWidget* panel) {
    auto* spalte = new QVBoxLayout(panel);
    spalte->setContentsMargins(8, 8, 8, 8);
    spalte->addWidget(new QLabel(QStringLiteral("Tag"), panel));
    cbxTag = new QComboBox(panel);
    cbxTag->addItems({QStringLiteral("Montag - Freitag"), QStringLiteral("Wochenende/Feiertag")});
    spalte->addWidget(cbxTag);
    spalte->addWidget(new QLabel(QStringLiteral("Uhrzeit"), panel));
    cbxUhrzeit = new QComboBox(panel);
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
    ZFDauer = new TZeitFrame(panel);
    spalte->addWidget(ZFDauer);
    cbEchtzeit = new QCheckBox(QStringLiteral("Echtzeitberechnung"), panel);
    cbEchtzeit->setChecked(true);
    cbEchtzeit->setToolTip(
        QStringLiteral("Brisomat benutzt die aktuelle Zeit für die Tarifberechnung"));
    spalte->addWidget(cbEchtzeit);
    // Receives the start time and is never shown.
    ZFUhrzeit = new TZeitFrame(panel);
    ZFUhrzeit->setVisible(false);
    spalte->addStretch(1);

    const auto neuBerechnen = [this] { Parameter.Neuberechnen = true; };
    connect(ZFDauer, &TZeitFrame::StdEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::MinEDChange, this, neuBerechnen);
    connect(ZFDauer, &TZeitFrame::SekEDChange, this, neuBerechnen);
}

void TForm1::TabelleAufbauen() {
    sgTabelle->setColumnCount(3);
    sgTabelle->setRowCount(1);
    sgTabelle->verticalHeader()->setVisible(false);
    sgTabelle->verticalHeader()->setDefaultSectionSize(18);
    sgTabelle->horizontalHeader()->setVisible(false);
    sgTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTabelle->setSelectionMode(QAbstractItemView::SingleSelection);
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
    sgTabelle->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Telefongesellschaft")));
    sgTabelle->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Netzvorwahl - Takt")));
    sgTabelle->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Kosten in €uro")));
    // 9 to 11: clock text, day type and hour from now.
    stbPanel1->setText(QString::fromStdString(jetzt.ZeitTextLang()));
    Parameter.Tag = TagAusWochentag(jetzt.Wochentag());
    {
        const QSignalBlocker still(cbxTag);
        cbxTag->setCurrentIndex(Parameter.Tag);
    }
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
    {
        const QSignalBlocker still(cbxTarif);
        cbxTarif->setCurrentIndex(2);
    }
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
    {
        const QSignalBlocker stillTarif(cbxTarif);
        const QSignalBlocker stillAusland(cbxAusland);
        cbxTarif->setCurrentIndex(v.Tarifbereich < cbxTarif->count() ? v.Tarifbereich : -1);
        cbxAusland->setCurrentIndex(v.Ausland < cbxAusland->count() ? v.Ausland : -1);
    }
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

void TForm1::SekTimerTimer() {
    const TZeitpunkt jetzt = Umgebung.Uhr->Jetzt();
    if (cbxTarif->currentIndex() < 0)
        cbxTarif->setCurrentIndex(Parameter.Tarifindex + 1);
    stbPanel1->setText(Parameter.Digitaluhr ? QString()
                                            : QString::fromStdString(jetzt.ZeitTextLang()));
}

} // namespace brisomat
