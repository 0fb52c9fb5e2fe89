/*
 * Stores calls in one SQLite table behind a Qt connection that the constructor opens and the
 * destructor removes. Opening goes through file checks, the connection and then the schema check,
 * which may create or migrate the table. This settles two separate flags, one for reading and one
 * for writing, and NurLesen supplies the note when writing is refused. Both writing methods pass
 * through Schreiben, which tests the write flag and wraps their statements in a transaction. Texts
 * are Windows-1252 in the program and UTF-8 towards Qt, so they are converted in both directions
 * here.
 */
#include "calllog/net/sqlite_call_log.hpp"

#include "data/codepage.hpp"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace brisomat {
namespace {

constexpr const char* Treiber = "QSQLITE";
// A log another program holds open is waited for this long before it counts as locked.
constexpr const char* Verbindungsoptionen = "QSQLITE_BUSY_TIMEOUT=2000";
constexpr const char* NurLesenOption = "QSQLITE_BUSY_TIMEOUT=2000;QSQLITE_OPEN_READONLY";

// Version 1: the calls as first written.
constexpr const char* TabelleVersion1 = R"(CREATE TABLE anrufe (
    id INTEGER PRIMARY KEY,
    beginn TEXT NOT NULL,
    gewaehlt TEXT NOT NULL,
    netzvorwahl TEXT NOT NULL,
    anbieter TEXT NOT NULL,
    vorwahl TEXT NOT NULL,
    nummer TEXT NOT NULL,
    zone INTEGER,
    land TEXT NOT NULL,
    dauer INTEGER,
    kosten INTEGER,
    traegerkosten INTEGER,
    guenstigste TEXT NOT NULL,
    guenstigste_kosten INTEGER,
    datenstand TEXT NOT NULL,
    quelle TEXT NOT NULL))";

// From version 1 to 2: the outside-line prefix found at the dial string's front, and an
// index for the months.
constexpr const char* Version2[] = {
    "ALTER TABLE anrufe ADD COLUMN amtsholung TEXT NOT NULL DEFAULT ''",
    "CREATE INDEX anrufe_beginn ON anrufe (beginn)",
};

// The order is shared by the INSERT in Eintragen and the numbered values in AnrufAusZeile, so a
// change here must be made in both. The column amtsholung is left out because a version 1 table
// lacks it; the statements append it as the seventeenth value, index 16.
constexpr const char* Spalten =
    "id, beginn, gewaehlt, netzvorwahl, anbieter, vorwahl, nummer, zone, land, dauer, kosten, "
    "traegerkosten, guenstigste, guenstigste_kosten, datenstand, quelle";

std::string Anrufprotokoll(const std::string& pfad) {
    return "Das Anrufprotokoll " + pfad + " ";
}

QString Text(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}
std::string Text(const QVariant& wert) {
    return Utf8ToCp1252(wert.toString().toStdString());
}
std::string Grund(const QSqlError& fehler) {
    return Utf8ToCp1252(fehler.text().toStdString());
}

// An empty optional becomes SQL NULL, which keeps an unknown amount apart from a cost of 0; Betrag
// reverses this on reading.
template <typename T> QVariant Wert(const std::optional<T>& wert) {
    return wert ? QVariant::fromValue(*wert) : QVariant();
}
std::optional<std::int64_t> Betrag(const QVariant& wert) {
    if (wert.isNull())
        return std::nullopt;
    return wert.toLongLong();
}

QSqlDatabase Datenbank(const QString& verbindung) {
    return QSqlDatabase::database(verbindung, false);
}

bool Ausfuehren(QSqlQuery& abfrage, const QString& sql, std::string& fehler) {
    if (abfrage.exec(sql))
        return true;
    fehler = Grund(abfrage.lastError());
    return false;
}

// Runs `schritt` in a transaction: committed when it succeeds, rolled back otherwise.
template <typename F> bool InTransaktion(QSqlDatabase db, std::string& fehler, F schritt) {
    if (!db.transaction()) {
        fehler = Grund(db.lastError());
        return false;
    }
    // The commit runs only after a successful step, and a failed commit is rolled back like a
    // failed step. A message already set by the step is kept; the connection's error is used only
    // while the text is empty.
    if (schritt() && db.commit())
        return true;
    if (fehler.empty())
        fehler = Grund(db.lastError());
    db.rollback();
    return false;
}

TAnruf AnrufAusZeile(const QSqlQuery& q) {
    TAnruf a;
    a.Id = q.value(0).toLongLong();
    IsoZeitLesen(q.value(1).toString().toStdString(), a.Beginn);
    a.Gewaehlt = Text(q.value(2));
    a.Netzvorwahl = Text(q.value(3));
    a.Anbieter = Text(q.value(4));
    a.Vorwahl = Text(q.value(5));
    a.Nummer = Text(q.value(6));
    a.Tarifbereich = q.value(7).isNull() ? -1 : q.value(7).toInt();
    a.Land = Text(q.value(8));
    if (!q.value(9).isNull())
        a.Dauer = q.value(9).toInt();
    a.Kosten = Betrag(q.value(10));
    a.Traegerkosten = Betrag(q.value(11));
    a.Guenstigste = Text(q.value(12));
    a.GuenstigsteKosten = Betrag(q.value(13));
    a.Datenstand = Text(q.value(14));
    a.Quelle = QuelleAusName(q.value(15).toString().toStdString()).value_or(TAnrufQuelle::Manuell);
    a.Amtsholung = Text(q.value(16));
    return a;
}

} // namespace

