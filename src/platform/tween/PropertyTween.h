#pragma once
#include "platform/core/Math.h"
#include "platform/tween/ActiveTween.h"
#include "platform/tween/TweenParams.h"

#include <functional>

namespace cr {

class Component;
class Tintable;

// A tween of one property of one object, run by the TweenSystem: position, rotation, scale,
// colour (through the object's Tintable) or a plain value handed to a callback.
//
// Values travel as 4-vectors: x, y, z for positions, Euler angles (degrees) and scales; r, g, b, a
// for colours; (from, to) in x, y for plain values. Start values are read when the delay is over,
// except for From tweens, which put the object on the given value at once and run back to where
// it was.
class PropertyTween final : public ActiveTween {
public:
    enum class Property { Position, Rotation, Scale, Color, Value };
    enum class Mode {
        To,       // to the given value
        Add,      // by the given offset from where it starts
        Multiply, // to the start value times the given factors
        From,     // from the given value back to the current one
    };

    PropertyTween(GameObject& target, Property property, Mode mode, const Vector4& value, TweenParams params);
    // Plain value tween: `onStep` gets the value at every step, `to` exactly at the last one.
    static std::unique_ptr<PropertyTween> MakeValue(GameObject& owner, float from, float to, TweenParams params,
                                                    std::function<void(float)> onStep);

    void Advance(double seconds) override;

private:
    // Reads the start and end values; false (logged) when the object lacks what the tween drives.
    bool Resolve();
    void Apply(double progress);
    void Finish();
    Vector4 Read() const;
    void Write(const Vector4& value);
    Tintable* tintable() const;

    Property property_;
    Mode mode_;
    Vector4 given_;
    TweenParams params_;
    std::function<void(float)> onStep_;
    double clock_ = 0;      // seconds on this tween's clock since it was made, delay included
    bool resolved_ = false; // start and end values are known
    Vector4 from_{0};
    Vector4 to_{0};
    Quaternion fromRotation_{1, 0, 0, 0};
    Quaternion toRotation_{1, 0, 0, 0};
    Ref<Component> tintOwner_; // the component that implements Tintable, for colour tweens
    Tintable* tint_ = nullptr; // that component as a Tintable, used only while tintOwner_ is live
};

} // namespace cr
