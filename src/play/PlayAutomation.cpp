#include "play/PlayAutomation.h"

#include "platform/app/AutomationProbes.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"

#include <optional>

void RegisterPlayAutomation() {
    cr::AutomationProbes::RegisterNumber(
        "xp", [] { return std::optional<double>(static_cast<double>(GamePlayManager::mi_XPPoint)); });
    cr::AutomationProbes::RegisterNumber("stars", []() -> std::optional<double> {
        const GamePlayManager* manager = GamePlayManager::Instance.Get();
        if (!manager) {
            return std::nullopt;
        }
        return static_cast<double>(manager->unlockedStars);
    });
    cr::AutomationProbes::RegisterNumber("speed", []() -> std::optional<double> {
        const TrainMovementScript* train = TrainMovementScript::Instance.Get();
        if (!train) {
            return std::nullopt;
        }
        return static_cast<double>(train->m_fTrainSpeed);
    });
}
