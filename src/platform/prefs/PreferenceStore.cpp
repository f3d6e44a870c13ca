/*
 * Serves reads from values_ in memory and passes each write to the implementation's Persist. Set
 * updates memory first, so a reader sees the new value even when Persist fails. The first failed
 * write moves into unsaved_, and while that map is not empty, later writes only join it until
 * RetryUnsaved succeeds.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace cr {

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds a string, which leads to the default instead of an
    // exception.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, value);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool PreferenceStore::Set(std::string_view key, Value value) {
    std::string name(key);
    // Copies both, because name and value are moved from further down.
    values_.insert_or_assign(name, value);
    if (!unsaved_.empty()) {
        // The file refused the last write; this one waits with the others for the next retry.
        unsaved_.insert_or_assign(std::move(name), std::move(value));
        return false;
    }
    ValueMap write;
    write.emplace(std::move(name), std::move(value));
    std::string reason;
    if (Persist(write, &reason)) {
        TraceWritten(write);
        return true;
    }
    Log::Warning("prefs", "could not save " + std::string(key) + ": " + reason +
                              "; the value is kept and saved as soon as the store takes writes again");
    // From here on the queue is not empty. If a=1 fails and a=2 follows, the queue holds only a=2,
    // and the retry writes that alone.
    unsaved_ = std::move(write);
    unsavedReason_ = std::move(reason);
    TraceUnsaved();
    return false;
}

bool PreferenceStore::RetryUnsaved() {
    if (unsaved_.empty()) {
        return true;
    }
    std::string reason;
    // On failure the queue stays whole and only the reason is renewed, without another log line.
    if (!Persist(unsaved_, &reason)) {
        unsavedReason_ = std::move(reason);
        return false;
    }
    Log::Info("prefs", "saved the " + std::to_string(unsaved_.size()) + " values that had waited");
    // Must come before the clear, since it reads the entries just written.
    TraceWritten(unsaved_);
    unsaved_.clear();
    unsavedReason_.clear();
    TraceUnsaved();
    return true;
}

void PreferenceStore::TraceWritten(const ValueMap& writes) {
    for (const auto& [key, value] : writes) {
        TraceValue traced = std::holds_alternative<std::int32_t>(value)
                                ? TraceValue(static_cast<std::int64_t>(std::get<std::int32_t>(value)))
                                : TraceValue(std::get<std::string>(value));
        Trace::Emit("pref", {{"key", key}, {"value", traced}});
    }
}

void PreferenceStore::TraceUnsaved() const {
    // Set calls this after queueing and RetryUnsaved after clearing, so the count is the new
    // state.
    Trace::Emit("save", {{"unsaved", static_cast<std::int64_t>(unsaved_.size())},
                         {"error", unsaved_.empty() ? TraceValue() : TraceValue(unsavedReason_)}});
}

} // namespace cr
