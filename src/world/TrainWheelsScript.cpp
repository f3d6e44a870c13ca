/*
 * Sets the wheel body's spin limit once in Start, then chooses one drag a frame in Update, the
 * first matching case winning.
 */
#include "world/TrainWheelsScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"

#include <algorithm>

void TrainWheelsScript::Start() {
    _transform = &transform();
    transformPos = _transform->position();
    if (cr::Rigidbody* body = gameObject().GetComponent<cr::Rigidbody>()) {
        body->SetMaxAngularVelocity(kMaxAngularVelocity);
    }
}

void TrainWheelsScript::Update() {
    cr::Rigidbody* body = gameObject().GetComponent<cr::Rigidbody>();
    if (!body) {
        return;
    }
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (!manager) {
        body->SetDrag(kOutsideLevelDrag);
        return;
    }
    const eGAME_STATE state = GlobalVariables::mGameState;
    // Tested before the brake, so a brake held at a station cannot ease the holding drag down.
    if (state == eGAME_STATE::InitialDelay || state == eGAME_STATE::LevelComplete ||
        state == eGAME_STATE::LevelFailed || state == eGAME_STATE::Station) {
        body->SetDrag(kHaltedDrag);
    } else if (manager->mb_IsBreak) {
        // With f_DragSpeed 0.5 and a 0.02 s frame t is 0.01, so drag 0 becomes 0.03. The clamp
        // keeps a long frame from overshooting kBrakeDrag.
        const float t = std::clamp(static_cast<float>(cr::Time::deltaTime()) * f_DragSpeed, 0.0f, 1.0f);
        body->SetDrag(body->drag() + (kBrakeDrag - body->drag()) * t);
    } else {
        body->SetDrag(0);
    }
}
