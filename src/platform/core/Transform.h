#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace cr {

class GameObject;

// Position, rotation and scale of a GameObject, relative to its parent (local) and to the world.
// World values are derived from the parent chain when read; setting one sets the local value that
// gives it. Euler angles are degrees, applied Z, X, then Y. Every object has exactly one
// Transform, owned by the object.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = glm::normalize(rotation);
        Moved();
    }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = EulerToQuaternion(degrees);
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        Moved();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // Product of the scales down the chain (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * kVectorForward; }
    Vector3 right() const { return rotation() * kVectorRight; }
    Vector3 up() const { return rotation() * kVectorUp; }

    // Local point / direction of this transform into world space, and back. Directions ignore
    // position and scale.
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Matrix4 localToWorldMatrix() const;

    // Turns the object so that +Z points at `target` and +Y is as near `worldUp` as it can be.
    void LookAt(const Vector3& target, const Vector3& worldUp = kVectorUp);
    void LookAt(const Transform& target, const Vector3& worldUp = kVectorUp) { LookAt(target.position(), worldUp); }
    // Moves by `offset` in world axes (relativeToSelf = false) or in the object's own axes.
    void Translate(const Vector3& offset, bool relativeToSelf = true);
    // Turns by Euler angles (degrees) about the object's own axes or about the world's.
    void Rotate(const Vector3& degrees, bool relativeToSelf = true);

    // Hierarchy. SetParent keeps the world position, rotation and scale unless told otherwise;
    // a null parent makes the object a root. Setting a descendant as parent is a contract error.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    // The direct child with this name ("a/b" descends), active or not; null when there is none.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Grows by one whenever this transform's world pose may have changed (its own local values,
    // or those or the parent of an ancestor) since the last read of worldRevision(): a reader
    // that sees the same number twice knows the world position, rotation and scale are as they
    // were.
    std::uint64_t worldRevision() const;

private:
    friend class GameObject;
    friend class World;
    void DetachChild(Transform* child);
    // Called after a local value or the parent changed: forgets the world values kept below.
    void Moved();
    // Marks this transform and its ancestors as holding kept values (or watched revisions), so
    // that the next move above reaches them.
    void Watched() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_; // in the order they were attached
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // World values kept from the last read, valid until something moves on the way to the root. The
    // renderer reads every object's matrix every frame, and most objects never move.
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Matrix4 worldMatrix_{1.0f};
    mutable bool hasWorldPosition_ = false;
    mutable bool hasWorldMatrix_ = false;
    mutable bool hasWorldRotation_ = false;
    // True while neither this transform nor any below it keeps a value or is watched: a move then
    // need not walk further down.
    mutable bool unwatched_ = true;
    mutable std::uint64_t worldRevision_ = 0;
};

} // namespace cr
