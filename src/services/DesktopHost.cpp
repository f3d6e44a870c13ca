/*
 * Carries out the bridge's requests on the desktop: Serve picks the action, runs it to its end and
 * then posts the answer, which the bridge passes to whoever asked. Best scores and unlocked
 * achievements live in the preference store, and the overlay shows the lists and toasts made from
 * them. Achievement titles are found through the bridge's identifiers, so the bridge must have
 * loaded those before a title can be matched.
 */
#include "services/DesktopHost.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/host/Clipboard.h"
#include "platform/host/UrlOpener.h"
#include "platform/prefs/Preferences.h"
#include "play/GamePlayManager.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/HostOverlay.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

#include <iterator>

namespace {

constexpr const char* kTag = "host";

void Answer() {
    ExternalInterfaceHandler::PostFromHost("OnReturn");
}

// What the player reads for the achievements the game earns (Achievement1 … Achievement10).
constexpr const char* kTitles[] = {
    "Six levels open",
    "Eleven levels open",
    "Sixteen levels open",
    "Twenty-one levels open",
    "Twenty-six levels open",
    "Thirty-one levels open",
    "Every train in the depot",
    "50 stars",
    "100 stars",
    "105 stars",
};

// The title of the achievement with identifier `id`: its slot's title, or the identifier itself
// for a slot without one.
std::string TitleOf(const std::string& id) {
    const ExternalInterfaceHandler& bridge = ExternalInterfaceHandler::Instance();
    // The two arrays are paired by index, so the title table must not grow longer than the
    // bridge's identifier slots. If two slots hold the same identifier, the first one's title is
    // used.
    for (std::size_t slot = 0; slot < std::size(kTitles); ++slot) {
        if (bridge._AchievementIDs[slot] == id) {
            return kTitles[slot];
        }
    }
    return id;
}

} // namespace

std::string DesktopHost::BestXPKey(std::int32_t level) {
    // Level 7, for example, is stored under "LeaderboardBestXP7".
    return kBestXPKey + std::to_string(level);
}

void DesktopHost::Serve(eBUTTON_CALL_STATE request, const std::string& data) {
    switch (request) {
    case eBUTTON_CALL_STATE::SignIn:
        cr::Log::Info(kTag, "signed in as the local profile");
        // Signing in posts two messages: this one, and then the general answer after the switch.
        ExternalInterfaceHandler::PostFromHost("OnAuthenticationSuccess");
        break;
    case eBUTTON_CALL_STATE::ShareIt:
    case eBUTTON_CALL_STATE::shareunlocktrains:
        Share();
        break;
    case eBUTTON_CALL_STATE::Rateit:
        // The rating offers pass the store's page; the bare request opens the configured one.
        if (data.empty()) {
            OpenAddress("services.rate_url");
        } else {
            OpenUrl(data);
        }
        break;
    case eBUTTON_CALL_STATE::MoreGames:
        OpenAddress("services.more_games_url");
        break;
    case eBUTTON_CALL_STATE::SubmitScore:
        SubmitScore();
        break;
    case eBUTTON_CALL_STATE::ShowLeaderboard:
        ShowLeaderboard();
        break;
    case eBUTTON_CALL_STATE::ShowAchievement:
        ShowAchievements();
        break;
    case eBUTTON_CALL_STATE::ShowPopUpAds:
        cr::Log::Info(kTag, "no pop-up adverts on the desktop");
        return; // nothing to answer
    default:
        cr::Log::Info(kTag, "nothing to do for " + std::string(EnumName(request)));
        break;
    }
    // Each case that breaks ends here, even when nothing could be opened or copied. The answer
    // says only that the request was handled; it carries no success or failure.
    Answer();
}

