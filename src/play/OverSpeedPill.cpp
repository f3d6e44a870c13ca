/*
 * Picks the Image's picture every LateUpdate by comparing the player train's speed with its limit,
 * and sets the sprite only when the choice changes.
 */
#include "play/OverSpeedPill.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "play/TrainMovementScript.h"

#include <memory>

void OverSpeedPill::Start() {
    if (const cr::Image* image = gameObject().GetComponent<cr::Image>()) {
        normal_ = image->sprite();
    }
    overLimit_ = std::make_shared<const cr::Sprite>(cr::Sprite{kOverLimitPicture});
}

void OverSpeedPill::LateUpdate() {
    cr::Image* image = gameObject().GetComponent<cr::Image>();
    if (!image) {
        return;
    }
    const TrainMovementScript* train = TrainMovementScript::Instance.Get();
    // Strictly above: with a limit of 60, a speed of 60 keeps the normal picture.
    const bool over = train && train->m_fTrainSpeed > static_cast<float>(train->m_iSpeedLimiterValue);
    const cr::SpriteRef& wanted = over ? overLimit_ : normal_;
    if (image->sprite() != wanted) {
        image->SetSprite(wanted);
    }
}
