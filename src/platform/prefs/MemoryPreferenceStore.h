#pragma once
#include "platform/prefs/PreferenceStore.h"

namespace cr {

// A preference store that lives only as long as the process: it starts empty and every write
// succeeds. Used by tests and by `--prefs :memory:` runs, which must leave no file behind.
class MemoryPreferenceStore final : public PreferenceStore {
protected:
    bool Persist(const ValueMap& writes, std::string* reason) override;
};

} // namespace cr
