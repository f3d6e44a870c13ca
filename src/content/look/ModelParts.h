#pragma once
#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace cr {

class GameObject;
class MeshRenderer;
struct Material;
struct Mesh;

// Small helpers that dress objects with render data.
class ModelParts {
public:
    // Layers of the render data: big things (ground, track, stations, trains) on the default
    // layer, drawn as far as the camera sees; small trackside details (signals, gate arms and
    // posts) on a layer the gameplay camera stops drawing beyond its far-layer cull distance.
    static constexpr int kBigLayer = 0;
    static constexpr int kTracksideDetailLayer = 8;

    // Puts a renderer of `mesh` with the shared `material` on `object` itself.
    static MeshRenderer& Attach(GameObject& object, std::shared_ptr<const Mesh> mesh,
                                std::shared_ptr<Material> material);

    // A new child of `parent` named `name` at `localPosition` in the parent's space, on `layer`,
    // drawing `mesh` with `material`.
    static GameObject& Add(GameObject& parent, std::string name, const Vector3& localPosition,
                           std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, int layer = kBigLayer);
};

} // namespace cr
