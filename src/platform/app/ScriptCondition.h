#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cr {

// One condition of an automation script (`state=GamePlay`, `speed>=20`, `pref:KEY=VALUE`,
// `setting:audio.master_volume<0.5`, `zone:SpeedLimiter`), checked against AutomationProbes when
// parsed and read when evaluated. A keyed value (`PREFIX:KEY…`) that reads as a number compares
// as one with =, <, <=, > or >=; any other value only with = and exactly.
class ScriptCondition {
public:
    enum class Op { Equal, Less, LessEqual, Greater, GreaterEqual };

    // Parses one condition (already unquoted). On failure returns nullopt and sets `error`.
    static std::optional<ScriptCondition> Parse(std::string_view text, std::string& error);

    bool Holds() const;
    // The value read now, for failure messages ("state is Station").
    std::string Actual() const;
    const std::string& text() const { return text_; }

private:
    enum class Kind { Named, Number, Predicate, Keyed };
    Kind kind_ = Kind::Named;
    Op op_ = Op::Equal;
    std::string text_;     // as written
    std::string key_;      // probe name or prefix
    std::string argument_; // predicate argument, or the key of a keyed value
    std::string expected_; // right-hand side as text
    double expectedNumber_ = 0;
};

// Parses a whole decimal number in the "C" locale; the whole text must be used, and the number
// must be finite ("nan", "inf" and "1e999" are refused).
std::optional<double> ParseNumber(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

} // namespace cr