TSqliteAnrufablage::TSqliteAnrufablage(const std::string& pfad, bool nurLesen) : Pfad(pfad) {
    // Qt replaces a connection when another is added under the same name, so a process-wide
    // counter gives each object its own; the atomic keeps the numbers distinct across threads.
    static std::atomic<int> zaehler{0};
    Verbindung = QStringLiteral("Anrufprotokoll-%1").arg(++zaehler);
    Oeffnen(nurLesen);
}

TSqliteAnrufablage::~TSqliteAnrufablage() {
    // No connection exists when Oeffnen gave up before addDatabase. The handle from Datenbank is a
    // temporary that is gone before removeDatabase runs, as Qt wants no handle left in use then.
    if (QSqlDatabase::contains(Verbindung)) {
        Datenbank(Verbindung).close();
        QSqlDatabase::removeDatabase(Verbindung);
    }
}

// Leaves LesbarFlag alone, so a log can refuse writing and still be read. A later call replaces
// the note of an earlier one.
void TSqliteAnrufablage::NurLesen(const std::string& grund) {
    Schreibbar = false;
    HinweisText = Anrufprotokoll(Pfad) + grund + " Es bleibt in dieser Sitzung unver\xE4ndert.";
}

void TSqliteAnrufablage::Oeffnen(bool nurLesen) {
    struct stat info {};
    // A missing file is no error here: the access checks are skipped and SQLite creates the file
    // on opening, unless it is opened to read only.
    const bool vorhanden = ::stat(Pfad.c_str(), &info) == 0;
    if (vorhanden && !S_ISREG(info.st_mode))
        return NurLesen("ist keine Datei.");
    if (vorhanden && ::access(Pfad.c_str(), R_OK) != 0)
        return NurLesen("kann nicht gelesen werden.");
    const bool schreibgeschuetzt = vorhanden && ::access(Pfad.c_str(), W_OK) != 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(Treiber, Verbindung);
    db.setDatabaseName(QFile::decodeName(QByteArray::fromStdString(Pfad)));
    db.setConnectOptions(schreibgeschuetzt || nurLesen ? NurLesenOption : Verbindungsoptionen);
    // The literal is split after \xF6 because the following f would be read as another hex digit
    // of the escape.
    if (!db.open())
        return NurLesen("kann nicht ge\xF6"
                        "ffnet werden: " +
                        Grund(db.lastError()));
    // Must be set before SchemaPruefen, which reads it to decide on creating and migrating and may
    // clear it through NurLesen.
    Schreibbar = !schreibgeschuetzt && !nurLesen;
    LesbarFlag = SchemaPruefen();
    if (nurLesen)
        return;
    if (schreibgeschuetzt && HinweisText.empty())
        NurLesen("ist schreibgesch\xFCtzt.");
}

// Checks the file and brings its schema to this program's version. False when it is not
// readable as a call log at all.
bool TSqliteAnrufablage::SchemaPruefen() {
    QSqlDatabase db = Datenbank(Verbindung);
    QSqlQuery abfrage(db);
    std::string fehler;
    // SQLite answers a sound file with the single row ok. Other rows come without a query error,
    // so fehler stays empty and the note says damaged; an error text containing "locked" selects
    // the other note.
    if (!Ausfuehren(abfrage, "PRAGMA integrity_check", fehler) || !abfrage.next() ||
        abfrage.value(0).toString() != QLatin1String("ok")) {
        NurLesen(fehler.find("locked") != std::string::npos ? "ist gesperrt."
                                                            : "ist besch\xE4"
                                                              "digt.");
        return false;
    }
    if (!Ausfuehren(abfrage, "PRAGMA user_version", fehler) || !abfrage.next()) {
        NurLesen("kann nicht gelesen werden: " + fehler);
        return false;
    }
    Version = abfrage.value(0).toInt();
    // A new SQLite file has user_version 0, but so does a foreign database that never set it;
    // tables already present tell the two apart, and such a file is left untouched.
    if (Version == 0) {
        if (!db.tables().isEmpty()) {
            NurLesen("ist kein Anrufprotokoll.");
            return false;
        }
        if (!Schreibbar)
            return false;
        // The version number is stored in the database and rolls back with the table. A new file
        // starts at version 1 and then takes the migration below, so the step to version 2 is
        // written just once.
        const bool angelegt = InTransaktion(db, fehler, [&] {
            return Ausfuehren(abfrage, TabelleVersion1, fehler) &&
                   Ausfuehren(abfrage, "PRAGMA user_version = 1", fehler);
        });
        if (!angelegt) {
            NurLesen("kann nicht angelegt werden: " + fehler);
            return false;
        }
        Version = 1;
    }
    if (Version > SchemaVersion) {
        NurLesen("stammt von einer neueren Programmversion.");
        return true;
    }
    if (Version < SchemaVersion && Schreibbar) {
        const bool migriert = InTransaktion(db, fehler, [&] {
            for (const char* schritt : Version2)
                if (!Ausfuehren(abfrage, schritt, fehler))
                    return false;
            return Ausfuehren(
                abfrage, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion), fehler);
        });
        if (!migriert) {
            NurLesen("kann nicht auf den neuen Stand gebracht werden: " + fehler);
            // The rollback leaves the version 1 table and Version at 1, so Anrufe can still read
            // it, with an empty outside-line prefix.
            return true;
        }
        Version = SchemaVersion;
    }
    // SQLite cannot switch to WAL inside a transaction, so this stands after the migration has
    // been committed.
    if (Schreibbar && !Ausfuehren(abfrage, "PRAGMA journal_mode = WAL", fehler))
        NurLesen("kann nicht geschrieben werden: " + fehler);
    return true;
}

