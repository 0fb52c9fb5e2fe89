// The router settings with "Verbindung prüfen" against a fake router on 127.0.0.1: each step
// shown, the phones offered, a failing step naming what to change, and OK handing the values
// back and the typed password to the secret store, never to the settings file.
#include "fixtures/fake_router.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/memory_secrets.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "settings/gui/router_dialog.hpp"

#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;


// Drives a TRouterDialog with simulated keys and mouse clicks while a TFakeRouter answers on a
// local port. Each slot builds its own router, settings file object and dialog, but the folder,
// the scripted dialogs and the in-memory store are members that carry over from slot to slot,
// since no init resets them. The check delivers its steps through the event loop, so the tests
// poll the list before reading it. The first slot follows a successful check to the values handed
// over; the second stops it at a refused request.
class RouterDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    fixture::TSkriptDialoge Dialoge;
    fixture::TSpeicherAblage Ablage;

    std::filesystem::path Pfad() const { return Ordner.path().toStdString(); }

    static QStringList Schritte(QListWidget* liste) {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text();
        return texte;
    }

    // Repeated calls for the same router give the same address, so the tests can call this again
    // to build the store key that belongs to the dialog's user and address.
    TOptionen Optionen(const fixture::TFakeRouter& router) {
        TOptionen o;
        o.Router = "127.0.0.1:" + std::to_string(router.HttpPort());
        o.RouterBenutzer = fixture::RouterBenutzer;
        o.RouterHttps = false;
        return o;
    }

private slots:
    void checksEachStepAndOffersThePhones() {
        fixture::TFakeRouter router(Pfad());
        QVERIFY(router.Laeuft());
        TIniDatei ini(Ordner.filePath(QStringLiteral("Kalvino.ini")).toStdString());
        TRouterKennwort kennwort(Ablage, Dialoge);
        // Declared after the router, the settings file and kennwort, so it is destroyed before the
        // objects it was given.
        TRouterDialog dialog(Optionen(router), ini, Dialoge, &kennwort, nullptr);
        QTest::keyClicks(fixture::Element<QLineEdit>(dialog, "EDRouterKennwort"),
                         QString::fromLatin1(fixture::RouterKennwort));
        QTest::mouseClick(fixture::Element<QPushButton>(dialog, "btnVerbindungPruefen"),
                          Qt::LeftButton);
        auto* liste = fixture::Element<QListWidget>(dialog, "lbPruefung");
        // The steps arrive one by one, so the count is polled while events run; a plain comparison
        // right after the click could see a shorter list.
        QTRY_COMPARE(liste->count(), 5);
        QCOMPARE(Schritte(liste), QStringList({"✓ Router gefunden", "✓ TR-064-Dienst vorhanden",
                                               "✓ Anmeldung angenommen", "✓ Wählhilfe benutzbar",
                                               "✓ Telefone aufgelistet"}));
        auto* telefon = fixture::Element<QComboBox>(dialog, "cbxRouterTelefon");
        QCOMPARE(telefon->count(), 2);
        QCOMPARE(telefon->itemText(1), QStringLiteral("Küche"));
        telefon->setCurrentIndex(1);
        QTest::mouseClick(fixture::Element<QCheckBox>(dialog, "cbAnrufmonitor"), Qt::LeftButton);

        TOptionen o;
        dialog.Uebernehmen(o);
        // The literal is split because "c" is a hex digit and would otherwise be read as part of
        // the \xFC escape. The option holds "ü" as the single byte FC, while the combo box shows
        // Unicode text.
        QCOMPARE(o.RouterTelefon, std::string("K\xFC"
                                              "che"));
        QVERIFY(o.Anrufmonitor);
        QCOMPARE(Ablage.Eintraege[TRouterKennwort::Schluessel(
                     QString::fromLatin1(fixture::RouterBenutzer),
                     QString::fromStdString(Optionen(router).Router))],
                 QString::fromLatin1(fixture::RouterKennwort));
        ini.UpdateFile();
        QVERIFY(!QString::fromStdString(ini.Text()).contains(QStringLiteral("geheim")));
    }

    // The stored password is used when none is typed; a step that fails says what to do.
    void showsTheFailingStep() {
        fixture::TFakeRouter router(Pfad(), {"--fault", "X_AVM-DE_GetPhonePort=401"});
        TIniDatei ini(Ordner.filePath(QStringLiteral("Kalvino.ini")).toStdString());
        TRouterKennwort kennwort(Ablage, Dialoge);
        // Filled before the check starts, under the key made from the same user and address the
        // dialog gets.
        Ablage.Eintraege[TRouterKennwort::Schluessel(
            QString::fromLatin1(fixture::RouterBenutzer),
            QString::fromStdString(Optionen(router).Router))] =
            QString::fromLatin1(fixture::RouterKennwort);
        TRouterDialog dialog(Optionen(router), ini, Dialoge, &kennwort, nullptr);
        QTest::mouseClick(fixture::Element<QPushButton>(dialog, "btnVerbindungPruefen"),
                          Qt::LeftButton);
        auto* liste = fixture::Element<QListWidget>(dialog, "lbPruefung");
        // The refusal ends the check: the third entry is the failed one, and the two steps that
        // follow it in a successful run must not appear.
        QTRY_COMPARE(liste->count(), 3);
        QVERIFY(liste->item(2)->text().startsWith(
            QStringLiteral("✗ Anmeldung angenommen: Der Router verweigert den Zugriff")));
        QVERIFY(liste->item(2)->text().contains(QStringLiteral("Zugriff für Anwendungen")));
        // Finding the stored password must make a prompt unnecessary. Dialoge is shared, so this
        // also covers a slot that ran earlier.
        QVERIFY(Dialoge.Kennwortfragen.isEmpty());
        QVERIFY(fixture::Element<QPushButton>(dialog, "btnVerbindungPruefen")->isEnabled());
    }
};

QTEST_MAIN(RouterDialogTest)
#include "router_dialog_test.moc"
