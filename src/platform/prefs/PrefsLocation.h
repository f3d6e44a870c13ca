#pragma once
#include <string>

namespace cr {

// Where the preference store lives when the command line names no file:
// `$XDG_DATA_HOME/cab-ride/progress.sqlite`, or `$HOME/.local/share/cab-ride/progress.sqlite`
// when XDG_DATA_HOME is unset, empty or not an absolute path. When HOME is unset or empty the
// account's home directory is used. Empty only when no home directory can be found at all.
std::string DefaultPrefsPath();

// Creates the missing parent directories of the store file `storePath` (nothing to do for a bare
// file name). Returns false and sets `*error` to a message naming the directory and the store
// when they cannot be created, e.g. because a regular file stands where a directory should be.
bool CreatePrefsDirectory(const std::string& storePath, std::string* error);

} // namespace cr
