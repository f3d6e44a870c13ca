#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/GameEnums.h"

// Decides from the saved progress which achievements the player has earned and submits them
// through the bridge. Nothing remembers a submission: every check that finds its condition true
// submits again (the host keeps what is already unlocked). Lives on its own persistent object
// "AchievementsHandler", made on first use.
class AchievementsHandler : public cr::Component {
public:
    static constexpr const char* kObjectName = "AchievementsHandler";

    static AchievementsHandler& Instance();

    // Evaluates the rule of `_tag` against the preference store and, when it holds, sends the
    // bridge request SubmitAchievement for its achievement. A tag without a rule does nothing.
    void CheckForAchievements(eACHIEVEMENTSTAG _tag);

private:
    static inline cr::Ref<AchievementsHandler> mInstance;
};
