#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <string>

// One promoted application's picture button on the promotion panel: pressing it asks to open
// the application's link.
class PromoApp : public cr::Component {
public:
    // The button's picture (an Image on this object or below it).
    cr::Ref<cr::Image> _image;
    // The link to open, exactly as the promotion list gives it.
    std::string _url;

    // Stores `url`, shows `sprite` (none: the button stays without picture) and makes a press of
    // the Button on this object call OnClick.
    void Setup(cr::SpriteRef sprite, std::string url);
    // Asks to open `_url` (trace `open-url`) when it is an http, https or market address; any
    // other link is refused with one log line.
    void OnClick();
};
