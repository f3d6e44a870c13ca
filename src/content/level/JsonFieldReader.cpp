/*
 * Checks JSON values against the type the caller expects and reports each mismatch at the value's
 * path. The free Read functions check a single value; JsonObjectReader looks a field up by name
 * and passes it to them, so list elements and object fields meet the same checks. Each lookup also
 * records the field's name, and ReportUnknownFields compares the object with that record. It
 * therefore has to come after the object's other reads and refusals, or fields still to be read
 * would be reported as unknown.
 */
#include "content/level/JsonFieldReader.h"

#include "content/level/LevelLimits.h"
#include "content/level/NameSuggestion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {

namespace {

// What a value is, for "expected …, found …" messages.
std::string Describe(const LevelJson& value) {
    // The dumped JSON is shown in at most 40 characters: a longer one keeps its first 37 and gets
    // three dots. Objects and lists are named by type only, as their content would not help the
    // message.
    std::string shown = value.dump();
    if (shown.size() > 40) {
        shown = shown.substr(0, 37) + "...";
    }
    switch (value.type()) {
    case LevelJson::value_t::null:
        return "null";
    case LevelJson::value_t::object:
        return "an object";
    case LevelJson::value_t::array:
        return "a list";
    case LevelJson::value_t::string:
        return "text " + shown;
    case LevelJson::value_t::boolean:
        return shown;
    default:
        return "the number " + shown;
    }
}

void ReportType(const LevelJson& value, const std::string& path, std::string_view expected, LevelProblems& problems) {
    problems.Report(path, "expected " + std::string(expected) + ", found " + Describe(value));
}

} // namespace

std::optional<std::string> ReadString(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    if (!value.is_string()) {
        ReportType(value, path, "text", problems);
        return std::nullopt;
    }
    // Bound by reference, so that a text over the limit is measured and refused without being
    // copied.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > kMaxTextLength) {
        problems.Report(path, "text of " + std::to_string(text.size()) + " characters is too long (at most " +
                                  std::to_string(kMaxTextLength) + ")");
        return std::nullopt;
    }
    return text;
}

bool WithinListLimit(const LevelJson& list, const std::string& path, std::size_t maxEntries, LevelProblems& problems) {
    // A list of exactly maxEntries entries passes. The caller has to make sure that the value is a
    // list, since size() also answers for other JSON types.
    if (list.size() <= maxEntries) {
        return true;
    }
    problems.Report(path,
                    std::to_string(list.size()) + " entries are too many (at most " + std::to_string(maxEntries) + ")");
    return false;
}

std::string ShownName(const std::string& name) {
    return name.size() <= kMaxTextLength ? name : name.substr(0, kMaxTextLength) + "...";
}

