#include "play/PlayAutomation.h"

#include "platform/app/AutomationProbes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "play/GamePlayManager.h"
#include "play/TrainCollisionHandler.h"
#include "play/TrainMovementScript.h"
#include "traffic/Train_ai.h"
#include "traffic/hoMove.h"

#include "state/EnumNames.h"
#include "state/GameEnums.h"
#include <algorithm>
#include <optional>
#include <string>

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
    // The throttle demand the train drives by (`f_DiffInSpeed`), as the frame's updates set it.
    cr::AutomationProbes::RegisterNumber("throttle", []() -> std::optional<double> {
        const GamePlayManager* manager = GamePlayManager::Instance.Get();
        if (!manager) {
            return std::nullopt;
        }
        return static_cast<double>(manager->f_DiffInSpeed);
    });
    cr::AutomationProbes::RegisterNumber("speed", []() -> std::optional<double> {
        const TrainMovementScript* train = TrainMovementScript::Instance.Get();
        if (!train) {
            return std::nullopt;
        }
        return static_cast<double>(train->m_fTrainSpeed);
    });
    // zone:KIND — the player's engine is inside a zone of that kind (a track zone's kind, or a
    // tutorial zone's prompt kind).
    cr::AutomationProbes::RegisterPredicate(
        "zone", {[](std::string_view kind) -> std::string {
                     std::string name(kind);
                     bool known = ParseEnum<eTRIGGER_STATE>(name).has_value() ||
                                  ParseEnum<e_INSTRUCTION_TRIGGER>(name).has_value();
                     return known ? std::string() : "no zone kind \"" + name + "\"";
                 },
                 [](std::string_view kind) {
                     const std::vector<std::string>& inside = TrainCollisionHandler::EngineZoneKinds();
                     return std::find(inside.begin(), inside.end(), kind) != inside.end();
                 }});
    // traffic:NAME=EVENT — the last traffic event of the AI vehicle NAME ("start", "stop", "end",
    // or "idle" before it has started). A train is read by its leading car's mover, the first
    // found under its object; a rolling train reads "start" once released.
    cr::AutomationProbes::RegisterKeyed("traffic", [](std::string_view name) -> std::optional<std::string> {
        const cr::GameObject* vehicle = cr::World::HasCurrent() ? cr::World::Current().Find(name) : nullptr;
        if (!vehicle) {
            return std::nullopt;
        }
        if (const hoMove* mover = vehicle->GetComponentInChildren<hoMove>()) {
            return mover->lastTrafficEvent();
        }
        // A rolling train has only the one event: it starts when its zone releases it.
        if (const Train_ai* rolling = vehicle->GetComponent<Train_ai>()) {
            return std::string(rolling->enabled() ? "start" : "idle");
        }
        return std::nullopt;
    });
}
