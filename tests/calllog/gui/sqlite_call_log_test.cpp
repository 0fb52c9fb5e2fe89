// The call log's SQLite file: created with its schema, migrated from version 1, read back
// field by field, and never replaced or emptied when it is damaged, write-protected, a
// folder or on a full disk.
#include "calllog/net/sqlite_call_log.hpp"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brisomat;

namespace {

// Builds a call with all optional values set; only the minute varies, which lets the tests tell
// calls apart and predict their order. Id and Tarifbereich keep their defaults, so a test can see
// Eintragen assign the Id and -1 come back for a call without a zone.
TAnruf Beispiel(int minute) {
    TAnruf a;
    a.Beginn = {2026, 12, 16, 10, minute, 5};
    a.Gewaehlt = "0010700436641234";
    a.Amtsholung = "0";
    a.Netzvorwahl = "01070";
    a.Anbieter = "Gamma";
    a.Vorwahl = "0043";
    a.Nummer = "6641234";
    // Texts in TAnruf are Latin-1, where \xD6 is the capital O with umlaut; the schema test checks
    // that the file holds the same letter as proper database text.
    a.Land = "\xD6sterreich";
    a.Dauer = 120;
    a.Kosten = 200000;
    a.Traegerkosten = 180000;
    a.Guenstigste = "Deutsche Telekom (ISDN)";
    a.GuenstigsteKosten = 180000;
    a.Datenstand = "20261201";
    a.Quelle = TAnrufQuelle::Router;
    return a;
}

std::string Bytes(const QString& pfad) {
    std::ostringstream text;
    text << std::ifstream(pfad.toStdString(), std::ios::binary).rdbuf();
    return text.str();
}

// Runs one statement on the file through a connection of its own.
QVariant Abfrage(const QString& pfad, const QString& sql) {
    // Declared outside the inner block so that the value outlives the connection. It stays invalid
    // when the file does not open, the statement fails or no row comes back, as with CREATE TABLE.
    QVariant wert;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test");
        db.setDatabaseName(pfad);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                wert = q.value(0);
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object alive when a connection is removed. The block
    // above ends their lives first, and the name "test" is free for the next call.
    QSqlDatabase::removeDatabase("test");
    return wert;
}

} // namespace

