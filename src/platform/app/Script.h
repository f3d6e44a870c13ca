#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// What a running script step can do besides waiting: fail the run (exit status 1).
class ScriptContext {
public:
    void Fail(std::string message) {
        if (!failure_) {
            failure_ = std::move(message);
        }
    }
    bool failed() const { return failure_.has_value(); }
    const std::string& failure() const { return *failure_; }

private:
    std::optional<std::string> failure_;
};

// One command of a script. Run is called once per frame, in the input phase, until it returns
// true; instant commands return true at once and the next one runs in the same frame.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual bool Run(ScriptContext& context) = 0;

    std::string where; // "FILE:LINE", for messages
    std::string text;  // the line as written
};

// Turns a command's arguments into a step, or says what is wrong with them.
using ScriptCommandParser =
    std::function<std::unique_ptr<ScriptStep>(const std::vector<std::string>& arguments, std::string& error)>;

// The commands scripts may use, by name. The engine registers the core ones; input, the built-in
// driver and rendering add theirs.
class ScriptCommands {
public:
    static void Register(std::string name, ScriptCommandParser parser);
    static const ScriptCommandParser* Find(std::string_view name);
    // wait, wait-until, expect, set-pref, dump, load.
    static void RegisterCoreCommands();
};

// A parsed script: every line checked before anything runs.
struct Script {
    std::vector<std::unique_ptr<ScriptStep>> steps;
};

// Splits one line into words: blanks separate, double quotes group (and are dropped), `#` outside
// quotes starts a comment. Sets `error` for an unterminated quote.
std::vector<std::string> SplitScriptLine(std::string_view line, std::string& error);

// Parses a whole script. Every problem is reported as "FILE:LINE: what is wrong" in `errors`;
// the script is usable only when `errors` is empty.
Script ParseScript(std::string_view source, const std::string& fileName, std::vector<std::string>& errors);

} // namespace cr
