/*
 * Derives world values from the local ones along the parent chain and keeps position, rotation and
 * matrix until something on that chain moves. A read that fills a kept value calls Watched, which
 * clears unwatched_ up towards the root. A change calls Moved, which drops kept values down the
 * tree and stops at transforms where unwatched_ is still set. Code that writes a local value or
 * parent_ must therefore call Moved afterwards, or later reads return old values.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

namespace cr {

Vector3 Transform::position() const {
    if (!parent_) {
        return localPosition_;
    }
    if (!hasWorldPosition_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        hasWorldPosition_ = true;
        Watched();
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Moved();
}

Quaternion Transform::rotation() const {
    if (!parent_) {
        return localRotation_;
    }
    if (!hasWorldRotation_) {
        // Normalised at each level, so rounding does not build up into a scaling rotation in deep
        // chains.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        hasWorldRotation_ = true;
        Watched();
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Quaternion world = glm::normalize(rotation);
    // Solves parent * local = world for the local rotation.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Moved();
}

// Reading arms the counter: the next Moved raises it by one and sets unwatched_, so further moves
// do not count until something is read again.
std::uint64_t Transform::worldRevision() const {
    Watched();
    return worldRevision_;
}

void Transform::Moved() {
    if (unwatched_) {
        return; // nothing here or below keeps a value: no one to tell
    }
    unwatched_ = true;
    hasWorldPosition_ = false;
    hasWorldRotation_ = false;
    hasWorldMatrix_ = false;
    ++worldRevision_;
    for (Transform* child : children_) {
        child->Moved();
    }
}

void Transform::Watched() const {
    // May stop at the first transform already watched, because the ancestors of a watched
    // transform are watched too.
    for (const Transform* t = this; t && t->unwatched_; t = t->parent_) {
        t->unwatched_ = false;
    }
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes this in reverse. Unrotated at x
    // = 1 with scale 2, local x = 3 gives 1 + 2 * 3 = 7, and back (7 - 1) / 2 = 3.
    Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * localPoint);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale flattens its axis, so the local coordinate cannot be recovered; 0 keeps
    // infinity and NaN out of the result.
    auto safeDivide = [](float value, float scale) { return scale != 0 ? value / scale : 0.0f; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Matrix4 Transform::localToWorldMatrix() const {
    if (!hasWorldMatrix_) {
        Matrix4 local = glm::mat4_cast(localRotation_);
        // Scaling the columns equals multiplying by the scale on the right, which gives the same
        // order as TransformPoint.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vector4(localPosition_, 1.0f);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        hasWorldMatrix_ = true;
        Watched();
    }
    return worldMatrix_;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // Compares the squared length: a target nearer than about a millionth of a unit gives no
    // usable direction, and the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& offset, bool relativeToSelf) {
    // The offset is added in world units, so the scale of a parent does not stretch it.
    SetPosition(position() + (relativeToSelf ? rotation() * offset : offset));
}

void Transform::Rotate(const Vector3& degrees, bool relativeToSelf) {
    Quaternion turn = EulerToQuaternion(degrees);
    if (relativeToSelf) {
        // Turning on the right goes about the object's own axes; the other branch multiplies on
        // the left of the world rotation, about the world's axes.
        localRotation_ = glm::normalize(localRotation_ * turn);
        Moved();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    assert((parent == nullptr || !parent->IsChildOf(*this)) && "SetParent: the new parent is a descendant");
    // Pose and activity are read before parent_ changes; afterwards they would be derived from the
    // new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    if (parent_) {
        parent_->DetachChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    World::NoteHierarchyChanged();
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        // World scale 2 under a parent of scale 4 becomes local 0.5. Under a zero scale the world
        // value is kept, where InverseTransformPoint would give 0.
        auto safeDivide = [](float value, float scale) { return scale != 0 ? value / scale : value; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
        Moved();
    }
    // Comes last, so that whatever reacts to the change finds the new parent and the final pose.
    gameObject_->OnHierarchyActivityMayHaveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path;
    std::string_view rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* child : children_) {
        if (child->gameObject().name() == head) {
            // The first child with the name decides: if it lacks the rest of the path, a later
            // sibling of the same name is not tried.
            return rest.empty() ? child : child->Find(rest);
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

} // namespace cr
