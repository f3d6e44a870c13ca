#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cr {

// World space: Y up, +Z forward, +X right (left-handed); one unit is one metre.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kVectorUp{0, 1, 0};
inline constexpr Vector3 kVectorForward{0, 0, 1};
inline constexpr Vector3 kVectorRight{1, 0, 0};

// Rotation for Euler angles in degrees, applied Z first, then X, then Y (all about fixed axes).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees (each 0 … 360) that EulerToQuaternion turns back into `rotation`.
// At ±90° of X (gimbal lock) the Z angle is reported as 0 and Y carries the turn.
Vector3 QuaternionToEuler(const Quaternion& rotation);
// QuaternionToEuler(rotation).x alone, and its .y and .z alone, to the same bit, for readers
// that need only those (each skips the other angles' trigonometry).
float QuaternionToEulerX(const Quaternion& rotation);
Vector2 QuaternionToEulerYZ(const Quaternion& rotation);
// Rotation that turns +Z toward `forward` and +Y as near `up` as it can; identity for a zero
// direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);

// `value` limited to 0 … 1 (0 for NaN).
float Clamp01(float value);
// From the angle `from` toward `to` (degrees) the shorter way round, by the fraction `t`
// (limited to 0 … 1).
float LerpAngle(float from, float to, float t);

} // namespace cr
