/*
 * Creates child objects under a parent and gives them a renderer, with Add placing the child and
 * then handing it to Attach.
 */
#include "content/look/ModelParts.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace cr {

// Ties the layer number to the camera's culled range, so changing one without the other stops the
// build.
static_assert(ModelParts::kTracksideDetailLayer >= ::CameraSmoothFollowWithRotation::kFirstFarCulledLayer &&
                  ModelParts::kTracksideDetailLayer <= ::CameraSmoothFollowWithRotation::kLastFarCulledLayer,
              "trackside details must sit on a layer the gameplay camera culls at distance");

MeshRenderer& ModelParts::Attach(GameObject& object, std::shared_ptr<const Mesh> mesh,
                                 std::shared_ptr<Material> material) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

GameObject& ModelParts::Add(GameObject& parent, std::string name, const Vector3& localPosition,
                            std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, int layer) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(localPosition);
    // The layer comes from the argument, not from the parent: a part of a trackside item must be
    // passed that layer, or it lands on kBigLayer.
    object.SetLayer(layer);
    Attach(object, std::move(mesh), std::move(material));
    return object;
}

} // namespace cr
