#pragma once
#include "content/level/LevelProblems.h"
#include "platform/core/Math.h"
#include "state/EnumNames.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reading of a level file's JSON for the level parser (only the loader's own sources
// include this header). Every read reports what is wrong with the value at its field path and
// returns nothing; the caller keeps its default and reads on, so one pass finds every problem.

namespace cr {

using LevelJson = nlohmann::ordered_json;

enum class Need { Required, Optional };

// Text of at most kMaxTextLength characters.
std::optional<std::string> ReadString(const LevelJson& value, const std::string& path, LevelProblems& problems);
// Whether the list `list` at `path` has at most `maxEntries` entries; reports it when it has more.
bool WithinListLimit(const LevelJson& list, const std::string& path, std::size_t maxEntries, LevelProblems& problems);
// `name` as it may stand in a field path or a message: cut to kMaxTextLength characters.
std::string ShownName(const std::string& name);
// Any number; whole numbers are numbers too.
std::optional<float> ReadNumber(const LevelJson& value, const std::string& path, LevelProblems& problems);
// A whole number within 32 bits (2 and 2.0 are both 2; 2.5 is refused).
std::optional<std::int32_t> ReadInteger(const LevelJson& value, const std::string& path, LevelProblems& problems);
std::optional<bool> ReadBool(const LevelJson& value, const std::string& path, LevelProblems& problems);
// [x, y, z]: an array of three numbers.
std::optional<Vector3> ReadVector3(const LevelJson& value, const std::string& path, LevelProblems& problems);

// Reports `name` as no member of the list `names`, which is `what` (e.g. "zone kind"): with the
// nearest name when one is close, else with the whole list.
void ReportUnknownName(const std::string& path, const std::string& name, std::string_view what,
                       const std::vector<std::string_view>& names, LevelProblems& problems);

// A member of enumeration E written by its name.
template <class E>
std::optional<E> ReadEnum(const LevelJson& value, const std::string& path, std::string_view what,
                          LevelProblems& problems) {
    const std::optional<std::string> name = ReadString(value, path, problems);
    if (!name) {
        return std::nullopt;
    }
    const std::optional<E> member = ParseEnum<E>(*name);
    if (!member) {
        ReportUnknownName(path, *name, what, EnumNames<E>(), problems);
    }
    return member;
}

// The fields of one JSON object. Each field read is remembered; ReportUnknownFields then names
// every other field of the object, so a misspelt field is never ignored.
class JsonObjectReader {
public:
    // `value` must outlive the reader. A value that is no object is reported at `path`, and
    // every read then finds nothing (and reports nothing more).
    JsonObjectReader(const LevelJson& value, std::string path, LevelProblems& problems);

    bool valid() const { return object_ != nullptr; }
    const std::string& path() const { return path_; }
    std::string PathOf(std::string_view field) const;
    LevelProblems& problems() const { return problems_; }

    // The raw value of `field`, or null when it is absent ("missing field" if required).
    const LevelJson* Field(std::string_view field, Need need);
    // `field` as an object or array; a value of another type is reported and gives null, and so
    // does a list of more than `maxEntries` entries (see LevelLimits.h).
    const LevelJson* Object(std::string_view field, Need need);
    const LevelJson* Array(std::string_view field, Need need, std::size_t maxEntries);

    std::optional<std::string> String(std::string_view field, Need need);
    std::optional<float> Number(std::string_view field, Need need);
    std::optional<std::int32_t> Integer(std::string_view field, Need need);
    std::optional<bool> Bool(std::string_view field, Need need);
    std::optional<Vector3> Vector(std::string_view field, Need need);
    template <class E>
    std::optional<E> Enum(std::string_view field, Need need, std::string_view what) {
        const LevelJson* value = Field(field, need);
        return value ? ReadEnum<E>(*value, PathOf(field), what, problems_) : std::nullopt;
    }

    // A field that must not be given here: reported with `reason` when present, unless it was
    // read already.
    void Refuse(std::string_view field, const std::string& reason);

    // Reports every field of the object that was not read or refused.
    void ReportUnknownFields();

private:
    const LevelJson* object_ = nullptr;
    std::string path_;
    LevelProblems& problems_;
    std::vector<std::string> known_;
};

} // namespace cr
