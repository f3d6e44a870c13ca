/*
 * Keeps one process-wide registry of callbacks and answers lookups in it. Systems register a
 * callback under a name, and a reader finds it and calls it when it needs the value, so nothing
 * read is stored here. The state dump and the outcome are single slots with an empty default
 * instead of named entries.
 */
#include "platform/app/AutomationProbes.h"

#include <map>

namespace cr {
namespace {
// The transparent comparator std::less<> lets the maps be searched with a string_view without
// building a std::string for each lookup.
struct Registry {
    std::map<std::string, AutomationProbes::NamedValue, std::less<>> named;
    std::map<std::string, AutomationProbes::Number, std::less<>> numbers;
    std::map<std::string, AutomationProbes::Predicate, std::less<>> predicates;
    std::map<std::string, AutomationProbes::Keyed, std::less<>> keyed;
    std::function<std::vector<TraceField>()> stateDump;
    std::function<AutomationProbes::Outcome()> outcome;
};
// Built on the first call, so a registration made during static initialisation still finds a
// constructed registry.
Registry& R() {
    static Registry registry;
    return registry;
}
template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, std::string_view key) {
    // Uses find, not operator[], so asking for an unknown name gives null and adds no entry.
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

// Registering the same key again replaces the earlier entry, as in the other three maps.
void AutomationProbes::RegisterNamed(std::string key, NamedValue value) { R().named[std::move(key)] = std::move(value); }
void AutomationProbes::RegisterNumber(std::string key, Number number) { R().numbers[std::move(key)] = std::move(number); }
void AutomationProbes::RegisterPredicate(std::string prefix, Predicate predicate) {
    R().predicates[std::move(prefix)] = std::move(predicate);
}
void AutomationProbes::RegisterKeyed(std::string prefix, Keyed keyed) { R().keyed[std::move(prefix)] = std::move(keyed); }

// The pointer refers to the entry inside the map. Later registrations under other keys leave it
// valid, but Clear ends it.
const AutomationProbes::NamedValue* AutomationProbes::FindNamed(std::string_view key) { return FindIn(R().named, key); }
const AutomationProbes::Number* AutomationProbes::FindNumber(std::string_view key) { return FindIn(R().numbers, key); }
const AutomationProbes::Predicate* AutomationProbes::FindPredicate(std::string_view prefix) {
    return FindIn(R().predicates, prefix);
}
const AutomationProbes::Keyed* AutomationProbes::FindKeyed(std::string_view prefix) { return FindIn(R().keyed, prefix); }

void AutomationProbes::SetStateDump(std::function<std::vector<TraceField>()> dump) { R().stateDump = std::move(dump); }
std::vector<TraceField> AutomationProbes::StateDump() { return R().stateDump ? R().stateDump() : std::vector<TraceField>{}; }

void AutomationProbes::SetOutcome(std::function<Outcome()> outcome) { R().outcome = std::move(outcome); }
// Without a callback the result has no fields and no levelResult, which reads as a level that has
// not ended.
AutomationProbes::Outcome AutomationProbes::CurrentOutcome() { return R().outcome ? R().outcome() : Outcome{}; }

void AutomationProbes::Clear() { R() = Registry{}; }

} // namespace cr
