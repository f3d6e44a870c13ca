#pragma once
#include "platform/prefs/PreferenceStore.h"

#include <memory>

namespace cr {

// Where game code finds the preference store of this run. The app installs the store it opened
// (SQLite, or memory for `--prefs :memory:`) before the first scene; tests install their own.
class Preferences {
public:
    // The installed store; contract error when none is installed.
    static PreferenceStore& Store();
    static bool Installed();
    // Installs `store` (replacing any earlier one) and returns it.
    static PreferenceStore& Install(std::unique_ptr<PreferenceStore> store);
    static void Uninstall();
};

} // namespace cr
