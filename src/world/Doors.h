#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The four door leaves of one compartment, as the train opens them at stations: left front and
// back, right front and back. A plain record; a leaf left empty is skipped.
struct Doors {
    cr::Ref<cr::GameObject> _DoorLF;
    cr::Ref<cr::GameObject> _DoorLB;
    cr::Ref<cr::GameObject> _DoorRF;
    cr::Ref<cr::GameObject> _DoorRB;
};
