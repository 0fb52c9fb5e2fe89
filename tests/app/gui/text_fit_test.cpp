// Every window and dialog on the sample data, each tab page in turn: the text of every
// visible label, button, check box, radio button, group title, tab title and combo item
// fits the room its widget gives it. CTest runs the program at scale 1 and 2; Qt reads
// QT_SCALE_FACTOR only at start.
#include "build_paths.hpp"
#include "app/gui/main_window.hpp"
#include "calllog/gui/call_end_prompt.hpp"
#include "calllog/gui/call_log_window.hpp"
#include "controls/qt_text.hpp"
#include "controls/qt_translations.hpp"
#include "data/files.hpp"
#include "dialing/gui/network_prefix_dialog.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/memory_call_log.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "info/gui/short_info_dialog.hpp"
#include "phonebook/gui/business_card_dialog.hpp"
#include "phonebook/gui/phone_book_dialog.hpp"
#include "report/gui/evaluation_dialog.hpp"
#include "settings/gui/settings_dialog.hpp"
#include "update/gui/about_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace brisomat;

namespace {

// The text as drawn: "&&" is one "&", a single "&" marks the shortcut and is not drawn.
QString Gezeichnet(QString text) {
    // The pairs are parked as a control character first, or the next step would delete both
    // halves: "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The width is that of the widest line. The height is one full line plus a line spacing for each
// further one, so three lines need height + 2 * lineSpacing.
QSize TextGroesse(const QFontMetrics& fm, const QString& text) {
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    int breite = 0;
    for (const QString& zeile : zeilen)
        breite = std::max(breite, fm.horizontalAdvance(zeile));
    return {breite, fm.height() + (static_cast<int>(zeilen.size()) - 1) * fm.lineSpacing()};
}

QString Name(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
           (w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName());
}

// Collects what does not fit, one line each, naming the widget, its text and the room.
class TPruefung {
public:
    // Stays empty when everything measured fits; the tests join it into their failure text.
    QStringList Fehler;

    // Room exactly as large as the need counts as fitting. The text is measured without its
    // shortcut markers, but reported with them.
    void Pruefen(const QString& text, QSize raum, const QWidget* w, const QFont& schrift) {
        if (text.isEmpty())
            return;
        const QSize noetig = TextGroesse(QFontMetrics(schrift), Gezeichnet(text));
        if (noetig.width() > raum.width() || noetig.height() > raum.height())
            Melden(w, text, noetig, raum);
    }
    void Melden(const QWidget* w, const QString& text, QSize noetig, QSize raum) {
        const QString zeile = QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                                  .arg(Name(w), text)
                                  .arg(noetig.width())
                                  .arg(noetig.height())
                                  .arg(raum.width())
                                  .arg(raum.height());
        // A window is scanned once as it stands and again for each tab page, so a widget outside
        // the pages comes by several times. The same finding is kept once; a different room makes
        // a new line.
        if (!Gesehen.contains(zeile)) {
            Gesehen.insert(zeile);
            Fehler << zeile;
        }
    }

    // Every visible widget below `fenster`, then every page of every tab widget in turn.
    void Fenster(QWidget* fenster) {
        // This first pass is the only one for a window without tab widgets.
        Sichtbare(fenster);
        for (QTabWidget* seiten : fenster->findChildren<QTabWidget*>()) {
            const int vorher = seiten->currentIndex();
            for (int i = 0; i < seiten->count(); ++i) {
                seiten->setCurrentIndex(i);
                // Lets the page just shown get its layout before it is measured; otherwise stale
                // sizes could be compared.
                QCoreApplication::processEvents();
                Sichtbare(fenster);
            }
            // The main window is shared by all rows, so it gets its page back.
            seiten->setCurrentIndex(vorher);
        }
    }

private:
    QSet<QString> Gesehen;

    void Sichtbare(QWidget* fenster) {
        // Widgets on a tab page that is not current report themselves as not visible, which is why
        // Fenster() turns the pages. The search covers descendants, not the window itself.
        for (QWidget* w : fenster->findChildren<QWidget*>())
            if (w->isVisible())
                Widget(w);
    }

    // Picks the measure by widget class, because each kind leaves its text a different part of its
    // area. Kinds not named here are passed over. The bar of a QTabWidget is a child widget of its
    // own and so arrives here too.
    void Widget(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w))
            Beschriftung(l);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            Knopf(c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            Knopf(r, QStyle::SE_RadioButtonContents);
        else if (auto* p = qobject_cast<QPushButton*>(w))
            Knopf(p, QStyle::SE_PushButtonContents);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            Gruppe(g);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            Reiter(t);
        else if (auto* k = qobject_cast<QComboBox*>(w))
            Liste(k);
    }

    void Beschriftung(QLabel* l) {
        if (l->text().isEmpty())
            return;
        // Font metrics would count the tags of rich text and know nothing of wrapped lines. A
        // wrapping label can always break its text, so its needed width is set to 0 and only the
        // height at its present width is checked.
        if (l->wordWrap() || (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text()))) {
            // Laid out by the label itself: its own measure of the text must fit.
            const QSize noetig(l->wordWrap() ? 0 : l->sizeHint().width(),
                               l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height());
            if (noetig.width() > l->width() || noetig.height() > l->height())
                Melden(l, l->text(), noetig, l->size());
            return;
        }
        // Qt uses a negative indent for "not set", which is taken as 0 here. With margin 2 and
        // indent 5, 7 pixels go from each side, leaving 86 of 100.
        const int rand = l->margin() + std::max(0, l->indent());
        const QRect raum = l->contentsRect().adjusted(rand, 0, -rand, 0);
        Pruefen(l->text(), raum.size(), l, l->font());
    }