void DesktopHost::Share() {
    const std::string text = cr::Settings::Current().GetString("services.share_text", "");
    std::string error;
    const bool copied = cr::Clipboard::SetText(text, error);
    if (!copied) {
        cr::Log::Info(kTag, "share text not copied: " + error);
    }
    cr::Trace::Emit("share", {{"text", text}, {"clipboard", copied}});
    // When copying fails, the toast carries the text itself so the player can still read it.
    HostOverlay::Instance().ShowToast(copied ? "Share text copied to the clipboard" : "Share text: " + text);
}

void DesktopHost::OpenAddress(const char* setting) {
    const std::string url = cr::Settings::Current().GetString(setting, "");
    if (url.empty()) {
        cr::Log::Info(kTag, std::string("no address set in ") + setting + "; nothing to open");
        cr::Trace::Emit("open-url", {{"url", url}, {"opened", false}});
        return;
    }
    OpenUrl(url);
}

void DesktopHost::OpenUrl(const std::string& url) {
    std::string error;
    const bool opened = cr::UrlOpener::Open(url, error);
    if (!opened) {
        cr::Log::Info(kTag, "not opened: " + url + ": " + error);
    }
    cr::Trace::Emit("open-url", {{"url", url}, {"opened", opened}});
}

void DesktopHost::SubmitScore() {
    if (!cr::Preferences::Installed()) {
        return;
    }
    cr::PreferenceStore& store = cr::Preferences::Store();
    const std::string key = BestXPKey(GlobalVariables::iCurrentLevel.Get());
    // The key test lets a first result be stored even when it is 0, which also makes the level
    // appear on the leaderboard. After that only a higher value is written: with 120 stored, 90
    // changes nothing and 150 replaces it.
    if (!store.HasKey(key) || GamePlayManager::mi_XPPoint > store.GetInt(key)) {
        store.SetInt(key, GamePlayManager::mi_XPPoint);
    }
}

void DesktopHost::ShowLeaderboard() {
    const cr::PreferenceStore& store = cr::Preferences::Store();
    std::string body = "Score: " + std::to_string(store.GetInt(GlobalVariables::sTotalScoreInGame)) + "\n";
    int listed = 0;
    for (std::int32_t level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
        const std::string key = BestXPKey(level);
        // The key's presence, not its value, marks a level as completed, so a best of 0 XP is
        // still listed.
        if (store.HasKey(key)) {
            body += "Level " + std::to_string(level) + ": " + std::to_string(store.GetInt(key)) + " XP\n";
            ++listed;
        }
    }
    // The body already holds the score line, so the count decides whether to add this note.
    if (listed == 0) {
        body += "No level completed yet";
    }
    HostOverlay::Instance().ShowPanel("Leaderboard", body);
}

void DesktopHost::ShowAchievements() {
    const cr::PreferenceStore& store = cr::Preferences::Store();
    const ExternalInterfaceHandler& bridge = ExternalInterfaceHandler::Instance();
    std::string body;
    for (const std::string& id : bridge._AchievementIDs) {
        // Slots without a configured identifier are skipped, since their key would be the bare
        // prefix. The list follows slot order, not the order of unlocking.
        if (!id.empty() && store.GetInt(kAchievementKey + id) == 1) {
            body += TitleOf(id) + "\n";
        }
    }
    HostOverlay::Instance().ShowPanel("Achievements", body.empty() ? "None unlocked yet" : body);
}

void DesktopHost::UnlockAchievement(const std::string& id) {
    if (!cr::Preferences::Installed()) {
        return;
    }
    cr::PreferenceStore& store = cr::Preferences::Store();
    const std::string key = kAchievementKey + id;
    // Only a stored 1 counts as unlocked. Repeated unlocks write nothing and show no toast, but
    // are still traced, with `first` false.
    const bool first = store.GetInt(key) != 1;
    if (first) {
        store.SetInt(key, 1);
        HostOverlay::Instance().ShowToast("Achievement unlocked: " + TitleOf(id));
    }
    cr::Trace::Emit("achievement", {{"id", id}, {"first", first}});
}
