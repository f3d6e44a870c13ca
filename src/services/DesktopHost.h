#pragma once
#include "services/PlatformHost.h"

#include <cstdint>
#include <string>

// The desktop's own game services, in place of a phone's:
// - SignIn: the local profile is always signed in (answers success at once);
// - SubmitScore: keeps the best XP of the current level ("LeaderboardBestXP" + the level
//   number); ShowLeaderboard lists the saved score ("GameScoreforLeaderboard") and each level's
//   best in the overlay panel;
// - achievements are kept in the preference store ("Achievement_" + the identifier = 1), with a
//   toast the first time; ShowAchievement lists them in the overlay panel;
// - ShareIt, shareunlocktrains: the share text (setting "services.share_text") goes to the
//   clipboard where there is one, always to the trace (`share`), with a toast;
// - Rateit, MoreGames: open the address of "services.rate_url" or "services.more_games_url"
//   in the browser (traced `open-url` with `opened`);
// - ShowPopUpAds: the desktop shows no pop-up adverts.
// Every request but the advert one is answered through the bridge's "OnReturn".
class DesktopHost : public PlatformHost {
public:
    static constexpr const char* kBestXPKey = "LeaderboardBestXP";
    static constexpr const char* kAchievementKey = "Achievement_";

    void Serve(eBUTTON_CALL_STATE request, const std::string& data) override;
    void UnlockAchievement(const std::string& id) override;

    // The store key of level `level`'s best XP.
    static std::string BestXPKey(std::int32_t level);

private:
    void Share();
    // Opens the address held by `setting`; nothing (traced) when it is empty.
    void OpenAddress(const char* setting);
    // Opens `url` through the system's opener when it accepts it; traced as `open-url` either way.
    void OpenUrl(const std::string& url);
    void SubmitScore();
    void ShowLeaderboard();
    void ShowAchievements();
};