    void Knopf(QAbstractButton* k, QStyle::SubElement inhalt) {
        QStyleOptionButton opt;
        opt.initFrom(k);
        opt.text = k->text();
        opt.icon = k->icon();
        opt.iconSize = k->iconSize();
        // The style knows how much the indicator or the button frame takes, so the room is asked
        // from it instead of being computed from the widget's size.
        QRect raum = k->style()->subElementRect(inhalt, &opt, k);
        // The icon stands to the left of the text with an allowance of 4 pixels: a 16 pixel icon
        // takes 20 from the room.
        if (!k->icon().isNull())
            raum.adjust(k->iconSize().width() + 4, 0, 0, 0);
        Pruefen(k->text(), raum.size(), k, k->font());
    }

    void Gruppe(QGroupBox* g) {
        // The title stands inside the frame's width, beside the frame's two corners.
        const int ecke = g->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, g);
        // The height passed is that of the whole box, so in practice the width decides.
        Pruefen(g->title(), QSize(g->width() - 2 * ecke, g->height()), g, g->font());
    }

    void Reiter(QTabBar* t) {
        const int polster = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            // Only the part of a tab inside the bar counts. A tab 90 wide of which 60 show, with
            // 24 of padding, leaves 36 for its title; one wholly outside leaves less than nothing,
            // and its title is reported.
            QRect r = t->tabRect(i).intersected(t->rect());
            Pruefen(t->tabText(i), QSize(r.width() - polster, r.height()), t, t->font());
        }
    }

    void Liste(QComboBox* k) {
        QStyleOptionComboBox opt;
        opt.initFrom(k);
        // initFrom() fills in only what widgets have in common; the edit field's rectangle also
        // depends on these two.
        opt.editable = k->isEditable();
        opt.frame = k->hasFrame();
        // The closed list draws its text in the edit field, one pixel in on each side.
        const QRect feld = k->style()
                               ->subControlRect(QStyle::CC_ComboBox, &opt,
                                                QStyle::SC_ComboBoxEditField, k)
                               .adjusted(1, 0, -1, 0);
        // Not just the current item: each one must fit the closed list once it is selected.
        for (int i = 0; i < k->count(); ++i)
            Pruefen(k->itemText(i), feld.size(), k, k->font());
    }
};

} // namespace

