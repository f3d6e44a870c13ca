/*
 * Turns a list of segments into child objects laid end to end, carrying a running position and
 * rotation from one piece to the next in the parent's frame. Each piece gets its place first, then
 * an optional collider made from a ribbon mesh, and its RailPiece last.
 */
#include "platform/physics/RailRunBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

// A flat ribbon along the centre line, in the piece's local space.
std::shared_ptr<TriangleMesh> BedOf(const RailSegment& segment, float width, float spacing) {
    auto mesh = std::make_shared<TriangleMesh>();
    float length = segment.length();
    // Two cross-sections describe a straight exactly. An arc 31.4 metres long at spacing 2 gets 16
    // sections, thus 17 cross-sections; the 0.1 floor keeps a zero spacing from dividing by zero.
    int sections = segment.kind == RailSegment::Kind::Straight
                       ? 1
                       : std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 0.1f))));
    for (int i = 0; i <= sections; ++i) {
        float s = length * static_cast<float>(i) / static_cast<float>(sections);
        Vector3 point = segment.PointAt(s);
        Vector3 tangent = segment.TangentAt(s);
        // The cross product has no vertical part, so the bed stays level from side to side on a
        // gradient. It points right of travel, so vertices go in left, right.
        Vector3 across = glm::normalize(glm::cross(Vector3(0, 1, 0), tangent)) * (width * 0.5f);
        mesh->vertices.push_back(point - across);
        mesh->vertices.push_back(point + across);
    }
    for (int i = 0; i < sections; ++i) {
        std::uint32_t a = static_cast<std::uint32_t>(2 * i);
        // Wound so that both triangles face up. Section 1 starts at vertex 2 and gives 2, 4, 3 and
        // 3, 4, 5.
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

} // namespace

std::vector<GameObject*> RailRunBuilder::Build(GameObject& parent, const std::vector<RailSegment>& segments,
                                               const Options& options) {
    std::vector<GameObject*> pieces;
    // The whole list is checked before any object is created, so a bad segment leaves no partial
    // run behind.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::string why;
        if (!segments[i].IsValid(&why)) {
            Log::Warning("physics", "track run \"" + parent.name() + "\": segment " + std::to_string(i) + ": " + why);
            return {};
        }
    }
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const RailSegment& segment = segments[i];
        GameObject& piece = parent.world().CreateObject(options.namePrefix + std::to_string(i), parent.scene());
        piece.transform().SetParent(&parent.transform(), false);
        piece.transform().SetLocalPosition(position);
        piece.transform().SetLocalRotation(rotation);
        if (options.colliders) {
            piece.AddComponent<MeshCollider>(BedOf(segment, options.bedWidth, options.bedSampleSpacing));
        }
        piece.AddComponent<RailPiece>(segment);
        pieces.push_back(&piece);
        float length = segment.length();
        // The position must move on before the rotation changes, as the end point is in this
        // piece's frame. A level right arc of radius 100 and 90 degrees ends at (100, 0, 100),
        // heading +X.
        position += rotation * segment.PointAt(length);
        // Only yaw carries over; each segment brings its own gradient. Normalizing stops rounding
        // from building up over a long run.
        rotation = glm::normalize(rotation * glm::angleAxis(segment.HeadingAt(length), kVectorUp));
    }
    return pieces;
}

} // namespace cr
