/*
 * Drives one property of an object from a start value to an end value, or feeds a number to a
 * callback. Advance turns the tween's clock into a progress of 0 to 1, taking delay and looping
 * into account; Apply eases that progress and blends the two values; Write puts the result on the
 * object. Resolve must have fixed both end values before the first Apply. It runs once, in the
 * constructor for From tweens and after the delay for the others, and a tween that cannot resolve
 * ends itself.
 */
#include "platform/tween/PropertyTween.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <cmath>

namespace cr {
namespace {

// Tolerance for clocks summed from frame times (1/60 s in single precision).
constexpr double kClockEpsilon = 1e-6;

// `base` with the components that `axes` names taken from `given`.
Vector4 Masked(const Vector4& base, const Vector4& given, Axis axes) {
    // For example, base (1,2,3,0) and given (9,9,9,0) with only X named give (9,2,3,0).
    Vector4 result = base;
    if (HasAxis(axes, Axis::X)) {
        result.x = given.x;
    }
    if (HasAxis(axes, Axis::Y)) {
        result.y = given.y;
    }
    if (HasAxis(axes, Axis::Z)) {
        result.z = given.z;
    }
    if (HasAxis(axes, Axis::W)) {
        result.w = given.w;
    }
    return result;
}

// True when the object or an ancestor was asked to be destroyed this frame.
bool Doomed(GameObject& object) {
    // Ancestors count because a child goes with its parent, although its own flag may not be set.
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().IsBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

} // namespace

PropertyTween::PropertyTween(GameObject& target, Property property, Mode mode, const Vector4& value, TweenParams params)
    : ActiveTween(target, params.ignoreTimeScale), property_(property), mode_(mode), given_(value),
      params_(std::move(params)) {
    // A From tween does not wait for its delay: the object takes the given value during
    // construction and holds it until the delay is over.
    if (mode_ == Mode::From) {
        resolved_ = Resolve();
        if (resolved_) {
            Apply(0);
        } else {
            End();
        }
    }
}

std::unique_ptr<PropertyTween> PropertyTween::MakeValue(GameObject& owner, float from, float to, TweenParams params,
                                                        std::function<void(float)> onStep) {
    // Both ends travel in x and y of the one given vector until Resolve unpacks them. The callback
    // can be set after construction because Mode::To applies nothing in the constructor.
    auto tween =
        std::make_unique<PropertyTween>(owner, Property::Value, Mode::To, Vector4(from, to, 0, 0), std::move(params));
    tween->onStep_ = std::move(onStep);
    return tween;
}

void PropertyTween::Advance(double seconds) {
    clock_ += seconds;
    double running = clock_ - params_.delay;
    // The clock includes the delay, so a negative `running` means the tween is still waiting, and
    // nothing has been read or written yet unless it is a From tween.
    if (running + kClockEpsilon < 0) {
        return;
    }
    if (!resolved_) {
        resolved_ = Resolve();
        if (!resolved_) {
            End();
            return;
        }
    }
    // Has to precede every Apply below, since Write uses the result of tintable() without a null
    // check.
    if (property_ == Property::Color && !tintable()) {
        End(); // the coloured part went away
        return;
    }
    double time = params_.time;
    // Without a duration the tween jumps to its end and finishes, even if a loop is set; this also
    // keeps the division below from dividing by zero.
    if (time <= 0) {
        Apply(1);
        Finish();
        return;
    }
    double cycles = std::max(0.0, running) / time;
    if (params_.loop == LoopType::None) {
        if (cycles + kClockEpsilon >= 1) {
            Apply(1);
            Finish();
        } else {
            Apply(cycles);
        }
        return;
    }
    // Splits the run into finished cycles and the progress within the present one. With a time of
    // 2 seconds, 3.5 seconds of running are 1.75 cycles: whole is 1 and within 0.75, so PingPong,
    // which runs odd cycles backwards, applies 0.25. The tolerance can round `whole` up past
    // `cycles`, hence the clamp at 0. Finish is not called on this path, so a looping tween does
    // not call onComplete.
    double whole = std::floor(cycles + kClockEpsilon);
    double within = std::max(0.0, cycles - whole);
    bool backwards = params_.loop == LoopType::PingPong && std::fmod(whole, 2.0) == 1.0;
    Apply(backwards ? 1 - within : within);
}

bool PropertyTween::Resolve() {
    if (property_ == Property::Value) {
        from_ = Vector4(given_.x, 0, 0, 0);
        to_ = Vector4(given_.y, 0, 0, 0);
        return true;
    }
    if (property_ == Property::Color) {
        Tintable* tint = target()->GetComponent<Tintable>();
        // A cross cast from the interface to the component that implements it. It gives null for a
        // null `tint` too, so one test covers both cases. The component's reference is kept so
        // that tintable() can notice when it goes away.
        auto* owner = dynamic_cast<Component*>(tint);
        if (!owner) {
            Log::Warning("tween", "'" + target()->name() + "' has no colour to tween; the colour tween is dropped");
            return false;
        }
        tintOwner_ = owner->SelfRef();
        tint_ = tint;
    }
    Vector4 current = Read();
    // Axes that are not named get a value that changes nothing: the current one for To and From, 0
    // for Add, 1 for Multiply. Scale (2,2,2) multiplied by (3,3,3) on X alone ends at (6,2,2).
    switch (mode_) {
    case Mode::To:
        from_ = current;
        to_ = Masked(current, given_, params_.axes);
        break;
    case Mode::Add:
        from_ = current;
        to_ = current + Masked(Vector4(0), given_, params_.axes);
        break;
    case Mode::Multiply:
        from_ = current;
        to_ = current * Masked(Vector4(1), given_, params_.axes);
        break;
    case Mode::From:
        from_ = Masked(current, given_, params_.axes);
        to_ = current;
        break;
    }
    // Rotations are blended as quaternions, so both ends are converted once here. The object's
    // present orientation is taken directly as a quaternion, without a detour through Euler
    // angles.
    if (property_ == Property::Rotation) {
        Transform& t = target()->transform();
        Quaternion now = params_.space == TweenSpace::Local ? t.localRotation() : t.rotation();
        fromRotation_ = mode_ == Mode::From ? EulerToQuaternion(Vector3(from_)) : now;
        toRotation_ = mode_ == Mode::From ? now : EulerToQuaternion(Vector3(to_));
    }
    return true;
}

void PropertyTween::Apply(double progress) {
    // Full progress skips the ease, so a drawn curve that does not end on 1 still lands on the end
    // value. In between, an ease may leave 0 to 1 and carry the value past either end.
    float eased =
        progress >= 1 ? 1.0f : Easing::Evaluate(params_.ease, static_cast<float>(progress), params_.curve.get());
    if (property_ == Property::Rotation) {
        // The turn takes the shorter way between the two orientations.
        Quaternion rotation = eased == 1   ? toRotation_
                              : eased == 0 ? fromRotation_
                                           : glm::slerp(fromRotation_, toRotation_, eased);
        Transform& t = target()->transform();
        if (params_.space == TweenSpace::Local) {
            t.SetLocalRotation(rotation);
        } else {
            t.SetRotation(rotation);
        }
        return;
    }
    // The end value is written as stored, free of rounding from the blend.
    Write(eased == 1 ? to_ : from_ + (to_ - from_) * eased);
}

void PropertyTween::Finish() {
    // Ending comes first, so onComplete already finds this tween ended. The callback is left out
    // when the object is gone or about to go.
    End();
    GameObject* object = target();
    if (params_.onComplete && object && !Doomed(*object)) {
        params_.onComplete();
    }
}

Tintable* PropertyTween::tintable() const {
    // The cast was made once in Resolve: a colour tween asks for its colour every frame.
    return tintOwner_.Get() ? tint_ : nullptr;
}

Vector4 PropertyTween::Read() const {
    Transform& t = target()->transform();
    bool local = params_.space == TweenSpace::Local;
    switch (property_) {
    case Property::Position:
        return Vector4(local ? t.localPosition() : t.position(), 0);
    case Property::Rotation:
        return Vector4(local ? t.localEulerAngles() : t.eulerAngles(), 0);
    case Property::Scale:
        // Scale is local whatever `space` says; Write does the same.
        return Vector4(t.localScale(), 0);
    case Property::Color: {
        Color c = tintable()->color();
        return Vector4(c.r, c.g, c.b, c.a);
    }
    case Property::Value:
        break;
    }
    return from_;
}

void PropertyTween::Write(const Vector4& value) {
    Transform& t = target()->transform();
    bool local = params_.space == TweenSpace::Local;
    switch (property_) {
    case Property::Position: {
        Vector3 before = local ? t.localPosition() : t.position();
        // The present value is read again at each step and only the named axes are replaced, so
        // another tween can drive the remaining axes at the same time.
        Vector3 after = Masked(Vector4(before, 0), value, params_.axes);
        if (local) {
            t.SetLocalPosition(after);
        } else {
            t.SetPosition(after);
        }
        Vector3 motion = after - before;
        // Faces the way the object moved in this step. Steps of a millionth of a unit or less keep
        // the old rotation, as their direction means little.
        if (params_.orientToPath && glm::dot(motion, motion) > 1e-12f) {
            if (local) {
                t.SetLocalRotation(LookRotation(motion));
            } else {
                t.SetRotation(LookRotation(motion));
            }
        }
        break;
    }
    case Property::Scale:
        t.SetLocalScale(Masked(Vector4(t.localScale(), 0), value, params_.axes));
        break;
    case Property::Color: {
        Tintable* tint = tintable();
        Color c = tint->color();
        // A fade names only W, so red, green and blue stay as they are at this moment.
        Vector4 mixed = Masked(Vector4(c.r, c.g, c.b, c.a), value, params_.axes);
        tint->SetColor({mixed.x, mixed.y, mixed.z, mixed.w});
        break;
    }
    case Property::Value:
        if (onStep_) {
            onStep_(value.x);
        }
        break;
    case Property::Rotation:
        break; // written by Apply
    }
}

} // namespace cr
