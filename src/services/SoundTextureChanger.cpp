/*
 * Brings a toggle picture and the master volume into line with StaticVariables::soundOff, and
 * flips the separate tilting flag with its picture. ChangeTexture reads soundOff without changing
 * it, so a new value must be set before the call.
 */
#include "services/SoundTextureChanger.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "services/StaticVariables.h"

namespace {
void ApplySoundOff() {
    cr::AudioListener::SetVolume(StaticVariables::soundOff ? 0.0f : 1.0f);
}
} // namespace

void SoundTextureChanger::Show(const cr::SpriteRef& sprite) {
    // With no target the picture step is skipped, while flags and volume still change.
    if (cr::Image* picture = _target.Get()) {
        picture->SetSprite(sprite);
    }
}

void SoundTextureChanger::Awake() {
    ApplySoundOff();
    ChangeTexture();
}

void SoundTextureChanger::ChangeTexture() {
    Show(StaticVariables::soundOff ? _soundON : _soundOFF);
    ApplySoundOff();
}

void SoundTextureChanger::ChangeTiltTexture() {
    if (StaticVariables::tilting) {
        StaticVariables::tilting = false;
        cr::Log::Info("sound", "Tiltfalse");
        Show(_soundON);
    } else {
        StaticVariables::tilting = true;
        Show(_soundOFF);
    }
}
