#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cr {

// One value of a trace field. `Raw` is JSON text written as it stands (objects, arrays).
struct TraceValue {
    struct Raw {
        std::string json;
    };
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Raw> value;

    TraceValue() : value(nullptr) {}
    TraceValue(std::nullptr_t) : value(nullptr) {}
    TraceValue(bool b) : value(b) {}
    TraceValue(int i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(std::int64_t i) : value(i) {}
    TraceValue(float f) : value(static_cast<double>(f)) {}
    TraceValue(double d) : value(d) {}
    TraceValue(const char* s) : value(std::string(s)) {}
    TraceValue(std::string s) : value(std::move(s)) {}
    TraceValue(std::string_view s) : value(std::string(s)) {}
    TraceValue(Raw r) : value(std::move(r)) {}

    // This value as JSON text.
    std::string ToJson() const;
};

using TraceField = std::pair<std::string, TraceValue>;

// The run's event trace: one JSON object per line with `t` (scaled game seconds since the
// process started), `f` (frame number) and `ev`, then the event's own fields.
// Events go to every installed sink; with none installed, Emit costs one branch.
class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Emit(std::string_view event, std::initializer_list<TraceField> fields);
    static void Emit(std::string_view event, const std::vector<TraceField>& fields);

    // Installs the sink that receives each finished line (the app's trace file). Replaces any
    // earlier sink; an empty function removes it.
    static void SetSink(Sink sink);
    static bool Enabled();

    // Formats one event line as it would be written (used by Emit and by tests).
    static std::string Format(std::string_view event, const TraceField* fields, std::size_t count);
};

// JSON string literal for text, with quotes and escapes.
std::string JsonQuote(std::string_view text);

} // namespace cr
