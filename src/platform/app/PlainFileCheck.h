#pragma once
#include <string>

namespace cr {

// Whether `path` may be read (and written back) as the run's script, settings or preference
// store: a regular file, or none yet. A directory, a device (/dev/null would swallow every
// write and /dev/zero never ends), a socket and, unless `pipesAllowed` (a script or settings file
// may come from a shell's `<(…)`), a pipe are refused. Returns "" when the path will do, or why
// it will not ("is a directory", …). Symbolic links count as what they point to.
std::string PlainFileProblem(const std::string& path, bool pipesAllowed);

} // namespace cr
