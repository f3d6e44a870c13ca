#include "platform/core/Math.h"

#include <cmath>

namespace cr {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // Values that round to 360 read as 0, so a round trip of 0 gives 0.
    if (wrapped >= 359.9999f) {
        wrapped = 0;
    }
    return wrapped;
}
} // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * kDegToRad, kVectorRight);
    Quaternion qy = glm::angleAxis(degrees.y * kDegToRad, kVectorUp);
    Quaternion qz = glm::angleAxis(degrees.z * kDegToRad, kVectorForward);
    return qy * qx * qz;
}

namespace {
// The rotation matrix the Euler angles are read from, and the sine of X in it. For
// R = Ry·Rx·Rz: row 1 is (cx·sz, cx·cz, −sx); column 2 holds (sy·cx, −sx, cy·cx).
struct EulerReading {
    glm::mat3 m; // m[column][row]
    float sinX;
};

EulerReading ReadEuler(const Quaternion& rotation) {
    EulerReading reading{glm::mat3_cast(glm::normalize(rotation)), 0};
    reading.sinX = std::fmax(-1.0f, std::fmin(1.0f, -reading.m[2][1]));
    return reading;
}

float EulerX(const EulerReading& r) {
    return WrapDegrees(std::asin(r.sinX) * kRadToDeg);
}

Vector2 EulerYZ(const EulerReading& r) {
    float y;
    float z;
    if (std::fabs(r.sinX) < 0.99999f) {
        y = std::atan2(r.m[2][0], r.m[2][2]);
        z = std::atan2(r.m[0][1], r.m[1][1]);
    } else {
        // Gimbal lock: Z folds into Y. Row 0 is then (cos(y ∓ z), ±sin(y ∓ z), 0), so with
        // z = 0 the whole turn is read into y.
        z = 0;
        y = std::atan2(r.m[1][0] * r.sinX, r.m[0][0]);
    }
    return {WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}
} // namespace

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    const EulerReading reading = ReadEuler(rotation);
    const Vector2 yz = EulerYZ(reading);
    return {EulerX(reading), yz.x, yz.y};
}

float QuaternionToEulerX(const Quaternion& rotation) {
    return EulerX(ReadEuler(rotation));
}

Vector2 QuaternionToEulerYZ(const Quaternion& rotation) {
    return EulerYZ(ReadEuler(rotation));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return Quaternion(1, 0, 0, 0);
    }
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: any axis at right angles will do.
        r = glm::cross(kVectorForward, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: where +X, +Y, +Z go
    return glm::normalize(glm::quat_cast(basis));
}

float Clamp01(float value) {
    // Written so that NaN gives 0.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return from + delta * Clamp01(t);
}

} // namespace cr