// initTestCase() builds one main window on the sample data, and all tests use it. Each row of
// everyTextFits opens one entry of Fensterliste() over that window, shows it and runs a new
// TPruefung on it.
class TextFitTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 10, 30, 0}};
    fixture::TSkriptDialoge Dialoge;
    fixture::TSpeicherProtokoll Anrufe;
    // Declared after the folder, the clock, the dialogs and the call log, so it is destroyed
    // before them; it was given the addresses of the clock and the dialogs.
    std::unique_ptr<TForm1> Hauptfenster;
    // A copy of the main window's values, taken in initTestCase() and handed to the settings and
    // evaluation dialogs.
    TParameter Parameter;

    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    // Reads the main window's data, so it may be called only after initTestCase() has built that
    // window.
    QStringList Laender() const {
        QStringList laender;
        for (const TLand& land : Hauptfenster->Daten().Laender.Laender)
            laender << ZuQString(land.Name);
        return laender;
    }

    // The windows to look at, a line each: the name in a failure and how it is opened over
    // the main window. The main window itself is the first.
    using TOeffnen = std::function<std::unique_ptr<QWidget>(TForm1&)>;
    // Name also serves as the name of the test row. Oeffnen hands ownership to the caller; a null
    // result means that the main window itself is to be measured.
    struct TFenster {
        const char* Name;
        TOeffnen Oeffnen;
    };
    // Built anew for the row table and for each row. A row carries only its index, so both calls
    // must give the same order. Making the list opens nothing, since the entries are functions run
    // on demand.
    std::vector<TFenster> Fensterliste() {
        return {
            {"Hauptfenster", [](TForm1&) { return std::unique_ptr<QWidget>(); }},
            {"Einstellungen",
             [this](TForm1& f) {
                 return std::make_unique<TTelcoPoolDialog>(
                     TTelcoPoolDialog::TQuellen{f.IniDatei(), f.Daten().Festnetz, f.Daten().Internet,
                                                Parameter, Laender(), Dialoge},
                     &f);
             }},
            {"Telefonbuch",
             [this](TForm1& f) { return std::make_unique<TdlgTelefonbuch>(f.Telefonbuch(), Dialoge, &f); }},
            {"Visitenkarte",
             [this](TForm1& f) { return std::make_unique<TdlgVisitenkarte>(Dialoge, &f); }},
            {"Netzvorwahl",
             [](TForm1& f) {
                 // Takes the rows the main window's table holds at that moment.
                 return std::make_unique<TDlgNetzvorwahl>(
                     fixture::Element<TTarifTabelle>(f, "sgTabelle")->Zeilen(), &f);
             }},
            {"Tarifauswertung",
             [this](TForm1& f) {
                 auto d = std::make_unique<TAuswertungDialog>(
                     TAuswertungsUmgebung{&f.Daten(), Parameter, 5, &Dialoge, &Uhr, {}}, &f);
                 d->Vorbelegen(Laender(), false, 0);
                 return d;
             }},
            {"Kurzinformation Festnetz", [this](TForm1& f) { return Kurzinfo(f, false); }},
            {"Kurzinformation Internet", [this](TForm1& f) { return Kurzinfo(f, true); }},
            {"Anrufprotokoll",
             [this](TForm1& f) {
                 // The log gets its calls before the window is constructed on it, so the list has
                 // something to show.
                 Anrufe.Liste = fixture::MonatMitAnrufen();
                 return std::make_unique<TAnrufprotokollFenster>(Anrufe, f.Telefonbuch(), Dialoge,
                                                                 &f);
             }},
            {"Gespraech beendet",
             [this](TForm1& f) {
                 auto d = std::make_unique<TDlgGespraechBeendet>(
                     QStringLiteral("0010110301234567"), Uhr, &f);
                 // The unique_ptr owns the dialog. With this attribute left on, closing it would
                 // delete it a first time and the pointer would do so again.
                 d->setAttribute(Qt::WA_DeleteOnClose, false);
                 return d;
             }},
            {"Info",
             [this](TForm1& f) {
                 return std::make_unique<TdlgAbout>(&f, f.Daten().Festnetz.GetDatenstand(),
                                                    "https://brisomat.example/", "Hinweis",
                                                    Dialoge);
             }},
        };
    }

    std::unique_ptr<QWidget> Kurzinfo(TForm1& f, bool internet) {
        const TAnbieter& liste = f.Daten().Liste(internet);
        auto* zonen = fixture::Element<QComboBox>(f, "cbxTarif");
        QStringList namen;
        // The last zone of the combo box is left out: of nine entries, 0 to 7 are passed.
        for (int i = 0; i + 1 < zonen->count(); ++i)
            namen << zonen->itemText(i);
        // The provider with the longest name: the dialog shows it in its title and text.
        int laengster = 0;
        // Among names of equal length the first stays.
        for (int i = 0; i < liste.Count(); ++i)
            if (liste.Eintrag(i).Name.size() > liste.Eintrag(laengster).Name.size())
                laengster = i;
        return std::make_unique<TdlgKurzinfo>(&f, liste, laengster, namen, 3, 0, Dialoge);
    }

