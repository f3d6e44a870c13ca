#pragma once
#include "platform/core/Component.h"

namespace cr {
class GameObject;
}

// On the root of a group of scenery objects: when it starts, turns the group into plain
// decoration. For its own object and every object beneath it, in hierarchy order (an object,
// then its children depth-first, inactive ones included): clears the static flag; destroys the
// object's BoxCollider, or failing that its MeshCollider, and where one was destroyed makes sure
// the MeshRenderer is enabled; and destroys the MeshRenderer of an object whose name begins with
// "Cube" or "cube" (invisible helper boxes). Acts once; an object without these components is
// left as it is. Destruction takes effect at the end of the frame.
class Myscriptqov : public cr::Component {
public:
    void Start() override;

private:
    static void Strip(cr::GameObject& object);
};
