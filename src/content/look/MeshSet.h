#pragma once
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace cr {

// The mesh descriptions of one scene build, one per shape: every renderer that draws the same
// shape (name, kind and size) points at the same description, which is what lets the renderer
// draw repeated shapes (sleeper beds, rails, wheelsets, lamps) as one instanced batch.
//
// Sizes are kept to the centimetre: shapes that differ by less share one description, sized as
// the first request rounded to whole centimetres.
class MeshSet {
public:
    std::shared_ptr<const Mesh> Get(const std::string& name, Mesh::Kind kind, const Vector3& size);

    // How many distinct shapes were asked for.
    std::size_t size() const { return meshes_.size(); }

private:
    using Key = std::tuple<std::string, int, long, long, long>; // name, kind, size in centimetres
    std::map<Key, std::shared_ptr<const Mesh>> meshes_;
};

} // namespace cr
