#pragma once
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// The player's fingers, mouse and keys as the game reads them during a frame. Devices (the
// window's event pump) and the script runner queue raw events with Queue at any time; the input
// phase at the start of each frame applies them in order, so everything read below stays the
// same for the whole frame.
//
// Each change is seen for at least one frame: a finger that comes down and up before a frame
// starts reads Began in that frame and Ended in the next one, and a key pressed and released
// between two frames reads down in one frame and up in the next. Later events wait behind the
// one held back, so events always apply in the order they were queued.
//
// The mouse acts as the first touch: its left button down is a finger down at the mouse
// position, moving while held is a finger moving, and the left button reads the finger with
// id 0 (so on a touch screen the first finger also works the mouse queries).
class Input {
public:
    // --- touches ---
    static int touchCount();
    // 0 … touchCount() − 1, in the order the fingers came down. Out of range is a contract error.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The changes of every finger this frame, in the order they happened.
    static const std::vector<TouchEvent>& touchEvents();

    // --- mouse ---
    // The first finger's position while it is down, otherwise where the mouse last was.
    static Vector2 mousePosition();
    // Button 0 is the first finger (fingerId 0); 1 and 2 are the right and middle buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- keys, by KeyNames name ---
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Every key that went down this frame (names, in the order they were first pressed).
    static std::vector<std::string> keysDown();
    // The same for the key bound to an action of KeyBindings ("camera_forward").
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    // Presses of the back key this frame: the device's back key and the key bound to "back".
    static int backKeyPresses();
    // Whether any key has gone down since the engine started (Reset): the game is being played
    // with a keyboard, so prompts may name keys. A game controller's buttons stand in for keys
    // and count too.
    static bool keysUsed();

    // --- feeding (the window's event pump, the script runner) ---
    // Queues one device event for the next input phase and returns its sequence number.
    static std::uint64_t Queue(InputEvent event);
    // Queues an event the game makes from other input (keyboard focus pressing a button, keys
    // working the on-screen controls). It applies as Queue's do, but the recorder never sees
    // it: replaying the input it came from makes it again.
    static std::uint64_t QueueDerived(InputEvent event);
    // Called with every event given to Queue, as it is queued, until cleared with an empty
    // function: what a recording of the player's input writes. Reset leaves it in place.
    static void SetRecorder(std::function<void(const InputEvent&)> recorder);
    // Whether the event with this sequence number was applied in a frame that has since run to
    // its end (its presses have reached the interface and every component's hooks).
    static bool IsSettled(std::uint64_t sequence);
    // Whether the device touch with this key is down (applied and not yet lifted).
    static bool IsTouchDown(std::int64_t touchKey);

    // --- driven by the input system ---
    // Start of the frame: drops lifted fingers, clears this-frame flags, applies queued events.
    static void BeginFrame();
    // End of the frame: events applied this frame count as settled.
    static void EndFrame();
    // Forgets every finger, key and queued event (a fresh engine).
    static void Reset();

    // The touch key the mouse's left button uses for its finger.
    static constexpr std::int64_t kMouseTouchKey = -1;
};

} // namespace cr
