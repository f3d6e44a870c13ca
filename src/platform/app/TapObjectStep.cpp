/*
 * Turns an object name into a press and a release at the object's projected position. Lookup and
 * projection happen once, in the first Advance; screenPoint_ and touchKey_ keep the result, so the
 * release matches the press even if the object or camera has moved since. A failed check records
 * its reason in the context and ends the step before a touch is sent.
 */
#include "platform/app/TapObjectStep.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

namespace cr {
namespace {

// Tapping fingers' touch keys count up from here, apart from the other script fingers (2^62 up).
std::int64_t NextTouchKey() {
    // The start leaves 2^61 keys below the 64-bit limit. The counter is shared by all tap steps,
    // so two taps never use the same key.
    static std::int64_t next = (std::int64_t(1) << 62) + (std::int64_t(1) << 61);
    return next++;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Pixels(float value) {
    // The cast truncates, so half a pixel is added away from zero first: 10.6 gives 11 and -3.7
    // gives -4.
    return std::to_string(static_cast<int>(value + (value < 0 ? -0.5f : 0.5f)));
}

} // namespace

std::unique_ptr<ScriptStep> TapObjectStep::Parse(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.size() != 1) {
        error = "tap-object needs one object name (quote names that contain spaces)";
        return nullptr;
    }
    return std::make_unique<TapObjectStep>(arguments[0]);
}

bool TapObjectStep::Advance(ScriptContext& context) {
    // phase_ moves on before its case runs: press, release, then a third call that only reports
    // the end.
    switch (phase_++) {
    case 0: {
        const GameObject* object = World::Current().Find(name_);
        if (!object) {
            context.Fail(where + ": tap-object: no active object is called " + Quoted(name_));
            return true;
        }
        const GameObject* eye = World::Current().Find("MainCamera");
        const Camera* camera = eye ? eye->GetComponent<Camera>() : nullptr;
        if (!camera || !camera->isActiveAndEnabled()) {
            context.Fail(where + ": tap-object " + Quoted(name_) + ": there is no \"MainCamera\" with a Camera to see it through");
            return true;
        }
        const Vector3 seen = camera->WorldToScreenPoint(object->transform().position());
        // Tested before the screen bounds, because a point behind the camera can still project to
        // coordinates inside them.
        if (seen.z <= camera->nearClipPlane) {
            context.Fail(where + ": tap-object: " + Quoted(name_) + " is behind the camera");
            return true;
        }
        // The far edges are exclusive: on a screen 1280 wide, x = 1279.5 is inside and 1280 is
        // off.
        if (seen.x < 0 || seen.y < 0 || seen.x >= static_cast<float>(Screen::width()) ||
            seen.y >= static_cast<float>(Screen::height())) {
            context.Fail(where + ": tap-object: " + Quoted(name_) + " is off the screen (seen at " + Pixels(seen.x) +
                         ", " + Pixels(seen.y) + " on a screen of " + std::to_string(Screen::width()) + " x " +
                         std::to_string(Screen::height()) + ")");
            return true;
        }
        touchKey_ = NextTouchKey();
        screenPoint_ = {seen.x, seen.y};
        Send(InputEvent::TouchDown(touchKey_, screenPoint_));
        return false;
    }
    case 1:
        Send(InputEvent::TouchUp(touchKey_, screenPoint_));
        return false;
    default:
        return true;
    }
}

} // namespace cr
