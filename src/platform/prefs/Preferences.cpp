/*
 * Keeps the run's one preference store in a function-local static, created on first use. Store
 * needs an earlier Install.
 */
#include "platform/prefs/Preferences.h"

#include <cassert>

namespace cr {
namespace {
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore& Preferences::Store() {
    assert(Current() && "Preferences::Store: no preference store is installed");
    return *Current();
}

bool Preferences::Installed() { return Current() != nullptr; }

PreferenceStore& Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    // Destroys any earlier store, so references to it from Store end here.
    Current() = std::move(store);
    return *Current();
}

void Preferences::Uninstall() { Current().reset(); }

} // namespace cr
