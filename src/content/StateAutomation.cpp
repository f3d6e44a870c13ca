/*
 * Hands the automation interface callbacks rather than values: each reads the game when it is
 * called, so registration can come before any scene exists. Enumeration fields are reported by
 * member name and the level as a number. The state dump and the outcome are assembled afresh on
 * each request, and handles to live components are tested for null first, because their scenes
 * come and go.
 */
#include "content/StateAutomation.h"

#include "frontend/LevelSelectionHandler.h"
#include "platform/app/AutomationProbes.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"

#include <string>
#include <vector>

namespace {

// Copies the names into strings of their own, so the registered list does not depend on the views
// it was built from.
template <class E>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (std::string_view name : EnumNames<E>()) {
        names.emplace_back(name);
    }
    return names;
}

// A condition on an enumeration-valued state field: compared by member name.
template <class E>
void RegisterEnumField(const char* key, const TracedState<E>& field) {
    // The list of names is built once, here, but the field is captured by reference and read on
    // each call. It must therefore outlive the registration, which a local or a component's member
    // would not.
    cr::AutomationProbes::RegisterNamed(key,
                                        {MemberNames<E>(), [&field] { return std::string(EnumName(field.Get())); }});
}

} // namespace

void RegisterStateAutomation() {
    RegisterEnumField("state", GlobalVariables::mGameState);
    RegisterEnumField("menu", GlobalVariables::mMenuState);
    RegisterEnumField("prompt", GlobalVariables::mInsState);
    RegisterEnumField("camera", GlobalVariables::mCameraMode);
    // The level selection screen's panel state; "" while no level selection is running.
    cr::AutomationProbes::RegisterNamed(
        "popup", {MemberNames<e_POPUP_STATE>(), [] {
                      // Fetched anew on each call, since the page may have been destroyed or
                      // replaced since the last one.
                      const LevelSelectionHandler* page = LevelSelectionHandler::Instance.Get();
                      return page ? std::string(EnumName(page->mPopUpState.Get())) : std::string();
                  }});
    // Always holds a value, even outside gameplay, because the chosen level is process-wide.
    cr::AutomationProbes::RegisterNumber(
        "level", [] { return std::optional<double>(static_cast<int>(GlobalVariables::iCurrentLevel)); });

    cr::AutomationProbes::SetStateDump([] {
        std::vector<cr::TraceField> fields;
        for (auto& [name, value] : GlobalVariables::StateFields()) {
            fields.emplace_back(name, value);
        }
        return fields;
    });

    // The level being played reports its scores; with no gameplay scene running they read as
    // null, not as zero. `failure` is the failure panel's title once the level has failed.
    cr::AutomationProbes::SetOutcome([] {
        cr::AutomationProbes::Outcome outcome;
        cr::TraceValue stars = nullptr;
        cr::TraceValue xp = nullptr;
        cr::TraceValue coins = nullptr;
        cr::TraceValue failure = nullptr;
        // The game state alone is not enough to go by: it is process-wide and can still read as
        // failed when no gameplay scene is left, so the result and scores are taken only while a
        // manager exists.
        if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
            stars = manager->unlockedStars;
            // A static that outlasts the manager; reading it outside this branch would report
            // points from an earlier level.
            xp = GamePlayManager::mi_XPPoint;
            coins = manager->coinsColledted;
            if (GlobalVariables::mGameState == eGAME_STATE::LevelFailed) {
                const cr::Text* title = manager->_LFTitle.Get();
                // A missing title gives an empty text instead of null, which keeps a failed level
                // distinct from one that has not failed.
                failure = title ? cr::TraceValue(title->text()) : cr::TraceValue("");
                outcome.levelResult = "failed";
            } else if (GlobalVariables::mGameState == eGAME_STATE::LevelComplete) {
                outcome.levelResult = "complete";
            }
        }
        // Level and train are reported with or without a gameplay scene. The train is stored
        // counting from 0 and reported from 1, so a stored 2 comes out as 3, matching the number
        // given when choosing it.
        outcome.fields = {{"level", static_cast<int>(GlobalVariables::iCurrentLevel)},
                          {"train", static_cast<int>(GlobalVariables::i_CurrentTrainSelected) + 1},
                          {"stars", stars},
                          {"xp", xp},
                          {"coins", coins},
                          {"failure", failure}};
        return outcome;
    });
}
