#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <string>

namespace cr {

// One raw event of an input device, as the window's event pump or the script runner hands it to
// Input::Queue. Positions are screen pixels with the origin at the bottom-left corner (the window
// turns its own top-left coordinates over before queueing).
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        KeyDown,
        KeyUp,
        BackKey, // the device's back key (a phone's back button)
    };

    Kind kind = Kind::MouseMove;
    std::int64_t touchKey = 0; // the device's id of a touch: any number, unique while that touch lasts
    Vector2 position{0, 0};
    int mouseButton = 0; // 0 left, 1 right, 2 middle
    std::string key;     // a KeyNames name

    static InputEvent TouchDown(std::int64_t touchKey, Vector2 position) {
        return {Kind::TouchDown, touchKey, position, 0, {}};
    }
    static InputEvent TouchMove(std::int64_t touchKey, Vector2 position) {
        return {Kind::TouchMove, touchKey, position, 0, {}};
    }
    static InputEvent TouchUp(std::int64_t touchKey, Vector2 position) {
        return {Kind::TouchUp, touchKey, position, 0, {}};
    }
    static InputEvent TouchCancel(std::int64_t touchKey) { return {Kind::TouchCancel, touchKey, {0, 0}, 0, {}}; }
    static InputEvent MouseMove(Vector2 position) { return {Kind::MouseMove, 0, position, 0, {}}; }
    static InputEvent MouseButtonDown(int button, Vector2 position) {
        return {Kind::MouseButtonDown, 0, position, button, {}};
    }
    static InputEvent MouseButtonUp(int button, Vector2 position) {
        return {Kind::MouseButtonUp, 0, position, button, {}};
    }
    static InputEvent KeyDown(std::string key) { return {Kind::KeyDown, 0, {0, 0}, 0, std::move(key)}; }
    static InputEvent KeyUp(std::string key) { return {Kind::KeyUp, 0, {0, 0}, 0, std::move(key)}; }
    static InputEvent BackKey() { return {Kind::BackKey, 0, {0, 0}, 0, {}}; }
};

} // namespace cr
