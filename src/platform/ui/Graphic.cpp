/*
 * Registers each graphic with its element's RectTransform on waking, which is how layout and
 * drawing find it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cassert>

namespace cr {

void Graphic::Awake() {
    if (RectTransform* element = gameObject().GetComponent<RectTransform>()) {
        // Waking again with the same graphic is allowed.
        assert((!element->graphic_ || element->graphic_.Get() == this) &&
               "Graphic: an interface element has at most one graphic");
        element->graphic_ = SelfRefAs<Graphic>();
    }
}

} // namespace cr
