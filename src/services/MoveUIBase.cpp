/*
 * Turns an element's flags into tweens. Awake replaces zero settings with defaults and moves a
 * sliding element away from home, so it must run before the entry. CallStart starts the entry
 * effects, all from the same moment rather than one after another, and Call and Reverse slide the
 * element to and from the coordinate kept in `_val`. Fades go through Fade, which drives the
 * opacity of the text or picture by itself.
 */
#include "services/MoveUIBase.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

cr::TweenParams MoveUIBase::Params(float seconds, float after) const {
    return {.time = seconds, .delay = after, .ease = effectType, .loop = loopType};
}

void MoveUIBase::Awake() {
    cr::Transform& t = transform();
    if (_val == 0) {
        // An element at scale 1 grows in from 0.5. A slide overwrites this value below with its
        // home coordinate.
        _val = t.localScale().x - 0.5f;
    }
    if (addValue == 0) {
        addValue = 1;
    }
    if (alphaVal == 0) {
        alphaVal = 1.0f;
    }
    if (time == 0) {
        time = 1.0f;
    }
    if (xDir) {
        cr::Vector3 p = t.position();
        // Home must be read before the element is moved. With home 300, `left` and addValue 50,
        // `_val` keeps 300 and the element starts at 250.
        _val = p.x;
        p.x += left ? -static_cast<float>(addValue) : static_cast<float>(addValue);
        t.SetPosition(p);
    }
    if (yDir) {
        cr::Vector3 p = t.position();
        _val = p.y;
        p.y += up ? static_cast<float>(addValue) : -static_cast<float>(addValue);
        t.SetPosition(p);
    }
    if (directPlay) {
        CallStart();
    }
    if (IsText && alphaFade) {
        if (cr::Text* text = gameObject().GetComponent<cr::Text>()) {
            text->SetColor({_textColor.r, _textColor.g, _textColor.b, 0});
        }
    } else if (cr::Image* image = gameObject().GetComponent<cr::Image>()) {
        // Remembers the picture's colour for Reverse, which reads its opacity from here.
        _textColor = image->color();
    }
}

float MoveUIBase::Opacity() const {
    if (IsText) {
        const cr::Text* text = gameObject().GetComponent<cr::Text>();
        return text ? text->color().a : 1.0f;
    }
    const cr::Image* image = gameObject().GetComponent<cr::Image>();
    return image ? image->color().a : 1.0f;
}

void MoveUIBase::SetOpacity(float opacity) {
    cr::Graphic* graphic = nullptr;
    if (IsText) {
        graphic = gameObject().GetComponent<cr::Text>();
    } else {
        graphic = gameObject().GetComponent<cr::Image>();
    }
    if (graphic) {
        cr::Color color = graphic->color();
        color.a = opacity;
        graphic->SetColor(color);
    }
}

// Runs a number from the present opacity to `to` and writes each value to the element; on
// completion `finalOpacity` is written, which may differ from `to`. The callbacks hold a reference
// and test it, so a tween that outlives the element does nothing. The loop type is left out, so
// that the fade completes.
void MoveUIBase::Fade(float to, float seconds, float after, float finalOpacity) {
    cr::Ref<MoveUIBase> self = SelfRefAs<MoveUIBase>();
    cr::TweenParams params{.time = seconds, .delay = after, .ease = effectType};
    params.onComplete = [self, finalOpacity] {
        if (MoveUIBase* element = self.Get()) {
            element->SetOpacity(finalOpacity);
        }
    };
    cr::Tween::ValueTo(gameObject(), Opacity(), to, params, [self](float value) {
        if (MoveUIBase* element = self.Get()) {
            element->SetOpacity(value);
        }
    });
}

void MoveUIBase::CallStart() {
    cr::GameObject& object = gameObject();
    if (popup) {
        cr::TweenParams params = Params(time, delay);
        params.axes = cr::Axis::X | cr::Axis::Y;
        // Scales x and y alone; z is passed as it already is.
        cr::Tween::ScaleFrom(object, {_val, _val, transform().localScale().z}, params);
    }
    if (scale) {
        cr::TweenParams params = Params(time, delay);
        params.axes = cr::Axis::X | cr::Axis::Y;
        cr::Tween::ScaleAdd(object, {-0.5f, -0.5f, 0}, params);
    }
    if (alphaFade) {
        // The fade is 0.1 s shorter than the other tweens: with `time` 1 it lasts 0.9 s.
        Fade(alphaVal, time - 0.1f, delay, alphaVal);
    }
    if (moveToPos) {
        cr::Tween::MoveTo(object, _pos, Params(time, delay));
    }
    if (!alphaFade) {
        Call();
    }
}

void MoveUIBase::Call() {
    if (xDir) {
        cr::TweenParams params = Params(time, delay);
        // Limits the move to x, so the zeros given for y and z do not pull the element there.
        params.axes = cr::Axis::X;
        cr::Tween::MoveTo(gameObject(), {_val, 0, 0}, params);
    }
    if (yDir) {
        cr::TweenParams params = Params(time, delay);
        params.axes = cr::Axis::Y;
        cr::Tween::MoveTo(gameObject(), {0, _val, 0}, params);
    }
}

void MoveUIBase::Reverse() {
    if (xDir) {
        cr::TweenParams params = Params(time, revdelay);
        params.axes = cr::Axis::X;
        // Moves back to the side it came from: with home 300, to 299 for `left` and 301 otherwise.
        cr::Tween::MoveTo(gameObject(), {left ? _val - 1 : _val + 1, 0, 0}, params);
    }
    if (yDir) {
        cr::TweenParams params = Params(time, revdelay);
        params.axes = cr::Axis::Y;
        cr::Tween::MoveTo(gameObject(), {0, up ? _val + 1 : _val - 1, 0}, params);
    }
    if (alphaFade) {
        Fade(IsText ? 0.0f : _textColor.a, time, revdelay, 0.0f);
    }
}

void MoveUIBase::CallWithReverse() {
    Call();
    // The wait counts from now and does not include `delay`. With `time` 1 and `delay` 0.5 the
    // slide ends at 1.5 s and Reverse is called at 2 s, where `revdelay` is still to come.
    Invoke([this] { Reverse(); }, time + 1.0);
}