std::optional<float> ReadNumber(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    if (!value.is_number()) {
        ReportType(value, path, "a number", problems);
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is checked on the double, before it is narrowed. Everything up to 1.0e9 either way
    // fits a float, but whole numbers above 16777216 may be rounded: 16777217 comes back as
    // 16777216.
    if (!std::isfinite(number) || std::fabs(number) > 1.0e9) {
        problems.Report(path, value.dump() + " is out of range");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::int32_t> ReadInteger(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    if (!value.is_number()) {
        ReportType(value, path, "a whole number", problems);
        return std::nullopt;
    }
    // Going through double lets 2.0 pass as 2, and loses nothing, because a double holds every
    // 32-bit integer exactly.
    const double number = value.get<double>();
    if (number != std::floor(number)) {
        ReportType(value, path, "a whole number", problems);
        return std::nullopt;
    }
    // This has to stand before the cast: converting a double that does not fit the integer type is
    // undefined behaviour.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        problems.Report(path, value.dump() + " is out of range");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<bool> ReadBool(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    if (!value.is_boolean()) {
        ReportType(value, path, "true or false", problems);
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<Vector3> ReadVector3(const LevelJson& value, const std::string& path, LevelProblems& problems) {
    if (!value.is_array() || value.size() != 3) {
        ReportType(value, path, "a list of three numbers [x, y, z]", problems);
        return std::nullopt;
    }
    Vector3 vector{0.0f};
    bool complete = true;
    for (std::size_t i = 0; i < 3; ++i) {
        // The loop goes on after a bad component, so a list of text, 2, text yields two problems
        // in one pass, at indices 0 and 2.
        std::optional<float> component = ReadNumber(value[i], IndexPath(path, i), problems);
        // The world limit comes on top of the general range check in ReadNumber. Resetting the
        // component sends it down the same way as one that could not be read.
        if (component && std::fabs(*component) > kMaxWorldCoordinate) {
            problems.Report(IndexPath(path, i), FormatNumber(*component) + " is out of range (at most " +
                                                    FormatNumber(kMaxWorldCoordinate) + " either way)");
            component.reset();
        }
        if (component) {
            vector[static_cast<int>(i)] = *component;
        } else {
            complete = false;
        }
    }
    // All or nothing: a vector with one bad component is not handed out with a 0 in its place.
    return complete ? std::optional<Vector3>(vector) : std::nullopt;
}

void ReportUnknownName(const std::string& path, const std::string& name, std::string_view what,
                       const std::vector<std::string_view>& names, LevelProblems& problems) {
    std::string reason = "\"" + ShownName(name) + "\" is not a " + std::string(what);
    if (problems.count() >= LevelProblems::kMaxListed) {
        problems.Report(path, reason); // not listed: no suggestion needed
        return;
    }
    // A near match gives one suggestion. Without one, the names are all written out, so a, b and c
    // end the message as (one of a, b, c).
    if (const std::optional<std::string_view> nearest = NearestName(name, names)) {
        reason += " (did you mean \"" + std::string(*nearest) + "\"?)";
    } else {
        reason += " (one of";
        for (std::size_t i = 0; i < names.size(); ++i) {
            reason += (i == 0 ? " " : ", ") + std::string(names[i]);
        }
        reason += ")";
    }
    problems.Report(path, reason);
}

JsonObjectReader::JsonObjectReader(const LevelJson& value, std::string path, LevelProblems& problems)
    : path_(std::move(path)), problems_(problems) {
    if (value.is_object()) {
        object_ = &value;
    } else {
        // Uses path_ because the parameter path has been moved from by now. object_ stays null,
        // which makes Field return early for each later read.
        ReportType(value, path_, "an object { … }", problems_);
    }
}

std::string JsonObjectReader::PathOf(std::string_view field) const {
    return FieldPath(path_, std::string(field));
}

const LevelJson* JsonObjectReader::Field(std::string_view field, Need need) {
    // Recorded before any return, so an absent field counts as known too. That is what lets
    // ReportUnknownFields suggest it when the object holds a misspelt form of its name.
    known_.emplace_back(field);
    if (!object_) {
        return nullptr;
    }
    const auto found = object_->find(std::string(field));
    if (found == object_->end()) {
        if (need == Need::Required) {
            problems_.Report(PathOf(field), "missing field");
        }
        return nullptr;
    }
    // A field written as null is present, not missing: the caller gets the JSON null, and the
    // typed reads then report it as the wrong type, even for an optional field.
    return &*found;
}

const LevelJson* JsonObjectReader::Object(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    if (value && !value->is_object()) {
        ReportType(*value, PathOf(field), "an object { … }", problems_);
        return nullptr;
    }
    return value;
}

const LevelJson* JsonObjectReader::Array(std::string_view field, Need need, std::size_t maxEntries) {
    const LevelJson* value = Field(field, need);
    if (value && !value->is_array()) {
        ReportType(*value, PathOf(field), "a list [ … ]", problems_);
        return nullptr;
    }
    // By now value is either null or a list, so the entry count means what the limit expects.
    if (value && !WithinListLimit(*value, PathOf(field), maxEntries, problems_)) {
        return nullptr;
    }
    return value;
}

std::optional<std::string> JsonObjectReader::String(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    // Null from Field needs no further report: a missing required field was reported there, and an
    // absent optional one is no problem. The other typed reads below work the same way.
    return value ? ReadString(*value, PathOf(field), problems_) : std::nullopt;
}

std::optional<float> JsonObjectReader::Number(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    return value ? ReadNumber(*value, PathOf(field), problems_) : std::nullopt;
}

std::optional<std::int32_t> JsonObjectReader::Integer(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    return value ? ReadInteger(*value, PathOf(field), problems_) : std::nullopt;
}

std::optional<bool> JsonObjectReader::Bool(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    return value ? ReadBool(*value, PathOf(field), problems_) : std::nullopt;
}

std::optional<Vector3> JsonObjectReader::Vector(std::string_view field, Need need) {
    const LevelJson* value = Field(field, need);
    return value ? ReadVector3(*value, PathOf(field), problems_) : std::nullopt;
}

void JsonObjectReader::Refuse(std::string_view field, const std::string& reason) {
    // The order of calls decides: only a field read before this call is spared. One that is
    // refused first is reported when present, even if it is read later.
    if (std::find(known_.begin(), known_.end(), field) != known_.end()) {
        return; // read already: it belongs here
    }
    // Noted as known so that ReportUnknownFields does not report the same field a second time.
    known_.emplace_back(field);
    if (object_ && object_->contains(std::string(field))) {
        problems_.Report(PathOf(field), reason);
    }
}

void JsonObjectReader::ReportUnknownFields() {
    if (!object_) {
        return;
    }
    // These views point into the strings of known_, so known_ must not change while the loop below
    // uses them.
    const std::vector<std::string_view> known(known_.begin(), known_.end());
    for (const auto& item : object_->items()) {
        // The full key is compared, and only the reported path is shortened. Keys come from the
        // level file and may be of any length.
        if (std::find(known_.begin(), known_.end(), item.key()) != known_.end()) {
            continue;
        }
        std::string reason = "unknown field";
        // Past the problems that are listed a suggestion would never be shown.
        if (problems_.count() >= LevelProblems::kMaxListed) {
            problems_.Report(PathOf(ShownName(item.key())), reason);
            continue;
        }
        if (const std::optional<std::string_view> nearest = NearestName(item.key(), known)) {
            reason += " (did you mean \"" + std::string(*nearest) + "\"?)";
        }
        problems_.Report(PathOf(ShownName(item.key())), reason);
    }
}

} // namespace cr
