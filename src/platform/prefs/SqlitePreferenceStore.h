#pragma once
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreLock.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace cr {

// Deleters of the RAII owners of SQLite handles (defined beside the store, which alone speaks
// to SQLite).
struct SqliteDatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

// The preference store of an installation: one SQLite file holding one table of key → value,
// the value an INTEGER or TEXT. Every value is loaded when the store opens; each write is one
// statement committed in its own transaction in the WAL journal with synchronous=FULL (writes
// that waited are retried together in one transaction), so a write that returned true survives
// the process being killed and the machine losing power. A write waits at most the lock wait
// for another program's lock on the file.
//
// One copy of the game at a time uses a store: it holds the StoreLock on `<path>.lock` while the
// store is open, and a second copy is refused at Open.
//
// A file at the path that is not a store (not a database, damaged, or a database of something
// else) is kept, not written to: it is renamed aside to `<path>.corrupt-YYYYMMDD-HHMMSS` (UTC, then
// -1, -2 … when taken) together with its -wal, -shm and -journal files, the move is logged once
// with the "prefs" tag, and a fresh store is started at the path.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens the store at `path`, creating its parent directories and the file when missing.
    // Returns null and sets `*error` (when given) to a message naming the path when the directory
    // cannot be created, another copy of the game holds the store, the file cannot be opened, or
    // a damaged file cannot be moved aside.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* error);

    // The file this store reads and writes.
    const std::string& path() const { return path_; }

    void SetLockWait(int milliseconds) override;

protected:
    bool Persist(const ValueMap& writes, std::string* reason) override;

private:
    using DatabaseHandle = std::unique_ptr<sqlite3, SqliteDatabaseCloser>;
    using StatementHandle = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

    SqlitePreferenceStore(std::string path, std::unique_ptr<StoreLock> lock, DatabaseHandle db, StatementHandle write);

    // Binds and runs the write statement for one key; returns SQLite's result.
    int WriteOne(const std::string& key, const Value& value);

    std::string path_;
    // Released after the database is closed (members go in reverse order).
    std::unique_ptr<StoreLock> lock_;
    // Declared before the statement so that the statement is finalized first.
    DatabaseHandle db_;
    // INSERT OR REPLACE of one key and value, prepared once and reused by every write.
    StatementHandle write_;
};

} // namespace cr
