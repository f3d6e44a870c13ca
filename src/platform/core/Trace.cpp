/*
 * Turns an event and its fields into one line of JSON and hands it to the installed sink. Emit
 * returns before any formatting when there is no sink. Format takes the time and frame from Time,
 * then appends the fields in the order given, and TraceValue::ToJson picks the text by the type
 * held.
 */
#include "platform/core/Trace.h"

#include "platform/core/Time.h"

#include <cmath>
#include <cstdio>

namespace cr {
namespace {
// A local static is built on first use, so code that runs during static initialisation can already
// emit or install a sink.
Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}

// Numbers are written with up to six decimals and no trailing zeros, so that 1/60 s steps
// read as 0.016667 and whole values as 212.4 or 3; the C locale keeps the '.'.
std::string FormatNumber(double d) {
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(d)) {
        return "null";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", d);
    std::string text(buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is trimmed to "-0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}
} // namespace

std::string JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and up (UTF-8) would be
            // negative and taken for control characters. They pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string TraceValue::ToJson() const {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FormatNumber(d); }
        std::string operator()(const std::string& s) const { return JsonQuote(s); }
        // Goes in unquoted and unchecked, so the text must be valid JSON by itself or the whole
        // line is not.
        std::string operator()(const Raw& r) const { return r.json; }
    };
    return std::visit(Visitor{}, value);
}

std::string Trace::Format(std::string_view event, const TraceField* fields, std::size_t count) {
    std::string line = "{\"t\":" + FormatNumber(Time::time()) +
                       ",\"f\":" + std::to_string(Time::frameCount()) + ",\"ev\":" + JsonQuote(event);
    // Names are not checked for duplicates; a field called "t", "f" or "ev" would repeat a key
    // written above.
    for (std::size_t i = 0; i < count; ++i) {
        line += ',';
        line += JsonQuote(fields[i].first);
        line += ':';
        line += fields[i].second.ToJson();
    }
    line += '}';
    return line;
}

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!Enabled()) {
        return;
    }
    CurrentSink()(Format(event, fields.begin(), fields.size()));
}

void Trace::Emit(std::string_view event, const std::vector<TraceField>& fields) {
    if (!Enabled()) {
        return;
    }
    CurrentSink()(Format(event, fields.data(), fields.size()));
}

void Trace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool Trace::Enabled() { return static_cast<bool>(CurrentSink()); }

} // namespace cr
