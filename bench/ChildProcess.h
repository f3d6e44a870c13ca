#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cr::bench {

// What a child process's standard error goes to.
enum class ChildErrors { Dropped, Shown };

// Runs `binary` with `args`, `environment` ("NAME=value" entries) added to this process's, its
// standard output on a pipe, handing `onLine` each line (its newline included) with the wall time
// since the spawn, in seconds, as the line arrives; standard error goes to /dev/null or to this
// process's own. The child inherits this process's core pinning. Returns once the child has
// exited: its exit status, or -1 when it could not be started or did not exit normally.
int RunFollowingOutput(const std::string& binary, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment,
                       const std::function<void(const std::string& line, double seconds)>& onLine,
                       ChildErrors errors = ChildErrors::Dropped);

} // namespace cr::bench
