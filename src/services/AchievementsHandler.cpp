/*
 * Matches a tag against a fixed table of thresholds and passes an earned achievement to
 * ExternalInterfaceHandler. The counts are read from the preference store at the moment of the
 * check, so a caller must save new progress before asking.
 */
#include "services/AchievementsHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/PersistentService.h"
#include "state/GlobalVariables.h"

#include <cstdint>
#include <string_view>

namespace {

// One achievement rule: the stored count it reads, the least value that earns it, and what it
// earns.
struct Rule {
    // The search key of the table. The lookup stops at the first match, so a second rule with the
    // same tag would never be reached.
    eACHIEVEMENTSTAG tag;
    std::string_view key;
    // Inclusive: with Collect_50_Stars a stored 50 submits Achievement8, while 49 submits nothing.
    std::int32_t atLeast;
    eACHIEVEMENTS_STATE achievement;
};

// The three-star achievement asks for 105 stars: a fixed number, not three stars of every level.
constexpr Rule kRules[] = {
    {eACHIEVEMENTSTAG::Unlock_Level_6, GlobalVariables::sTotalUnlockedLevels, 6, eACHIEVEMENTS_STATE::Achievement1},
    {eACHIEVEMENTSTAG::Unlock_Level_11, GlobalVariables::sTotalUnlockedLevels, 11, eACHIEVEMENTS_STATE::Achievement2},
    {eACHIEVEMENTSTAG::Unlock_Level_16, GlobalVariables::sTotalUnlockedLevels, 16, eACHIEVEMENTS_STATE::Achievement3},
    {eACHIEVEMENTSTAG::Unlock_Level_21, GlobalVariables::sTotalUnlockedLevels, 21, eACHIEVEMENTS_STATE::Achievement4},
    {eACHIEVEMENTSTAG::Unlock_Level_26, GlobalVariables::sTotalUnlockedLevels, 26, eACHIEVEMENTS_STATE::Achievement5},
    {eACHIEVEMENTSTAG::Unlock_Level_31, GlobalVariables::sTotalUnlockedLevels, 31, eACHIEVEMENTS_STATE::Achievement6},
    {eACHIEVEMENTSTAG::Unlock_AllTrains, GlobalVariables::sTotalTrainsUnlocked, GlobalVariables::iTotalTrainsAvalaiable,
     eACHIEVEMENTS_STATE::Achievement7},
    {eACHIEVEMENTSTAG::Collect_50_Stars, GlobalVariables::sTotalStarsGained, 50, eACHIEVEMENTS_STATE::Achievement8},
    {eACHIEVEMENTSTAG::Collect_100_Stars, GlobalVariables::sTotalStarsGained, 100, eACHIEVEMENTS_STATE::Achievement9},
    {eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars, GlobalVariables::sTotalStarsGained, 105,
     eACHIEVEMENTS_STATE::Achievement10},
};

} // namespace

AchievementsHandler& AchievementsHandler::Instance() {
    return PersistentService(mInstance, kObjectName);
}

void AchievementsHandler::CheckForAchievements(eACHIEVEMENTSTAG _tag) {
    for (const Rule& rule : kRules) {
        if (rule.tag != _tag) {
            continue;
        }
        if (cr::Preferences::Store().GetInt(rule.key) >= rule.atLeast) {
            ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitAchievement, "", nullptr,
                                                             rule.achievement, eADS_STATE::None);
        }
        // Ends the search whether or not the threshold was met. Rules sharing a count are not
        // checked together: at 105 stars the 50, 100 and 105 rules each need a call with their own
        // tag.
        return;
    }
}
