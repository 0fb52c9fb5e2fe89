// Qt's own texts are German whatever the locale: a question's buttons, as the desktop
// dialogs show them, and the edit fields' context menu.
#include "controls/dialogs.hpp"
#include "controls/qt_translations.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

using namespace brisomat;

// The first slot installs the German texts once for the whole run; the others then read them back
// from live Qt widgets, a question box and an edit field's menu. Shortcut markers are stripped
// before comparing, so the tests depend on the words alone.
class QtGermanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Set before the texts are installed, so that German cannot come from the machine's own
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(QtTexteDeutsch(*QCoreApplication::instance()));
    }

    void questionButtonsReadJaAndNein() {
        TDesktopDialoge dialoge;
        QStringList knoepfe;
        // Frage() blocks until the box is answered, so the click is queued beforehand and runs
        // inside the box's own event loop.
        QTimer::singleShot(0, [&knoepfe] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* knopf : box->buttons())
                knoepfe << knopf->text().remove(QLatin1Char('&'));
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QVERIFY(!dialoge.Frage(nullptr, QStringLiteral("Löschen"), QStringLiteral("Eintrag löschen?")));
        // The order of the buttons depends on the platform's style.
        knoepfe.sort();
        QCOMPARE(knoepfe, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    }

    void editMenuIsGerman() {
        QLineEdit feld(QStringLiteral("0561"));
        const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
        QStringList eintraege;
        // The menu text carries its key after a tab; only the part before it is kept.
        for (QAction* aktion : menue->actions())
            eintraege << aktion->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(eintraege.contains(QStringLiteral("Alles auswählen")), qPrintable(eintraege.join(',')));
        QVERIFY2(eintraege.contains(QStringLiteral("Rückgängig")), qPrintable(eintraege.join(',')));
    }
};

QTEST_MAIN(QtGermanTest)
#include "qt_german_test.moc"
