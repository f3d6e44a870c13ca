/*
 * Lists and resets the traced state fields, and looks up prices and level-group requirements in
 * constant tables. StateFields and ResetStateFields each name the fields by hand, so a new field
 * must be added to both.
 */
#include "state/GlobalVariables.h"

std::vector<std::pair<std::string, cr::TraceValue>> GlobalVariables::StateFields() {
    std::vector<std::pair<std::string, cr::TraceValue>> fields;
    // Generic because the fields are TracedState of different types; each entry holds the value at
    // the time of the call.
    auto add = [&fields](const auto& field) { fields.emplace_back(std::string(field.Name()), field.AsTraceValue()); };
    add(mGameState);
    add(mCurrentScene);
    add(mCameraMode);
    add(mMenuState);
    add(mInsTrigger);
    add(mInsState);
    add(mInsSubState);
    add(sSceneToBeLoaded);
    add(iCurrentLevel);
    add(iNextLevelToUnlock);
    add(i_CurrentTrainSelected);
    return fields;
}

void GlobalVariables::ResetStateFields() {
    mGameState.Reset();
    mCurrentScene.Reset();
    mCameraMode.Reset();
    mMenuState.Reset();
    mInsTrigger.Reset();
    mInsState.Reset();
    mInsSubState.Reset();
    sSceneToBeLoaded.Reset();
    iCurrentLevel.Reset();
    iNextLevelToUnlock.Reset();
    i_CurrentTrainSelected.Reset();
}

std::int32_t GlobalVariables::TrainCost(std::int32_t trainIndex) {
    // Index 0 also costs 0, so that result alone does not tell a bad index from the first train.
    if (trainIndex < 0 || trainIndex >= iTotalTrainsAvalaiable) {
        return 0;
    }
    return kTrainCosts[static_cast<std::size_t>(trainIndex)];
}

std::optional<LevelGroupRequirement> GlobalVariables::RequirementForUnlockedLevels(std::int32_t unlockedLevels) {
    for (const LevelGroupRequirement& group : kLevelGroups) {
        if (group.firstLevel - 1 == unlockedLevels) {
            return group;
        }
    }
    return std::nullopt;
}
