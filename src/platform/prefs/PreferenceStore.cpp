#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Trace.h"

namespace cr {

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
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

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Set(key, value); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool PreferenceStore::Set(std::string_view key, Value value) {
    std::string name(key);
    bool durable = Persist(name, value);
    TraceValue traced = std::holds_alternative<std::int32_t>(value)
                            ? TraceValue(static_cast<std::int64_t>(std::get<std::int32_t>(value)))
                            : TraceValue(std::get<std::string>(value));
    values_.insert_or_assign(std::move(name), std::move(value));
    if (durable) {
        Trace::Emit("pref", {{"key", key}, {"value", traced}});
    }
    return durable;
}

} // namespace cr
