/*
 * Turns script text into a list of steps and defines the steps of most core commands. ParseScript
 * splits a line into words, looks the first one up in a shared table of parsers and hands the rest
 * to the parser found, so bad arguments are reported with their line before any step runs. The
 * table must therefore be filled, by RegisterCoreCommands and the other registrations, before a
 * script is parsed. Steps that wait keep their own start state and are called again until they
 * return true; the others finish in a single call.
 */
#include "platform/app/Script.h"

#include "platform/app/AutomationProbes.h"
#include "platform/app/ScriptCondition.h"
#include "platform/app/TapObjectStep.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/prefs/Preferences.h"

#include <limits>
#include <map>

namespace cr {
namespace {

// The map is created on the first call, so it exists before any registration reaches it. The
// transparent std::less<> lets Find search with a string_view without building a string.
std::map<std::string, ScriptCommandParser, std::less<>>& Parsers() {
    static std::map<std::string, ScriptCommandParser, std::less<>> parsers;
    return parsers;
}

// Commands the automation contract names whose systems are not part of this build yet.
bool IsContractCommandNotYetBuilt(std::string_view name) {
    // Affects only the wording of the error; the command is refused either way. ParseScript asks
    // after its lookup has failed, so a registered parser of the same name wins.
    for (std::string_view known : {"autopilot", "screenshot"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// Lets S seconds of unscaled time pass, frame by frame.
class WaitStep : public ScriptStep {
public:
    explicit WaitStep(double seconds) : seconds_(seconds) {}
    bool Run(ScriptContext&) override {
        // The clock starts at the first Run because all steps are built before any of them runs.
        // `wait 2` first run at 10.0 ends at 12.0, and `wait 0` ends in its first call.
        if (!started_) {
            started_ = true;
            until_ = Time::unscaledTime() + seconds_;
        }
        // The small margin keeps rounding in the clock from costing an extra frame: 11.9999999995
        // already counts as 12.
        return Time::unscaledTime() + 1e-9 >= until_;
    }

private:
    double seconds_;
    double until_ = 0;
    bool started_ = false;
};

// Runs frames until the condition holds; fails the run after the timeout (unscaled seconds).
class WaitUntilStep : public ScriptStep {
public:
    WaitUntilStep(ScriptCondition condition, double timeout) : condition_(std::move(condition)), timeout_(timeout) {}
    bool Run(ScriptContext& context) override {
        if (!started_) {
            started_ = true;
            deadline_ = Time::unscaledTime() + timeout_;
        }
        // Tested before the deadline, so a condition that comes true in the very frame of the
        // timeout still passes, and `timeout 0` gives it exactly one try.
        if (condition_.Holds()) {
            return true;
        }
        if (Time::unscaledTime() + 1e-9 >= deadline_) {
            context.Fail(where + ": wait-until " + condition_.text() + " timed out after " + FormatSeconds() + " s (" +
                         condition_.Actual() + ")");
            // The failure is kept in the context; returning true ends the step so that it does not
            // go on waiting.
            return true;
        }
        return false;
    }

private:
    // std::to_string writes six decimals, so 2.5 becomes "2.500000" and is cut to "2.5". For 60
    // the zeros go first, leaving "60.", and then the point. The point is what stops the cut from
    // eating the zero of 60 itself.
    std::string FormatSeconds() const {
        std::string text = std::to_string(timeout_);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
    ScriptCondition condition_;
    double timeout_;
    double deadline_ = 0;
    bool started_ = false;
};

// Tests once, in the frame it is reached, and ends whether or not the condition held. Use
// wait-until for something that needs time to come true.
class ExpectStep : public ScriptStep {
public:
    explicit ExpectStep(ScriptCondition condition) : condition_(std::move(condition)) {}
    bool Run(ScriptContext& context) override {
        if (!condition_.Holds()) {
            context.Fail(where + ": expect " + condition_.text() + " failed (" + condition_.Actual() + ")");
        }
        return true;
    }

private:
    ScriptCondition condition_;
};

// The action must own copies of what it uses: the argument list given to a parser is gone by the
// time the step runs.
class ActionStep : public ScriptStep {
public:
    explicit ActionStep(std::function<void()> action) : action_(std::move(action)) {}
    bool Run(ScriptContext&) override {
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

std::string PrefsAsJson() {
    std::string json = "{";
    bool first = true;
    for (const auto& [key, value] : Preferences::Store().All()) {
        if (!first) {
            json += ',';
        }
        first = false;
        json += JsonQuote(key) + ':';
        // Any value that is not an int32 is read as a string, so a third type in the store would
        // make std::get throw here.
        json += std::holds_alternative<std::int32_t>(value) ? std::to_string(std::get<std::int32_t>(value))
                                                            : JsonQuote(std::get<std::string>(value));
    }
    return json + "}";
}

// Keeps the fields in the order given and does not merge repeated names. Each value writes its own
// JSON, and an empty list gives "{}".
std::string FieldsAsJson(const std::vector<TraceField>& fields) {
    std::string json = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            json += ',';
        }
        json += JsonQuote(fields[i].first) + ':' + fields[i].second.ToJson();
    }
    return json + "}";
}

std::unique_ptr<ScriptStep> ParseWait(const std::vector<std::string>& args, std::string& error) {
    std::optional<double> seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    // A NaN would slip through the `< 0` test; ParseNumber has already refused it, along with
    // infinities.
    if (!seconds || *seconds < 0) {
        error = "wait needs one number of seconds, 0 or more";
        return nullptr;
    }
    return std::make_unique<WaitStep>(*seconds);
}

std::unique_ptr<ScriptStep> ParseWaitUntil(const std::vector<std::string>& args, std::string& error) {
    double timeout = 60;
    // The condition has to arrive as one word, so a value with blanks needs quotes. Without the
    // two extra words the limit stays at 60 seconds.
    if (args.size() == 3 && args[1] == "timeout") {
        std::optional<double> seconds = ParseNumber(args[2]);
        if (!seconds || *seconds < 0) {
            error = "wait-until: \"" + args[2] + "\" is not a number of seconds";
            return nullptr;
        }
        timeout = *seconds;
    } else if (args.size() != 1) {
        error = "wait-until needs a condition, optionally followed by \"timeout S\"";
        return nullptr;
    }
    std::optional<ScriptCondition> condition = ScriptCondition::Parse(args[0], error);
    if (!condition) {
        // ScriptCondition::Parse has already put the reason in `error`.
        return nullptr;
    }
    return std::make_unique<WaitUntilStep>(std::move(*condition), timeout);
}

std::unique_ptr<ScriptStep> ParseExpect(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "expect needs exactly one condition (quote values that contain spaces)";
        return nullptr;
    }
    std::optional<ScriptCondition> condition = ScriptCondition::Parse(args[0], error);
    if (!condition) {
        return nullptr;
    }
    return std::make_unique<ExpectStep>(std::move(*condition));
}

std::unique_ptr<ScriptStep> ParseSetPref(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 3 || (args[1] != "int" && args[1] != "string")) {
        error = "set-pref needs KEY int VALUE or KEY string VALUE";
        return nullptr;
    }
    std::string key = args[0];
    if (args[1] == "string") {
        std::string value = args[2];
        return std::make_unique<ActionStep>([key, value] { Preferences::Store().SetString(key, value); });
    }
    std::optional<long long> value = ParseInteger(args[2]);
    // The range is checked before the narrowing cast below, so 2147483648 is refused and not
    // stored as another number.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
        error = "set-pref: \"" + args[2] + "\" is not a 32-bit whole number";
        return nullptr;
    }
    auto number = static_cast<std::int32_t>(*value);
    return std::make_unique<ActionStep>([key, number] { Preferences::Store().SetInt(key, number); });
}

std::unique_ptr<ScriptStep> ParseDump(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1 && args[0] == "prefs") {
        // The values are collected when the step runs, so the dump shows the effect of `set-pref`
        // lines before it.
        return std::make_unique<ActionStep>(
            [] { Trace::Emit("prefs", {{"values", TraceValue::Raw{PrefsAsJson()}}}); });
    }
    if (args.size() == 1 && args[0] == "state") {
        return std::make_unique<ActionStep>(
            [] { Trace::Emit("state-dump", {{"values", TraceValue::Raw{FieldsAsJson(AutomationProbes::StateDump())}}}); });
    }
    // Resident memory now and at its peak in kilobytes, and the heap in use in bytes (each null
    // where the system does not tell).
    if (args.size() == 1 && args[0] == "memory") {
        return std::make_unique<ActionStep>([] {
            auto figure = [](std::optional<std::int64_t> value) {
                return value ? TraceValue(*value) : TraceValue(nullptr);
            };
            Trace::Emit("memory", {{"rss_kb", figure(ProcessMemory::ResidentKilobytes())},
                                   {"peak_kb", figure(ProcessMemory::PeakResidentKilobytes())},
                                   {"heap_bytes", figure(ProcessMemory::HeapBytesInUse())}});
        });
    }
    error = "dump needs \"prefs\", \"state\" or \"memory\"";
    return nullptr;
}

std::unique_ptr<ScriptStep> ParseLoad(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "load needs one scene name";
        return nullptr;
    }
    // The scene is looked up while parsing, so scenes have to be registered before the script is
    // read. A misspelled name is then reported before anything runs.
    if (!SceneRegistry::Find(args[0])) {
        error = "load: unknown scene \"" + args[0] + "\"";
        return nullptr;
    }
    std::string name = args[0];
    return std::make_unique<ActionStep>([name] { SceneManager::LoadScene(name); });
}

} // namespace

