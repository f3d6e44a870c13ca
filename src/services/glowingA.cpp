/*
 * Counts frame time and swaps the picture's colour when the interval is reached.
 */
#include "services/glowingA.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void glowingA::Update() {
    f_timer += cr::Time::deltaTime();
    if (f_timer < f_Targettimer) {
        return;
    }
    colorTag = colorTag == 0 ? 1 : 0;
    if (cr::Image* picture = gameObject().GetComponent<cr::Image>()) {
        picture->SetColor(colorTag == 1 ? _color2 : _color1);
    }
    // Time past the interval is dropped, not carried over.
    f_timer = 0;
}
