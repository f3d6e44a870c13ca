#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace cr {
class Image;
}

// The older sound toggle picture: shows one of two pictures on `_target` from
// StaticVariables::soundOff and sets the master volume from it (1 when sound is on, 0 when off).
class SoundTextureChanger : public cr::Component {
public:
    cr::Ref<cr::Image> _target; // the picture that changes
    cr::SpriteRef _soundON;     // shown while soundOff is true
    cr::SpriteRef _soundOFF;    // shown while soundOff is false

    // Sets the master volume from soundOff, then ChangeTexture.
    void Awake() override;
    void ChangeTexture();
    // Flips StaticVariables::tilting and shows _soundON (now off) or _soundOFF (now on).
    void ChangeTiltTexture();

private:
    void Show(const cr::SpriteRef& sprite);
};
