/*
 * Builds one line from tag, level and text and offers it to two outputs, standard error and the
 * trace, each with its own condition; the switches are shared by the whole process.
 */
#include "platform/core/Log.h"

#include "platform/core/Trace.h"

#include <cstdio>

namespace cr {
namespace {
struct LogSettings {
    bool verbose = false;
    bool traceLog = false;
};
// Built on first use, so logging works even during static initialization.
LogSettings& Settings() {
    static LogSettings settings;
    return settings;
}
} // namespace

void Log::Info(std::string_view tag, std::string_view text) { Write(Level::Info, tag, text); }
void Log::Warning(std::string_view tag, std::string_view text) { Write(Level::Warning, tag, text); }
void Log::Error(std::string_view tag, std::string_view text) { Write(Level::Error, tag, text); }
void Log::SetVerbose(bool verbose) { Settings().verbose = verbose; }
void Log::SetTraceLog(bool enabled) { Settings().traceLog = enabled; }

void Log::Write(Level level, std::string_view tag, std::string_view text) {
    const char* label = level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
    std::string line = "[";
    line.append(tag).append("] ").append(label).append(": ").append(text);
    // Only info lines can be silenced here; the trace below gets them even when not verbose.
    if (level != Level::Info || Settings().verbose) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (Settings().traceLog) {
        Trace::Emit("log", {{"text", line}});
    }
}

} // namespace cr
