// The call log in an SQLite file ("Anrufe.sqlite"), through Qt SQL. One table of calls;
// the schema's version in PRAGMA user_version, older versions migrated step by step; a WAL
// journal; every write in a transaction. A file that cannot be opened for writing (locked,
// damaged, unreadable, write-protected, a folder, a newer program's) is never replaced or
// emptied: the log is read-only for the run (readable where the file allows it), with a
// note naming the file.
#pragma once

#include "calllog/call_log.hpp"

#include <QSqlQuery>
#include <QString>

#include <functional>

namespace brisomat {

class TSqliteAnrufablage final : public IAnrufablage {
public:
    // The schema this program writes.
    static constexpr int SchemaVersion = 2;

    // `pfad` in the file system's bytes; a missing file is created with the schema. Opened
    // to read only, the file is neither created nor migrated nor written.
    explicit TSqliteAnrufablage(const std::string& pfad, bool nurLesen = false);
    ~TSqliteAnrufablage() override;
    TSqliteAnrufablage(const TSqliteAnrufablage&) = delete;
    TSqliteAnrufablage& operator=(const TSqliteAnrufablage&) = delete;

    std::string Hinweis() const override { return HinweisText; }
    // The calls can be read (a write-protected or newer log can, a damaged one cannot).
    bool Lesbar() const { return LesbarFlag; }
    std::vector<TAnruf> Anrufe() const override;
    bool Eintragen(TAnruf& anruf, std::string& fehler) override;
    bool Loeschen(const std::vector<std::int64_t>& ids, std::string& fehler) override;

private:
    void Oeffnen(bool nurLesen);
    bool SchemaPruefen();
    void NurLesen(const std::string& grund);
    bool Schreiben(std::string& fehler, const std::function<bool(QSqlQuery&)>& schritt);

    std::string Pfad;
    QString Verbindung;
    int Version = 0;
    bool LesbarFlag = false;
    bool Schreibbar = false;
    std::string HinweisText;
};

} // namespace brisomat
