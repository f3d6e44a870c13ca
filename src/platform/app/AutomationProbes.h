#pragma once
#include "platform/core/Trace.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// What automation scripts can read, registered by the systems that own the values. The engine
// registers the scene, the time scale and preferences; the game registers its state fields,
// read-outs and zones. A script naming something nobody registered is rejected before it runs.
class AutomationProbes {
public:
    // A value with a fixed set of names (an enumeration member), compared with `=`:
    // `state=GamePlay`. `names` is the whole set, used to reject unknown members; with
    // `anyName` every name is accepted (object names: `focus=Resume`, `focus=` for none).
    struct NamedValue {
        std::vector<std::string> names;
        std::function<std::string()> read;
        bool anyName = false;
    };
    // A number compared with = < <= > >=: `level=3`, `speed>=20`. Reads nullopt when the value
    // does not exist right now (no train yet): every comparison with it is false.
    using Number = std::function<std::optional<double>()>;
    // A test with an argument after a colon: `zone:SpeedLimiter`, `visible:PausePanel`.
    // `check` validates the argument before the run (empty string = fine, else the reason).
    struct Predicate {
        std::function<std::string(std::string_view argument)> check;
        std::function<bool(std::string_view argument)> test;
    };
    // A keyed text compared with `=` after a colon: `pref:KEY=VALUE`, `text:NAME=VALUE`.
    // Reads nullopt when the key or object does not exist.
    using Keyed = std::function<std::optional<std::string>(std::string_view key)>;

    static void RegisterNamed(std::string key, NamedValue value);
    static void RegisterNumber(std::string key, Number number);
    static void RegisterPredicate(std::string prefix, Predicate predicate);
    static void RegisterKeyed(std::string prefix, Keyed keyed);

    static const NamedValue* FindNamed(std::string_view key);
    static const Number* FindNumber(std::string_view key);
    static const Predicate* FindPredicate(std::string_view prefix);
    static const Keyed* FindKeyed(std::string_view prefix);

    // `dump state`: every process-wide state field by name.
    static void SetStateDump(std::function<std::vector<TraceField>()> dump);
    static std::vector<TraceField> StateDump();

    // Fields of the final result line that the game knows (level, train, stars, xp, coins,
    // failure), in that order; and whether a level has ended (complete / failed) this run.
    struct Outcome {
        std::vector<TraceField> fields;
        std::optional<std::string> levelResult; // "complete" or "failed" once the level ended
    };
    static void SetOutcome(std::function<Outcome()> outcome);
    static Outcome CurrentOutcome();

    // Forgets every registration (tests).
    static void Clear();
};

} // namespace cr