private slots:
    void initTestCase() {
        // Comes before any window is built, so that texts Qt supplies at construction are measured
        // in German.
        QVERIFY(QtTexteDeutsch(*QCoreApplication::instance()));
        QVERIFY(Ordner.isValid());
        const auto muster = DateiLesen(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat");
        QVERIFY(muster.has_value());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat", *muster));
        // A 1 selects the provider at that position, which gives the table rows to show;
        // Tarifbereich=3 selects the zone with index 3.
        QVERIFY(DateiErsetzen(Programm() + "Kalvino.ini",
                              "[Option]\r\nFestnetz=1111111111111111111111111111111\r\n"
                              "Internet=11111111\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"));
        // One complete record: four lines and the closing "#". The umlaut is a single byte, as in
        // the other data written for these tests, not UTF-8.
        QVERIFY(DateiErsetzen(Programm() + "Kalvino.dat",
                              "Erika\r\nM\xFCller-Schulz\r\n05601\r\n1234 567\r\n#\r\n"));
        Hauptfenster = std::make_unique<TForm1>(
            TProgrammUmgebung{Programm(), Programm() + "Kalvino.ini", &Uhr, &Dialoge});
        // With the timer stopped no tick can change texts during a measurement. The single tick by
        // hand below brings the display up to date, and the parameters are copied after it.
        fixture::Element<QTimer>(*Hauptfenster, "SekTimer")->stop();
        Hauptfenster->SekTimerTimer();
        Parameter = Hauptfenster->Parameterwerte();
        Hauptfenster->show();
        // Sizes and visibility are settled only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(Hauptfenster.get()));
    }

    void everyTextFits_data() {
        QTest::addColumn<int>("index");
        const auto liste = Fensterliste();
        for (int i = 0; i < static_cast<int>(liste.size()); ++i)
            QTest::newRow(liste[static_cast<std::size_t>(i)].Name) << i;
    }

    void everyTextFits() {
        QFETCH(int, index);
        // The list is gone after this statement, but the opened dialog belongs to the pointer. It
        // is null for the main window's row.
        std::unique_ptr<QWidget> dialog =
            Fensterliste()[static_cast<std::size_t>(index)].Oeffnen(*Hauptfenster);
        QWidget* fenster = dialog ? dialog.get() : Hauptfenster.get();
        // show() and not exec(): a modal loop would wait here for a user.
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        TPruefung pruefung;
        pruefung.Fenster(fenster);
        QVERIFY2(pruefung.Fehler.isEmpty(), qPrintable(pruefung.Fehler.join(QLatin1Char('\n'))));
    }

    // The foreign-call list and a phone-book entry of a usual length show in the main
    // window too; longer names show whole in the opened list.
    void mainWindowWithForeignCallAndPhoneBookEntry() {
        // Changes the shared main window. QtTest runs the slots in the order they are declared, so
        // the rows above have been measured by then.
        QTest::mouseClick(fixture::Element<QCheckBox>(*Hauptfenster, "cbAusland"), Qt::LeftButton);
        auto* telefon = fixture::Element<QComboBox>(*Hauptfenster, "cbxTelefon");
        // The one record written in initTestCase() must have been read, or there would be no entry
        // to select.
        QCOMPARE(telefon->count(), 1);
        telefon->setCurrentIndex(0);
        auto* durchwahl = fixture::Element<QLineEdit>(*Hauptfenster, "edDurchwahl");
        durchwahl->setText(QStringLiteral("1234 567"));
        TPruefung pruefung;
        pruefung.Fenster(Hauptfenster.get());
        // The number field shows the whole number, not its end.
        QStyleOptionFrame opt;
        opt.initFrom(durchwahl);
        const QRect feld =
            durchwahl->style()->subElementRect(QStyle::SE_LineEditContents, &opt, durchwahl);
        // A further 4 pixels are taken from the width and none from the height: a contents area
        // 100 wide must hold the number in 96. The finding joins those of the window, so one
        // failure shows them all.
        pruefung.Pruefen(durchwahl->text(), feld.size() - QSize(4, 0), durchwahl, durchwahl->font());
        QVERIFY2(pruefung.Fehler.isEmpty(), qPrintable(pruefung.Fehler.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
