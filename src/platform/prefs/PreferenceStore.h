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
// Writes go through SetInt/SetString, which return true once the implementation has made the
// value durable, and then emit the `pref` trace event. A write that cannot be made durable (the
// file locked by another program, a full disk) is never dropped: the value is kept for the rest
// of the process so play goes on, it joins the unsaved writes, and the call returns false. While
// writes are unsaved, later writes join them without touching the file, so that a locked file
// costs a frame at most one wait; RetryUnsaved writes them all at once. The first failure is
// logged once with the "prefs" tag, and the `save` trace event (`unsaved`, `error`) tells when
// writes start to wait and when they are all saved again.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    // How long one write on a frame's path waits for another program to release the file.
    static constexpr int kFrameLockWaitMs = 20;

    virtual ~PreferenceStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    bool SetInt(std::string_view key, std::int32_t value);
    bool SetString(std::string_view key, std::string_view value);

    // Every key and value, ordered by key (for `dump prefs`).
    const ValueMap& All() const { return values_; }

    // The writes that are not durable yet (the latest value of each key), and why the last
    // attempt failed ("" when none waits).
    const ValueMap& Unsaved() const { return unsaved_; }
    const std::string& unsavedReason() const { return unsavedReason_; }

    // Tries once more to make every unsaved write durable, all of them together or none.
    // Returns true when nothing is left unsaved.
    bool RetryUnsaved();

    // How long a write may wait for another program to release the store (milliseconds; at
    // first kFrameLockWaitMs). The app waits longer for the last attempt at exit.
    virtual void SetLockWait(int /*milliseconds*/) {}

protected:
    // Makes `writes` durable, all of them or none. Returns false and sets `*reason` (naming the
    // store) when it could not. Logs nothing: the base class reports.
    virtual bool Persist(const ValueMap& writes, std::string* reason) = 0;

    // Implementations fill the values they loaded when they open.
    ValueMap values_;

private:
    bool Set(std::string_view key, Value value);
    // Emits `pref` for each of `writes`, now durable.
    static void TraceWritten(const ValueMap& writes);
    void TraceUnsaved() const;

    ValueMap unsaved_;
    std::string unsavedReason_;
};

} // namespace cr
