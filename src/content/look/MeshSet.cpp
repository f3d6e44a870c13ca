/*
 * Finds or creates the shared description for a name, kind and rounded size, so equal requests get
 * the same pointer.
 */
#include "content/look/MeshSet.h"

#include <cmath>

namespace cr {

std::shared_ptr<const Mesh> MeshSet::Get(const std::string& name, Mesh::Kind kind, const Vector3& size) {
    const long x = std::lround(size.x * 100.0f);
    const long y = std::lround(size.y * 100.0f);
    const long z = std::lround(size.z * 100.0f);
    Key key{name, static_cast<int>(kind), x, y, z};
    auto found = meshes_.find(key);
    if (found != meshes_.end()) {
        return found->second;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->kind = kind;
    // Sized from the rounded key, not the request, so whoever asks first makes no difference:
    // 1.234 gives 123, then 1.23.
    mesh->size = Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) / 100.0f;
    return meshes_.emplace(std::move(key), std::move(mesh)).first->second;
}

} // namespace cr
