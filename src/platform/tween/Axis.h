#pragma once

namespace cr {

// Axis flags of the tween engines, with the values scenes store: X 2, Y 4, Z 8, W 16.
// Position, rotation and scale tweens read X, Y and Z; colour tweens read them as the red, green
// and blue channels and W as opacity. Path tweens accept W in their locks and ignore it.
enum class Axis : int {
    None = 0,
    X = 2,
    Y = 4,
    Z = 8,
    W = 16,
    XYZ = X | Y | Z,
    All = X | Y | Z | W,
};

constexpr Axis operator|(Axis a, Axis b) { return static_cast<Axis>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr bool HasAxis(Axis set, Axis axis) { return (static_cast<int>(set) & static_cast<int>(axis)) != 0; }

} // namespace cr