std::vector<TAnruf> TSqliteAnrufablage::Anrufe() const {
    std::vector<TAnruf> anrufe;
    if (!LesbarFlag)
        return anrufe;
    // A version 1 file read without migrating has no outside-line prefix.
    const QString amtsholung =
        Version >= SchemaVersion ? QStringLiteral("amtsholung") : QStringLiteral("''");
    QSqlQuery abfrage(Datenbank(Verbindung));
    abfrage.setForwardOnly(true);
    if (!abfrage.exec(QStringLiteral("SELECT %1, %2 FROM anrufe ORDER BY beginn, id")
                          .arg(QLatin1String(Spalten), amtsholung)))
        return anrufe;
    while (abfrage.next())
        anrufe.push_back(AnrufAusZeile(abfrage));
    return anrufe;
}

// Runs `schritt` in a transaction on a writable log; a read-only log answers its note.
bool TSqliteAnrufablage::Schreiben(std::string& fehler,
                                   const std::function<bool(QSqlQuery&)>& schritt) {
    if (!Schreibbar) {
        fehler = HinweisText;
        return false;
    }
    QSqlDatabase db = Datenbank(Verbindung);
    QSqlQuery abfrage(db);
    return InTransaktion(db, fehler, [&] {
        if (schritt(abfrage))
            return true;
        fehler = Grund(abfrage.lastError());
        return false;
    });
}

bool TSqliteAnrufablage::Eintragen(TAnruf& anruf, std::string& fehler) {
    return Schreiben(fehler, [&](QSqlQuery& abfrage) {
        // NULL for id lets SQLite assign the key. The 16 placeholders are the 15 columns after id
        // plus amtsholung, and the values below must be bound in exactly that order.
        abfrage.prepare(QStringLiteral("INSERT INTO anrufe (%1, amtsholung) VALUES (NULL, "
                                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(QLatin1String(Spalten)));
        abfrage.addBindValue(QString::fromStdString(IsoZeitText(anruf.Beginn)));
        for (const std::string* text :
             {&anruf.Gewaehlt, &anruf.Netzvorwahl, &anruf.Anbieter, &anruf.Vorwahl, &anruf.Nummer})
            abfrage.addBindValue(Text(*text));
        abfrage.addBindValue(anruf.Tarifbereich >= 0 ? QVariant(anruf.Tarifbereich) : QVariant());
        abfrage.addBindValue(Text(anruf.Land));
        abfrage.addBindValue(Wert(anruf.Dauer));
        abfrage.addBindValue(Wert(anruf.Kosten));
        abfrage.addBindValue(Wert(anruf.Traegerkosten));
        abfrage.addBindValue(Text(anruf.Guenstigste));
        abfrage.addBindValue(Wert(anruf.GuenstigsteKosten));
        abfrage.addBindValue(Text(anruf.Datenstand));
        abfrage.addBindValue(QString::fromLatin1(QuellenName(anruf.Quelle)));
        abfrage.addBindValue(Text(anruf.Amtsholung));
        if (!abfrage.exec())
            return false;
        anruf.Id = abfrage.lastInsertId().toLongLong();
        return true;
    });
}

// All ids go or none: one failing statement rolls back the earlier deletions. An id without a row
// deletes nothing and is no error, and an empty list leaves the table as it is.
bool TSqliteAnrufablage::Loeschen(const std::vector<std::int64_t>& ids, std::string& fehler) {
    return Schreiben(fehler, [&](QSqlQuery& abfrage) {
        abfrage.prepare(QStringLiteral("DELETE FROM anrufe WHERE id = ?"));
        for (std::int64_t id : ids) {
            abfrage.bindValue(0, QVariant::fromValue(id));
            if (!abfrage.exec())
                return false;
        }
        return true;
    });
}

} // namespace brisomat
