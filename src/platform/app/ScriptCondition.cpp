/*
 * Parses conditions such as NAME=VALUE or KIND:ARGUMENT and tests them against values read through
 * AutomationProbes. Parse chooses the kind from the form of the text and from which group of
 * probes knows the name, and refuses names that none of them knows. The condition keeps the name
 * and the expected value but no pointer to the probe, so Holds and Actual look it up and read it
 * afresh on each call. Probes must therefore be registered before parsing. The strict number
 * readers here also serve the command parsers.
 */
#include "platform/app/ScriptCondition.h"

#include "platform/app/AutomationProbes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace cr {
namespace {

// Conditions the automation contract names whose systems are not part of this build yet.
bool IsContractConditionNotYetBuilt(std::string_view key) {
    // Parse asks this only after its probe lookups have failed, so a probe registered as `state`
    // or `level` takes precedence.
    for (std::string_view known : {"menu", "popup", "prompt", "camera", "zone", "state", "level"}) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

std::string FormatNumber(double value) {
    // Whole numbers lose their decimals, so 3 is shown as "3" but 0.5 as "0.500000". The size
    // limit keeps the cast within the range of long long.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return std::to_string(value);
}

// Equality and the inclusive comparisons allow for rounding, but `<` and `>` are exact. A value of
// 0.9999999 therefore satisfies both `=1` and `<1`.
bool Compare(double actual, ScriptCondition::Op op, double expected) {
    switch (op) {
    case ScriptCondition::Op::Equal:
        return std::fabs(actual - expected) < 1e-6;
    case ScriptCondition::Op::Less:
        return actual < expected;
    case ScriptCondition::Op::LessEqual:
        return actual <= expected + 1e-6;
    case ScriptCondition::Op::Greater:
        return actual > expected;
    case ScriptCondition::Op::GreaterEqual:
        return actual >= expected - 1e-6;
    }
    return false;
}
// Reads the comparison that `opAndValue` starts with ("=", "<", "<=", ">", ">=") and returns its
// length; it starts with one of "=<>".
std::size_t ParseOp(std::string_view opAndValue, ScriptCondition::Op& op) {
    // The two-character forms have to be tried first; otherwise `<=5` would be read as `<` with
    // the value "=5". On a shorter text substr just returns what there is.
    if (opAndValue.substr(0, 2) == "<=") {
        op = ScriptCondition::Op::LessEqual;
        return 2;
    }
    if (opAndValue.substr(0, 2) == ">=") {
        op = ScriptCondition::Op::GreaterEqual;
        return 2;
    }
    op = opAndValue[0] == '<'   ? ScriptCondition::Op::Less
         : opAndValue[0] == '>' ? ScriptCondition::Op::Greater
                                : ScriptCondition::Op::Equal;
    return 1;
}
} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    // strtod needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    // strtod reads the "C" locale: the game never changes the locale.
    double value = std::strtod(copy.c_str(), &end);
    // The end test refuses both "12x", where reading stops early, and "abc", where it never
    // starts. strtod also understands "nan" and "inf", which the last test keeps out, so callers
    // can compare the result without caring about them.
    if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    // The longest value that fits, -9223372036854775808, has 20 characters. Longer text is refused
    // even if it is only padded with zeros.
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    std::string copy(text);
    char* end = nullptr;
    // Cleared because strtoll reports overflow through errno and leaves it alone on success.
    errno = 0;
    long long value = std::strtoll(copy.c_str(), &end, 10);
    if (errno != 0 || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScriptCondition> ScriptCondition::Parse(std::string_view text, std::string& error) {
    ScriptCondition condition;
    condition.text_ = std::string(text);

    // Prefixed forms: KIND:ARGUMENT and KIND:KEY=VALUE.
    std::size_t colon = text.find(':');
    std::size_t firstOp = text.find_first_of("=<>");
    // A colon counts as a prefix only when it stands before the first operator. `a=b:c` is thus a
    // plain condition with the value "b:c".
    if (colon != std::string_view::npos && (firstOp == std::string_view::npos || colon < firstOp)) {
        std::string prefix(text.substr(0, colon));
        std::string_view rest = text.substr(colon + 1);
        if (const AutomationProbes::Keyed* keyed = AutomationProbes::FindKeyed(prefix)) {
            (void)keyed;
            std::size_t at = rest.find_first_of("=<>");
            // The name before the operator may not be empty, but the value after it may:
            // `KIND:NAME=` expects an empty text.
            if (at == std::string_view::npos || at == 0) {
                error = "condition \"" + condition.text_ + "\" needs the form " + prefix + ":NAME=VALUE";
                return std::nullopt;
            }
            condition.kind_ = Kind::Keyed;
            condition.key_ = prefix;
            condition.argument_ = std::string(rest.substr(0, at));
            const std::size_t opLength = ParseOp(rest.substr(at), condition.op_);
            condition.expected_ = std::string(rest.substr(at + opLength));
            // Numbers compare as numbers (0.5 is 0.50); anything else only with "=".
            std::optional<double> number = ParseNumber(condition.expected_);
            if (!number && condition.op_ != Op::Equal) {
                error = "condition \"" + condition.text_ + "\": \"" + condition.expected_ + "\" is not a number";
                return std::nullopt;
            }
            // The zero stored for text is not used: Holds takes expectedNumber_ only after
            // checking that expected_ is a number.
            condition.expectedNumber_ = number.value_or(0);
            return condition;
        }
        if (const AutomationProbes::Predicate* predicate = AutomationProbes::FindPredicate(prefix)) {
            if (rest.empty()) {
                error = "condition \"" + condition.text_ + "\" names nothing after the colon";
                return std::nullopt;
            }
            // The check is optional, and an empty reason means the argument is accepted. Operators
            // have no meaning in this form: in `KIND:a=b` the whole of "a=b" is the argument.
            if (std::string reason = predicate->check ? predicate->check(rest) : std::string(); !reason.empty()) {
                error = "condition \"" + condition.text_ + "\": " + reason;
                return std::nullopt;
            }
            condition.kind_ = Kind::Predicate;
            condition.key_ = prefix;
            condition.argument_ = std::string(rest);
            return condition;
        }
        error = IsContractConditionNotYetBuilt(prefix)
                    ? "condition \"" + prefix + ":\" is not available in this build yet"
                    : "unknown condition \"" + condition.text_ + "\"";
        return std::nullopt;
    }

    // Refuses text without an operator and text that begins with one, such as `=5`, which names
    // nothing to read.
    if (firstOp == std::string_view::npos || firstOp == 0) {
        error = "unknown condition \"" + condition.text_ + "\" (expected NAME=VALUE, NAME<N, NAME>=N, …)";
        return std::nullopt;
    }
    std::string key(text.substr(0, firstOp));
    std::string_view opAndValue = text.substr(firstOp);
    const std::size_t opLength = ParseOp(opAndValue, condition.op_);
    condition.key_ = key;
    condition.expected_ = std::string(opAndValue.substr(opLength));

    if (const AutomationProbes::NamedValue* named = AutomationProbes::FindNamed(key)) {
        if (condition.op_ != Op::Equal) {
            error = "condition \"" + condition.text_ + "\": " + key + " can only be compared with =";
            return std::nullopt;
        }
        // A value outside the listed names is refused now, so a misspelling is reported while
        // parsing and does not end as a wait-until that times out. With anyName set, every value
        // passes.
        bool known = named->anyName;
        for (const std::string& name : named->names) {
            known = known || name == condition.expected_;
        }
        if (!known) {
            error = "condition \"" + condition.text_ + "\": \"" + condition.expected_ + "\" is not a member of " + key;
            return std::nullopt;
        }
        condition.kind_ = Kind::Named;
        return condition;
    }
    // Only the existence of the probe matters here. Whether it has a value is asked in Holds, so a
    // condition may name a number that is not available yet.
    if (AutomationProbes::FindNumber(key)) {
        std::optional<double> number = ParseNumber(condition.expected_);
        if (!number) {
            error = "condition \"" + condition.text_ + "\": \"" + condition.expected_ + "\" is not a number";
            return std::nullopt;
        }
        condition.kind_ = Kind::Number;
        condition.expectedNumber_ = *number;
        return condition;
    }
    error = IsContractConditionNotYetBuilt(key) ? "condition \"" + key + "\" is not available in this build yet"
                                                : "unknown condition \"" + condition.text_ + "\"";
    return std::nullopt;
}

bool ScriptCondition::Holds() const {
    switch (kind_) {
    case Kind::Named: {
        const AutomationProbes::NamedValue* named = AutomationProbes::FindNamed(key_);
        // A probe that can no longer be found makes the condition false, here and in the other
        // kinds.
        return named && named->read() == expected_;
    }
    case Kind::Number: {
        const AutomationProbes::Number* number = AutomationProbes::FindNumber(key_);
        std::optional<double> actual = number ? (*number)() : std::nullopt;
        // Without a value every comparison is false, `<` as well as `>`, so a missing number never
        // passes as a small one.
        return actual && Compare(*actual, op_, expectedNumber_);
    }
    case Kind::Predicate: {
        const AutomationProbes::Predicate* predicate = AutomationProbes::FindPredicate(key_);
        return predicate && predicate->test(argument_);
    }
    case Kind::Keyed: {
        const AutomationProbes::Keyed* keyed = AutomationProbes::FindKeyed(key_);
        std::optional<std::string> actual = keyed ? (*keyed)(argument_) : std::nullopt;
        if (!actual) {
            return false;
        }
        std::optional<double> actualNumber = ParseNumber(*actual);
        // expected_ is parsed again because expectedNumber_ alone cannot tell a real 0 from text.
        // With numbers on both sides "0.50" equals "0.5"; otherwise the texts must match exactly,
        // and `<5` against "abc" is false.
        if (actualNumber && ParseNumber(expected_)) {
            return Compare(*actualNumber, op_, expectedNumber_);
        }
        return op_ == Op::Equal && *actual == expected_;
    }
    }
    return false;
}

// Describes the present value for failure messages. It reads the probe again instead of reusing
// what Holds saw, so a predicate's test runs a second time.
std::string ScriptCondition::Actual() const {
    switch (kind_) {
    case Kind::Named: {
        const AutomationProbes::NamedValue* named = AutomationProbes::FindNamed(key_);
        return key_ + " is " + (named ? named->read() : std::string("unknown"));
    }
    case Kind::Number: {
        const AutomationProbes::Number* number = AutomationProbes::FindNumber(key_);
        std::optional<double> actual = number ? (*number)() : std::nullopt;
        return key_ + " is " + (actual ? FormatNumber(*actual) : std::string("not available"));
    }
    case Kind::Predicate: {
        const AutomationProbes::Predicate* predicate = AutomationProbes::FindPredicate(key_);
        return key_ + ":" + argument_ + " is " + (predicate && predicate->test(argument_) ? "true" : "false");
    }
    case Kind::Keyed: {
        const AutomationProbes::Keyed* keyed = AutomationProbes::FindKeyed(key_);
        std::optional<std::string> actual = keyed ? (*keyed)(argument_) : std::nullopt;
        // The quotes make an empty value, shown as "", distinct from one that is missing.
        return key_ + ":" + argument_ + " is " + (actual ? "\"" + *actual + "\"" : std::string("missing"));
    }
    }
    return "";
}

} // namespace cr
