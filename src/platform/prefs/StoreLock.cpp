/*
 * Claims a store by taking a non-blocking flock on a file beside it; the resulting StoreLock owns
 * the descriptor, and its destructor closes it.
 */
#include "platform/prefs/StoreLock.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cr {

std::unique_ptr<StoreLock> StoreLock::Claim(const std::string& storePath, std::string* error) {
    const std::string lockPath = storePath + ".lock";
    // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which would
    // hold the lock after this object is gone. O_NOFOLLOW makes the open fail when the lock path
    // itself is a symbolic link.
    int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        *error = "cannot make the lock file " + lockPath + " of the preference store " + storePath + ": " +
                 std::strerror(errno);
        return nullptr;
    }
    int result = 0;
    // Only a call interrupted by a signal is repeated; a lock held elsewhere ends the loop at once
    // with EWOULDBLOCK.
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return std::unique_ptr<StoreLock>(new StoreLock(descriptor));
    }
    // Saved first because close may overwrite errno, which the branches below test.
    const int failure = errno;
    close(descriptor);
    if (failure == EWOULDBLOCK) {
        *error = "the preference store " + storePath + " is in use by another copy of the game (it holds " + lockPath +
                 "); close that copy first, or give this one its own store with --prefs";
        return nullptr;
    }
    if (failure == ENOLCK || failure == EOPNOTSUPP) {
        Log::Warning("prefs", "the file system of " + lockPath + " cannot lock files (" + std::strerror(failure) +
                                  "); a second copy of the game on this store would not be noticed");
        // The descriptor is already closed, so -1 keeps the destructor from closing that number
        // again.
        return std::unique_ptr<StoreLock>(new StoreLock(-1));
    }
    *error = "cannot lock " + lockPath + " for the preference store " + storePath + ": " + std::strerror(failure);
    return nullptr;
}

StoreLock::~StoreLock() {
    if (descriptor_ >= 0) {
        close(descriptor_); // closing the only descriptor of the open file drops the lock
    }
}

} // namespace cr
