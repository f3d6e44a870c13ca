/*
 * Builds tweens from simple calls and hands them to the current TweenSystem, which returns the id
 * that the handle wraps. The property calls go through Start and differ only in the property, the
 * mode and how their argument is packed into a 4-vector; value and path tweens build their own
 * objects. When no system is running, creating a tween logs a warning and gives an empty handle,
 * while Stop, Pause, Resume and Count quietly do nothing or give 0.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/PathMotion.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenSystem.h"

namespace cr {
namespace {

using Property = PropertyTween::Property;
using Mode = PropertyTween::Mode;

TweenSystem* System(const GameObject& object) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Warning("tween", "no tween system is running; the tween of '" + object.name() + "' is dropped");
    }
    return system;
}

// The system is looked up before the tween is built. This matters for From tweens, whose
// constructor already moves the object: without a system the object stays untouched.
TweenHandle Start(GameObject& object, Property property, Mode mode, const Vector4& value, TweenParams params) {
    TweenSystem* system = System(object);
    if (!system) {
        return {};
    }
    return TweenHandle(system->Add(std::make_unique<PropertyTween>(object, property, mode, value, std::move(params))));
}

// Used by the scale calls to override the caller's space, as scale is read and written locally.
TweenParams InSpace(TweenParams params, TweenSpace space) {
    params.space = space;
    return params;
}

} // namespace

TweenHandle Tween::MoveTo(GameObject& object, const Vector3& position, TweenParams params) {
    return Start(object, Property::Position, Mode::To, Vector4(position, 0), std::move(params));
}

// The offset is added to the position read once the delay is over, not to the one at the time of
// this call.
TweenHandle Tween::MoveBy(GameObject& object, const Vector3& offset, TweenParams params) {
    return Start(object, Property::Position, Mode::Add, Vector4(offset, 0), std::move(params));
}

// The object stands at `position` when this returns, even with a delay set.
TweenHandle Tween::MoveFrom(GameObject& object, const Vector3& position, TweenParams params) {
    return Start(object, Property::Position, Mode::From, Vector4(position, 0), std::move(params));
}

TweenHandle Tween::RotateTo(GameObject& object, const Vector3& eulerDegrees, TweenParams params) {
    return Start(object, Property::Rotation, Mode::To, Vector4(eulerDegrees, 0), std::move(params));
}

TweenHandle Tween::ScaleTo(GameObject& object, const Vector3& scale, TweenParams params) {
    return Start(object, Property::Scale, Mode::To, Vector4(scale, 0), InSpace(std::move(params), TweenSpace::Local));
}

TweenHandle Tween::ScaleBy(GameObject& object, const Vector3& factors, TweenParams params) {
    // The fourth component is unused for scales and gets 1, the factor that changes nothing.
    return Start(object, Property::Scale, Mode::Multiply, Vector4(factors, 1),
                 InSpace(std::move(params), TweenSpace::Local));
}

TweenHandle Tween::ScaleAdd(GameObject& object, const Vector3& amount, TweenParams params) {
    return Start(object, Property::Scale, Mode::Add, Vector4(amount, 0), InSpace(std::move(params), TweenSpace::Local));
}

TweenHandle Tween::ScaleFrom(GameObject& object, const Vector3& scale, TweenParams params) {
    return Start(object, Property::Scale, Mode::From, Vector4(scale, 0), InSpace(std::move(params), TweenSpace::Local));
}

TweenHandle Tween::ColorTo(GameObject& object, const Color& color, TweenParams params) {
    return Start(object, Property::Color, Mode::To, Vector4(color.r, color.g, color.b, color.a), std::move(params));
}

TweenHandle Tween::FadeTo(GameObject& object, float opacity, TweenParams params) {
    // Replaces any axes the caller chose. The zeros given for red, green and blue below are
    // therefore masked out and do not reach the colour.
    params.axes = Axis::W;
    return Start(object, Property::Color, Mode::To, Vector4(0, 0, 0, opacity), std::move(params));
}

TweenHandle Tween::ValueTo(GameObject& owner, float from, float to, TweenParams params,
                           std::function<void(float)> onStep) {
    // Does not use Start, because MakeValue also has to attach the step callback. The owner's
    // properties are not touched by the tween itself; it is the object whose Stop, Pause and Count
    // cover this tween.
    TweenSystem* system = System(owner);
    if (!system) {
        return {};
    }
    return TweenHandle(system->Add(PropertyTween::MakeValue(owner, from, to, std::move(params), std::move(onStep))));
}

PathTween Tween::PathTo(GameObject& object, PathTweenParams params) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values. It
    // must come before PathMotion is built, whose constructor reads the first point and, when
    // speed based, divides by `duration`.
    if (params.points.empty() || !(params.duration > 0)) {
        Log::Warning("tween", "path tween of '" + object.name() + "' needs at least one point and a " +
                                  (params.speedBased ? "speed" : "duration") + " above 0; none is made");
        return {};
    }
    TweenSystem* system = System(object);
    if (!system) {
        return {};
    }
    return PathTween(system->Add(std::make_unique<PathMotion>(object, std::move(params))));
}

void Tween::Stop(GameObject& object) {
    // No warning here, unlike when a tween is made: without a system there is nothing to stop.
    if (TweenSystem* system = TweenSystem::Current()) {
        system->StopAll(object);
    }
}

void Tween::Pause(GameObject& object) {
    if (TweenSystem* system = TweenSystem::Current()) {
        system->PauseAll(object);
    }
}

void Tween::Resume(GameObject& object) {
    if (TweenSystem* system = TweenSystem::Current()) {
        system->ResumeAll(object);
    }
}

std::size_t Tween::Count(const GameObject& object) {
    TweenSystem* system = TweenSystem::Current();
    // An object without tweens and a missing system both give 0, so callers cannot tell the two
    // apart.
    return system ? system->CountOf(object) : 0;
}

} // namespace cr
