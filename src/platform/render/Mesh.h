#pragma once
#include "platform/core/Math.h"

#include <string>

namespace cr {

// The shape a renderer draws, described by its kind and size in the object's local space (before
// the object's scale), centred on the object's origin. Models are built from such parameters
// when the windowed renderer draws them; nothing is loaded from model files.
struct Mesh {
    enum class Kind {
        Box,      // size: full edge lengths along x, y, z
        Cylinder, // size: x and z the diameters, y the height; axis along local y
        Sphere,   // size: the diameters along x, y, z
        Plane,    // size: x and z the edge lengths; facing +y, y ignored
    };

    std::string name; // for logs and tests, e.g. "Sleeper" or "WaterSurface"
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1}; // metres
};

} // namespace cr
