#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace cr {

// The persistent store of saved progress: whole numbers (32-bit) and strings by key, one store
// per installation. A key holds one value of one kind; writing it again with the other kind
// replaces it. Reading a missing key, or a key that holds the other kind, gives the caller's
// default (0 and "" unless named).
//
// Writes go through SetInt/SetString, which return only once the implementation has made the
// value durable, and then emit the `pref` trace event. A write that cannot be made durable is
// logged with the "prefs" tag; the value is still kept for the rest of the process so play goes
// on, and the call returns false.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    virtual ~PreferenceStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    bool SetInt(std::string_view key, std::int32_t value);
    bool SetString(std::string_view key, std::string_view value);

    // Every key and value, ordered by key (for `dump prefs`).
    const std::map<std::string, Value, std::less<>>& All() const { return values_; }

protected:
    // Makes one write durable. Returns false (after logging) when it could not.
    virtual bool Persist(const std::string& key, const Value& value) = 0;

    // Implementations fill the values they loaded when they open.
    std::map<std::string, Value, std::less<>> values_;

private:
    bool Set(std::string_view key, Value value);
};

} // namespace cr
