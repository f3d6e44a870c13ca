/*
 * Keeps the like panel's numbers in the preference store, each under its own key; both handlers
 * check that a store is installed before touching it and otherwise log a warning and return.
 */
#include "services/FBLikeNewHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"
#include "state/SavedProgress.h"

namespace {

constexpr const char* kTag = "like";
constexpr const char* kLikeCount = "FBLikeCount";
constexpr const char* kShowings = "ThisPageNavCount";
constexpr const char* kLiked = "FBlikeEvent";
constexpr int kFewestLikes = 103;
constexpr int kMostLikes = 199;

} // namespace

void FBLikeNewHandler::OnEnable() {
    if (!cr::Preferences::Installed()) {
        cr::Log::Warning(kTag, "no preference store: the like panel's showing is not counted");
        return;
    }
    cr::PreferenceStore& store = cr::Preferences::Store();
    if (!store.HasKey(kLikeCount)) {
        // The upper bound is exclusive, so 199 + 1 lets 199 be drawn. The key check above keeps
        // later showings from drawing again.
        store.SetInt(kLikeCount, cr::Random::Range(kFewestLikes, kMostLikes + 1));
    }
    // A missing count reads as 0, so the first showing stores 1.
    store.SetInt(kShowings, AddClamped(store.GetInt(kShowings, 0), 1));
}

void FBLikeNewHandler::LikeBtnClick() {
    if (!cr::Preferences::Installed()) {
        cr::Log::Warning(kTag, "no preference store: the like is not saved");
        return;
    }
    cr::PreferenceStore& store = cr::Preferences::Store();
    if (!store.HasKey(kLiked)) {
        store.SetInt(kLiked, 1);
    }
}