// Registering a name again replaces its earlier parser.
void ScriptCommands::Register(std::string name, ScriptCommandParser parser) { Parsers()[std::move(name)] = std::move(parser); }

// The pointer stays valid while other commands are added, because a std::map does not move its
// elements.
const ScriptCommandParser* ScriptCommands::Find(std::string_view name) {
    auto it = Parsers().find(name);
    return it == Parsers().end() ? nullptr : &it->second;
}

void ScriptCommands::RegisterCoreCommands() {
    Register("wait", ParseWait);
    Register("wait-until", ParseWaitUntil);
    Register("expect", ParseExpect);
    Register("set-pref", ParseSetPref);
    Register("dump", ParseDump);
    Register("load", ParseLoad);
    Register("tap-object", TapObjectStep::Parse);
}

// Quotes may open and close inside a word: `a "b c"d # x` gives the words `a` and `b cd`. There is
// no escape character, so a word cannot contain a double quote.
std::vector<std::string> SplitScriptLine(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    for (char c : line) {
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else {
                word.push_back(c);
            }
            continue;
        }
        // Ends the line even in the middle of a word: `a#b` gives only `a`.
        if (c == '#') {
            break;
        }
        // The carriage return counts as a blank, so files with CRLF line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // word is collected.
                word.clear();
                inWord = false;
            }
            continue;
        }
        // Set before the quote is looked at, so `""` gives an empty word and not none. This is how
        // `set-pref KEY string ""` gets its value.
        inWord = true;
        if (c == '"') {
            inQuotes = true;
        } else {
            word.push_back(c);
        }
    }
    if (inQuotes) {
        error = "a double quote is not closed";
        return {};
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

Script ParseScript(std::string_view source, const std::string& fileName, std::vector<std::string>& errors) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    // After the last line `start` becomes size + 1, which ends the loop. With `<=`, text that ends
    // in a newline gives one more, empty line, which is skipped below.
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            end = source.size();
        }
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string where = fileName + ":" + std::to_string(lineNumber);
        // A fresh message for each line, so an error in one does not make the next look wrong.
        // Parsing goes on after a bad line to report all problems together.
        std::string error;
        std::vector<std::string> words = SplitScriptLine(line, error);
        if (!error.empty()) {
            errors.push_back(where + ": " + error);
            continue;
        }
        if (words.empty()) {
            continue;
        }
        std::string command = words.front();
        words.erase(words.begin());
        const ScriptCommandParser* parser = ScriptCommands::Find(command);
        if (!parser) {
            errors.push_back(where + ": " +
                             (IsContractCommandNotYetBuilt(command)
                                  ? "command \"" + command + "\" is not available in this build yet"
                                  : "unknown command \"" + command + "\""));
            continue;
        }
        std::unique_ptr<ScriptStep> step = (*parser)(words, error);
        if (!step) {
            errors.push_back(where + ": " + (error.empty() ? "bad arguments to " + command : error));
            continue;
        }
        // Parsers are not told the line they work on. The step gets its place here, before it can
        // run, because failure messages begin with it.
        step->where = where;
        step->text = std::string(line);
        script.steps.push_back(std::move(step));
    }
    return script;
}

} // namespace cr
