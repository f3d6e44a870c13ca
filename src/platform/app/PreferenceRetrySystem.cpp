/*
 * Acts on changes only: each frame's unsaved state is compared with the one remembered from the
 * frame before, and the player is told when the two differ.
 */
#include "platform/app/PreferenceRetrySystem.h"

#include "platform/core/Time.h"
#include "platform/prefs/Preferences.h"

#include <utility>

namespace cr {

PreferenceRetrySystem::PreferenceRetrySystem(std::function<void(const std::string& text)> tellPlayer)
    : tellPlayer_(std::move(tellPlayer)) {
}

void PreferenceRetrySystem::EndOfFrame() {
    if (!Preferences::Installed()) {
        return;
    }
    PreferenceStore& store = Preferences::Store();
    const double now = Time::unscaledTime();
    bool unsaved = !store.Unsaved().empty();
    if (unsaved && !waiting_) {
        lastTry_ = now; // the write that failed this frame was the attempt
    } else if (unsaved && now - lastTry_ + 1e-9 >= kRetrySeconds) {
        lastTry_ = now;
        unsaved = !store.RetryUnsaved();
    }
    // A retry that succeeded has already cleared `unsaved`, so the saved message goes out in that
    // same frame.
    if (unsaved != waiting_) {
        waiting_ = unsaved;
        if (tellPlayer_) {
            tellPlayer_(unsaved ? kNotSavedMessage : kSavedMessage);
        }
    }
}

} // namespace cr
