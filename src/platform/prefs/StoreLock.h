#pragma once
#include <memory>
#include <string>

namespace cr {

// The claim of one running copy of the game on a preference store: an exclusive advisory lock
// (flock) on the file `<store>.lock` beside it, held as long as the object lives. The kernel
// drops the lock when the process ends in any way, kill -9 included, so a lock is never left
// stale; the file itself stays (removing it would let two copies lock two different files).
// Programs other than the game (a backup, a database browser) are not kept out: SQLite's own
// locking guards the store against them.
class StoreLock {
public:
    // Claims the store at `storePath` without waiting. Returns null and sets `*error`, naming the
    // store and its lock file, when another copy of the game holds it or the lock file cannot be
    // made or locked. Where the file system cannot lock files at all the store is claimed anyway,
    // with a warning logged with the "prefs" tag.
    static std::unique_ptr<StoreLock> Claim(const std::string& storePath, std::string* error);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_; // the open lock file, or -1 where the file system cannot lock
};

} // namespace cr