// Works on a real database file in a folder of its own for each test. Abfrage() and Bytes() look
// at that file past the class under test, so a mistake made alike in writing and reading would
// still show. Where a test needs lower rights or a size limit, it forks, because neither could be
// taken back in the test process.
class SqliteCallLogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each row of a data-driven test too. The assignment deletes the previous folder,
    // and Pfad names a file that does not exist yet.
    void init() {
        Ordner = std::make_unique<QTemporaryDir>();
        Pfad = Ordner->filePath("Anrufe.sqlite");
    }

    void createsTheSchemaAndReadsCallsBack() {
        {
            TSqliteAnrufablage ablage(Pfad.toStdString());
            QCOMPARE(ablage.Hinweis(), std::string());
            // The later call is stored first, so the order found further down can come only from
            // the start time and not from the Id.
            TAnruf spaet = Beispiel(30);
            TAnruf frueh = Beispiel(5);
            frueh.Dauer.reset();
            frueh.Kosten.reset();
            frueh.Traegerkosten.reset();
            frueh.GuenstigsteKosten.reset();
            frueh.Land.clear();
            frueh.Tarifbereich = 3;
            frueh.Quelle = TAnrufQuelle::Desktop;
            std::string fehler;
            QVERIFY(ablage.Eintragen(spaet, fehler));
            QVERIFY(ablage.Eintragen(frueh, fehler));
            // Eintragen writes the new Id back into the call it was given, which is why both calls
            // are variables.
            QVERIFY(spaet.Id > 0 && frueh.Id > spaet.Id);
        }
        QCOMPARE(Abfrage(Pfad, "PRAGMA user_version").toInt(), TSqliteAnrufablage::SchemaVersion);
        QCOMPARE(Abfrage(Pfad, "PRAGMA journal_mode").toString(), QString("wal"));
        // Only the later call matches, since the other one's cost is NULL. The text shows the
        // stored form of the time, with a T between date and time.
        QCOMPARE(Abfrage(Pfad, "SELECT beginn || ' ' || land FROM anrufe WHERE kosten = 200000")
                     .toString(),
                 QString("2026-12-16T10:30:05 Österreich"));

        TSqliteAnrufablage wieder(Pfad.toStdString());
        const std::vector<TAnruf> anrufe = wieder.Anrufe();
        QCOMPARE(anrufe.size(), std::size_t{2});
        // Oldest first; every field as stored.
        const TAnruf& a = anrufe[1];
        const TAnruf b = Beispiel(30);
        QCOMPARE(IsoZeitText(a.Beginn), IsoZeitText(b.Beginn));
        QCOMPARE(a.Gewaehlt, b.Gewaehlt);
        QCOMPARE(a.Amtsholung, b.Amtsholung);
        QCOMPARE(a.Netzvorwahl, b.Netzvorwahl);
        QCOMPARE(a.Anbieter, b.Anbieter);
        QCOMPARE(a.Vorwahl, b.Vorwahl);
        QCOMPARE(a.Nummer, b.Nummer);
        QCOMPARE(a.Tarifbereich, -1);
        QCOMPARE(a.Land, b.Land);
        QCOMPARE(a.Dauer, b.Dauer);
        QCOMPARE(a.Kosten, b.Kosten);
        QCOMPARE(a.Traegerkosten, b.Traegerkosten);
        QCOMPARE(a.Guenstigste, b.Guenstigste);
        QCOMPARE(a.GuenstigsteKosten, b.GuenstigsteKosten);
        QCOMPARE(a.Datenstand, b.Datenstand);
        QCOMPARE(a.Quelle, TAnrufQuelle::Router);
        QCOMPARE(anrufe[0].Tarifbereich, 3);
        // An absent value must come back as absent and not as 0, which would read as a call free
        // of charge or without length.
        QVERIFY(!anrufe[0].Dauer && !anrufe[0].Kosten && !anrufe[0].GuenstigsteKosten);
        QCOMPARE(anrufe[0].Quelle, TAnrufQuelle::Desktop);

        std::string fehler;
        QVERIFY(wieder.Loeschen({anrufe[0].Id}, fehler));
        QCOMPARE(wieder.Anrufe().size(), std::size_t{1});
    }

    void migratesAVersionOneFile() {
        // The version 1 table has no column for the outside line; migration has to add it and keep
        // the rows.
        Abfrage(Pfad, "CREATE TABLE anrufe (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, "
                      "gewaehlt TEXT NOT NULL, netzvorwahl TEXT NOT NULL, anbieter TEXT NOT NULL, "
                      "vorwahl TEXT NOT NULL, nummer TEXT NOT NULL, zone INTEGER, land TEXT NOT "
                      "NULL, dauer INTEGER, kosten INTEGER, traegerkosten INTEGER, guenstigste "
                      "TEXT NOT NULL, guenstigste_kosten INTEGER, datenstand TEXT NOT NULL, "
                      "quelle TEXT NOT NULL)");
        Abfrage(Pfad, "INSERT INTO anrufe VALUES (7, '2026-11-02T08:00:00', '030123', '01033', "
                      "'Telekom', '', '030123', 3, '', 60, 60000, 60000, 'Beta', 10000, "
                      "'20261101', 'monitor')");
        // A new SQLite file has user_version 0, so the version has to be set by hand. It is a call
        // of its own because Abfrage() runs a single statement.
        Abfrage(Pfad, "PRAGMA user_version = 1");
        TSqliteAnrufablage ablage(Pfad.toStdString());
        QCOMPARE(ablage.Hinweis(), std::string());
        std::vector<TAnruf> anrufe = ablage.Anrufe();
        QCOMPARE(anrufe.size(), std::size_t{1});
        QCOMPARE(anrufe[0].Id, std::int64_t{7});
        QCOMPARE(anrufe[0].Quelle, TAnrufQuelle::Monitor);
        // A call from before the migration has no known outside line and reads as empty, while the
        // new one below keeps its "0".
        QCOMPARE(anrufe[0].Amtsholung, std::string());
        TAnruf neu = Beispiel(0);
        std::string fehler;
        QVERIFY(ablage.Eintragen(neu, fehler));
        // The new call of December starts after the migrated one of 2 November, so it is the last
        // in the list.
        QCOMPARE(ablage.Anrufe().back().Amtsholung, std::string("0"));
        QCOMPARE(Abfrage(Pfad, "PRAGMA user_version").toInt(), TSqliteAnrufablage::SchemaVersion);
    }

    // Each file the log cannot write stays as it was; the note names it; nothing is stored.
    void unusableFilesAreNeverReplaced_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        // The number of calls that must still be readable: a newer or write-protected log shows
        // its one call, the other kinds show none.
        QTest::addColumn<int>("lesbar");
        QTest::newRow("damaged") << "damaged"
                                 << "besch\u00E4digt" << 0;
        QTest::newRow("not a database") << "text"
                                        << "besch\u00E4digt" << 0;
        QTest::newRow("another program's") << "foreign"
                                           << "kein Anrufprotokoll" << 0;
        QTest::newRow("newer version") << "newer"
                                       << "neueren Programmversion" << 1;
        QTest::newRow("write-protected") << "readonly"
                                         << "schreibgesch\u00FCtzt" << 1;
        QTest::newRow("folder") << "folder"
                                << "keine Datei" << 0;
    }
    void unusableFilesAreNeverReplaced() {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        QFETCH(int, lesbar);
        Vorbereiten(art);
        // Taken after the preparation and before the log is opened, so any byte changed by
        // opening, storing or deleting shows in the comparison at the end.
        const std::string vorher = Bytes(Pfad);
        // Root writes any file: a write-protected one is tried as an ordinary user.
        if (art == "readonly" && ::geteuid() == 0) {
            // The folder stays the user's: readers of a WAL log need its -shm file beside it.
            QVERIFY(::chmod(Ordner->path().toLocal8Bit().constData(), 0777) == 0);
            // Giving up root cannot be undone, so it happens in a child and the remaining tests
            // keep their rights.
            const pid_t kind = ::fork();
            QVERIFY(kind >= 0);
            if (kind == 0) {
                // The group has to change first: once the user is no longer root, setgid would be
                // refused.
                const bool benutzer = ::setgid(65534) == 0 && ::setuid(65534) == 0;
                const QString fehler = benutzer ? Pruefen(grund, lesbar) : "no user";
                // The child cannot report through Qt Test, so it prints the reason and passes only
                // an exit code. It leaves with _exit, so it neither goes on with the parent's
                // tests nor runs its exit handlers.
                std::fputs(qPrintable(fehler), stderr);
                ::_exit(fehler.isEmpty() ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(kind, &status, 0), kind);
            // Separates a child that ended by itself from one killed by a signal, whose exit code
            // would mean nothing.
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        } else {
            const QString fehler = Pruefen(grund, lesbar);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        QCOMPARE(Bytes(Pfad), vorher);
        // A reader may leave the journal behind, but nothing in it.
        QCOMPARE(QFileInfo(Pfad + "-wal").size(), 0);
    }

    // A child process whose files may not grow past a small size fills the log until a write
    // fails: the failure is reported, and every call stored before it is still there.
    void aFullDiskLosesNoStoredCall() {
        {
            // These calls are stored before the limit exists. The block closes the connection
            // before the fork, since an SQLite connection must not be carried into a child
            // process.
            TSqliteAnrufablage ablage(Pfad.toStdString());
            for (int i = 0; i < 3; ++i) {
                TAnruf a = Beispiel(i);
                std::string fehler;
                QVERIFY(ablage.Eintragen(a, fehler));
            }
        }
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            // By default this signal ends a process that writes past its limit. Ignored, it lets
            // the write fail with an error, which is what a full disk looks like to the log.
            std::signal(SIGXFSZ, SIG_IGN);
            // 64 KiB for the soft and the hard limit; it holds for each file the child writes.
            const rlimit grenze{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &grenze);
            TSqliteAnrufablage ablage(Pfad.toStdString());
            TAnruf gross = Beispiel(9);
            // With 2000 bytes in one field, about 33 calls exceed 65536 bytes, so 1000 attempts
            // are far more than the file can take.
            gross.Guenstigste = std::string(2000, 'x');
            std::string fehler;
            // The exit code tells the outcomes apart: 0 for a failure with a reason, 3 for a
            // failure without text, 2 when no write failed at all.
            for (int i = 0; i < 1000; ++i)
                if (!ablage.Eintragen(gross, fehler))
                    ::_exit(fehler.empty() ? 3 : 0);
            ::_exit(2);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        TSqliteAnrufablage ablage(Pfad.toStdString());
        QCOMPARE(ablage.Hinweis(), std::string());
        const std::vector<TAnruf> anrufe = ablage.Anrufe();
        // The child may have stored some calls before its failure, so more than three are fine.
        // Its calls are at minute 9 and sort behind minutes 0 to 2.
        QVERIFY(anrufe.size() >= 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(anrufe[std::size_t(i)].Beginn.Minute, i);
        TAnruf noch = Beispiel(59);
        std::string fehler;
        QVERIFY(ablage.Eintragen(noch, fehler));
    }

private:
    // What is wrong with the log opened on the prepared file; empty when it behaves.
    QString Pruefen(const QString& grund, int lesbar) {
        // Returns text instead of using QVERIFY because it also runs in the forked child, where
        // only the exit code and stderr reach the parent.
        TSqliteAnrufablage ablage(Pfad.toStdString());
        const QString hinweis = QString::fromLatin1(ablage.Hinweis().c_str());
        if (!hinweis.contains(Pfad) || !hinweis.contains(grund))
            return "note: " + hinweis;
        if (ablage.Anrufe().size() != std::size_t(lesbar))
            return QStringLiteral("%1 calls read").arg(ablage.Anrufe().size());
        TAnruf anruf = Beispiel(1);
        std::string fehler;
        // The refusal must give the same reason as the note, so the user reads one explanation in
        // both places.
        if (ablage.Eintragen(anruf, fehler) || fehler != ablage.Hinweis())
            return "stored, or another reason: " + QString::fromLatin1(fehler.c_str());
        if (ablage.Loeschen({1}, fehler))
            return QStringLiteral("deleted");
        return {};
    }

    void Vorbereiten(const QString& art) {
        if (art == "folder") {
            // Puts a folder where the log file is expected.
            QVERIFY(QDir().mkpath(Pfad));
            return;
        }
        if (art == "text") {
            std::ofstream(Pfad.toStdString()) << "Anrufe, handgeschrieben\n";
            return;
        }
        if (art == "foreign") {
            Abfrage(Pfad, "CREATE TABLE kunden (name TEXT)");
            return;
        }
        {
            // The remaining kinds start from a genuine log with one call. Closing it at the end of
            // the block brings the data from the journal into the main file, which the steps below
            // alter.
            TSqliteAnrufablage ablage(Pfad.toStdString());
            TAnruf a = Beispiel(0);
            std::string fehler;
            QVERIFY(ablage.Eintragen(a, fehler));
        }
        // The 3 has to stay above SchemaVersion; once the schema reaches it, this row no longer
        // stands for a newer file.
        if (art == "newer")
            Abfrage(Pfad, "PRAGMA user_version = 3");
        if (art == "readonly")
            QVERIFY(::chmod(Pfad.toLocal8Bit().constData(), 0444) == 0);
        if (art == "damaged") {
            // The table's first page (the file's second) becomes garbage.
            std::fstream datei(Pfad.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
            // Pages are 4096 bytes here, so bytes 0 to 4095 with the file header and the schema
            // stay intact: the file still looks like a database and the damage lies in the table's
            // data.
            datei.seekp(4096);
            datei << std::string(64, '\xFF');
        }
    }

    std::unique_ptr<QTemporaryDir> Ordner;
    QString Pfad;
};

// No window is needed, but Qt loads its SQL driver as a plugin and wants an application object for
// that.
QTEST_GUILESS_MAIN(SqliteCallLogTest)
#include "sqlite_call_log_test.moc"
