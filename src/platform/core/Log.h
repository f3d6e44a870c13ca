#pragma once
#include <string>
#include <string_view>

namespace cr {

// Debug log of the engine and the game. Every line carries the tag of the subsystem that wrote
// it ("prefs", "scene", "script", ...). Lines go to standard error (unless silenced) and, when
// the run asked for it, into the trace as `log` events.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view tag, std::string_view text);
    static void Warning(std::string_view tag, std::string_view text);
    static void Error(std::string_view tag, std::string_view text);

    // Headless runs keep standard error for problems: info lines are dropped unless verbose.
    static void SetVerbose(bool verbose);
    // Whether log lines are also written to the trace as `log` events (--trace-log).
    static void SetTraceLog(bool enabled);

private:
    static void Write(Level level, std::string_view tag, std::string_view text);
};

} // namespace cr
