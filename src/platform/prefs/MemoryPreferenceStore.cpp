#include "platform/prefs/MemoryPreferenceStore.h"

namespace cr {

// Nothing outlives the process, so there is nothing to make durable: the base class keeps the
// value in memory.
bool MemoryPreferenceStore::Persist(const ValueMap&, std::string*) {
    return true;
}

} // namespace cr
