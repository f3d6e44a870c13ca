/*
 * Turns a queue of input events into the touch, mouse and key state that game code reads during a
 * frame, all held in one shared State. Events are numbered when queued and change nothing until
 * BeginFrame, which first clears the last frame's edges and then applies them in order. An event
 * that would hide an edge from this frame's readers is held back along with everything behind it,
 * so a quick tap is spread over several frames. EndFrame then marks the applied events as settled.
 * Mouse button 0 is fed in as a touch, and questions about it are answered from finger 0.
 */
#include "platform/input/Input.h"

#include "platform/input/KeyBindings.h"
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <string>

namespace cr {
namespace {

struct KeyState {
    std::string name;
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
};

struct Pending {
    std::uint64_t sequence = 0;
    InputEvent event;
};

// `touches` and `touchKeys` run in parallel, so an entry must be added to or erased from both at
// the same index.
struct State {
    std::vector<Touch> touches;
    std::vector<std::int64_t> touchKeys; // device key of touches[i]
    std::vector<TouchEvent> events;
    std::vector<KeyState> keys;
    KeyState mouseButtons[3];
    Vector2 mousePosition{0, 0};
    int backPresses = 0;
    bool keysUsed = false; // a key went down since the last reset
    std::deque<Pending> pending;
    std::uint64_t nextSequence = 1;
    // Number of the last event BeginFrame applied. EndFrame copies it to settledThrough, so an
    // event counts as settled only once the frame that showed it is over.
    std::uint64_t appliedThrough = 0;
    std::uint64_t settledThrough = 0;
};

State& S() {
    static State state;
    return state;
}

// Kept outside State, so Reset leaves the recorder in place.
std::function<void(const InputEvent&)>& Recorder() {
    static std::function<void(const InputEvent&)> recorder;
    return recorder;
}

bool IsLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Index of the listed touch with this device key (lifted ones included), or -1.
int FindTouch(std::int64_t key) {
    State& s = S();
    for (std::size_t i = 0; i < s.touchKeys.size(); ++i) {
        if (s.touchKeys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Ids are reused: with fingers 0 and 2 listed, the next one is 1. A finger lifted this frame is
// still listed and keeps its id until the next BeginFrame.
int LowestFreeFingerId() {
    State& s = S();
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) {
            return id;
        }
    }
}

// The pointer goes stale as soon as a key is added to or erased from the list.
KeyState* FindKey(std::string_view name) {
    for (KeyState& key : S().keys) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

// The outcome of applying one event: done, or held back to the next frame (with everything
// queued after it).
enum class Applied { Done, HeldBack };

Applied TouchMove(std::int64_t key, Vector2 position);

Applied TouchDown(std::int64_t key, Vector2 position) {
    State& s = S();
    int index = FindTouch(key);
    if (index >= 0) {
        // Still down: a repeated down is a move. Lifted this frame: the new finger waits a frame so
        // the lift is seen.
        return IsLifted(s.touches[index].phase) ? Applied::HeldBack : TouchMove(key, position);
    }
    Touch touch;
    touch.fingerId = LowestFreeFingerId();
    touch.position = position;
    touch.phase = TouchPhase::Began;
    s.touches.push_back(touch);
    s.touchKeys.push_back(key);
    s.events.push_back({TouchEvent::Kind::Down, touch.fingerId, position, {0, 0}});
    return Applied::Done;
}

Applied TouchMove(std::int64_t key, Vector2 position) {
    State& s = S();
    int index = FindTouch(key);
    if (index < 0 || IsLifted(s.touches[index].phase)) {
        return Applied::Done; // a move of a finger that is not down means nothing
    }
    Touch& touch = s.touches[index];
    Vector2 delta = position - touch.position;
    if (delta == Vector2(0, 0)) {
        return Applied::Done;
    }
    touch.position = position;
    // Several moves can land in one frame, so their steps add up: x going from 10 to 13 to 15
    // gives 5 here, while the two events carry 3 and 2.
    touch.deltaPosition += delta;
    // Began outranks Moved, so a finger that lands and moves in the same frame still reads as new.
    if (touch.phase != TouchPhase::Began) {
        touch.phase = TouchPhase::Moved;
    }
    s.events.push_back({TouchEvent::Kind::Move, touch.fingerId, position, delta});
    return Applied::Done;
}

Applied TouchLift(std::int64_t key, Vector2 position, bool canceled) {
    State& s = S();
    int index = FindTouch(key);
    if (index < 0 || IsLifted(s.touches[index].phase)) {
        return Applied::Done;
    }
    Touch& touch = s.touches[index];
    // The finger landed this frame, so its lift waits for readers to see Began. A down and an up
    // queued together give Began in one frame and Ended in the next, and the touch leaves the list
    // in the frame after that.
    if (touch.phase == TouchPhase::Began) {
        return Applied::HeldBack;
    }
    Vector2 delta{0, 0};
    // A cancel brings no real position, so the touch keeps its last one and the event reports no
    // movement.
    if (!canceled) {
        delta = position - touch.position;
        touch.position = position;
        touch.deltaPosition += delta;
    }
    touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    s.events.push_back(
        {canceled ? TouchEvent::Kind::Cancel : TouchEvent::Kind::Up, touch.fingerId, touch.position, delta});
    return Applied::Done;
}

// Press and Release together keep `down` and `up` from both being set in one frame. A press,
// release and press queued at once show as down, up and down in three successive frames.
Applied Press(KeyState& key) {
    if (key.held) {
        return Applied::Done; // auto-repeat
    }
    if (key.up) {
        return Applied::HeldBack;
    }
    key.held = true;
    key.down = true;
    return Applied::Done;
}

Applied Release(KeyState& key) {
    if (!key.held) {
        return Applied::Done;
    }
    if (key.down) {
        return Applied::HeldBack;
    }
    key.held = false;
    key.up = true;
    return Applied::Done;
}

Applied Apply(const InputEvent& event) {
    State& s = S();
    switch (event.kind) {
    case InputEvent::Kind::TouchDown:
        return TouchDown(event.touchKey, event.position);
    case InputEvent::Kind::TouchMove:
        return TouchMove(event.touchKey, event.position);
    case InputEvent::Kind::TouchUp:
        return TouchLift(event.touchKey, event.position, false);
    case InputEvent::Kind::TouchCancel:
        return TouchLift(event.touchKey, {0, 0}, true);
    case InputEvent::Kind::MouseMove:
        s.mousePosition = event.position;
        // With the button up there is no such touch, so TouchMove ignores this and only
        // mousePosition changes.
        return TouchMove(Input::kMouseTouchKey, event.position);
    case InputEvent::Kind::MouseButtonDown:
        assert(event.mouseButton >= 0 && event.mouseButton < 3 && "Input: mouse buttons are 0, 1 and 2");
        if (event.mouseButton == 0) {
            Applied applied = TouchDown(Input::kMouseTouchKey, event.position);
            // A held-back event is applied again next frame, so the pointer must not jump before
            // the press takes effect.
            if (applied == Applied::Done) {
                s.mousePosition = event.position;
            }
            return applied;
        }
        return Press(s.mouseButtons[event.mouseButton]);
    case InputEvent::Kind::MouseButtonUp:
        assert(event.mouseButton >= 0 && event.mouseButton < 3 && "Input: mouse buttons are 0, 1 and 2");
        if (event.mouseButton == 0) {
            Applied applied = TouchLift(Input::kMouseTouchKey, event.position, false);
            if (applied == Applied::Done) {
                s.mousePosition = event.position;
            }
            return applied;
        }
        return Release(s.mouseButtons[event.mouseButton]);
    case InputEvent::Kind::KeyDown: {
        assert(KeyNames::IsKnown(event.key) && "Input: key events carry KeyNames names");
        KeyState* key = FindKey(event.key);
        if (!key) {
            s.keys.push_back({event.key});
            key = &s.keys.back();
        }
        // Press answers Done for auto-repeat as well, so the earlier held state is what stops a
        // repeat from counting as another back press.
        bool wasHeld = key->held;
        Applied applied = Press(*key);
        if (applied == Applied::Done) {
            s.keysUsed = true;
        }
        if (applied == Applied::Done && !wasHeld && event.key == KeyBindings::KeyFor("back")) {
            ++s.backPresses;
        }
        return applied;
    }
    case InputEvent::Kind::KeyUp: {
        // A key without an entry is not held, so its release is consumed with no effect.
        KeyState* key = FindKey(event.key);
        return key ? Release(*key) : Applied::Done;
    }
    case InputEvent::Kind::BackKey:
        ++s.backPresses;
        return Applied::Done;
    }
    return Applied::Done;
}

const KeyState* KeyOf(std::string_view name) {
    for (const KeyState& key : S().keys) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

// Looks up the id because finger 0 need not be touches[0]: when it lifts while finger 1 stays
// down, a later touch takes id 0 but is listed behind finger 1.
const Touch* FirstFinger() {
    for (const Touch& touch : S().touches) {
        if (touch.fingerId == 0) {
            return &touch;
        }
    }
    return nullptr;
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// The reference points into the live list, so don't keep it past the next BeginFrame, which may
// erase or add touches.
const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "Input::GetTouch: index out of range");
    return S().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const std::vector<TouchEvent>& Input::touchEvents() {
    return S().events;
}

// While finger 0 is listed its position wins, even in the frame it lifts; the stored pointer
// position serves the rest of the time.
Vector2 Input::mousePosition() {
    const Touch* first = FirstFinger();
    return first ? first->position : S().mousePosition;
}

bool Input::GetMouseButton(int button) {
    if (button == 0) {
        const Touch* first = FirstFinger();
        return first && !IsLifted(first->phase);
    }
    return button > 0 && button < 3 && S().mouseButtons[button].held;
}

bool Input::GetMouseButtonDown(int button) {
    if (button == 0) {
        const Touch* first = FirstFinger();
        return first && first->phase == TouchPhase::Began;
    }
    return button > 0 && button < 3 && S().mouseButtons[button].down;
}

bool Input::GetMouseButtonUp(int button) {
    if (button == 0) {
        const Touch* first = FirstFinger();
        return first && IsLifted(first->phase);
    }
    return button > 0 && button < 3 && S().mouseButtons[button].up;
}

bool Input::GetKey(std::string_view key) {
    const KeyState* state = KeyOf(key);
    return state && state->held;
}

bool Input::GetKeyDown(std::string_view key) {
    const KeyState* state = KeyOf(key);
    return state && state->down;
}

bool Input::GetKeyUp(std::string_view key) {
    const KeyState* state = KeyOf(key);
    return state && state->up;
}

std::vector<std::string> Input::keysDown() {
    std::vector<std::string> names;
    for (const KeyState& key : S().keys) {
        if (key.down) {
            names.push_back(key.name);
        }
    }
    return names;
}

bool Input::GetButton(std::string_view action) {
    return GetKey(KeyBindings::KeyFor(action));
}
bool Input::GetButtonDown(std::string_view action) {
    return GetKeyDown(KeyBindings::KeyFor(action));
}
bool Input::GetButtonUp(std::string_view action) {
    return GetKeyUp(KeyBindings::KeyFor(action));
}

int Input::backKeyPresses() {
    return S().backPresses;
}

bool Input::keysUsed() {
    return S().keysUsed;
}

// The recorder sees the event before it is moved into the queue. Events given straight to
// QueueDerived are not recorded.
std::uint64_t Input::Queue(InputEvent event) {
    if (Recorder()) {
        Recorder()(event);
    }
    return QueueDerived(std::move(event));
}

void Input::SetRecorder(std::function<void(const InputEvent&)> recorder) {
    Recorder() = std::move(recorder);
}

std::uint64_t Input::QueueDerived(InputEvent event) {
    State& s = S();
    std::uint64_t sequence = s.nextSequence++;
    s.pending.push_back({sequence, std::move(event)});
    return sequence;
}

// One number is enough because events are applied strictly in queue order: once 5 has settled, so
// have 1 to 4.
bool Input::IsSettled(std::uint64_t sequence) {
    return sequence <= S().settledThrough;
}

bool Input::IsTouchDown(std::int64_t touchKey) {
    int index = FindTouch(touchKey);
    return index >= 0 && !IsLifted(S().touches[static_cast<std::size_t>(index)].phase);
}

void Input::BeginFrame() {
    State& s = S();
    // Walks backwards so that an erase does not shift the entries still to be visited.
    for (std::size_t i = s.touches.size(); i-- > 0;) {
        if (IsLifted(s.touches[i].phase)) {
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.touchKeys.erase(s.touchKeys.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    // A released key keeps its entry for one frame so that `up` can be read, and is dropped here.
    s.keys.erase(std::remove_if(s.keys.begin(), s.keys.end(), [](const KeyState& k) { return !k.held; }), s.keys.end());
    for (KeyState& key : s.keys) {
        key.down = key.up = false;
    }
    for (KeyState& button : s.mouseButtons) {
        button.down = button.up = false;
    }
    s.events.clear();
    s.backPresses = 0;
    // This must follow the clearing above: the phases and flags just reset are what hold events
    // back, so the front event gets through and the queue moves on each frame. Stopping at the
    // first one held back keeps later events from overtaking it.
    while (!s.pending.empty()) {
        if (Apply(s.pending.front().event) == Applied::HeldBack) {
            break;
        }
        s.appliedThrough = s.pending.front().sequence;
        s.pending.pop_front();
    }
}

void Input::EndFrame() {
    State& s = S();
    s.settledThrough = s.appliedThrough;
}

void Input::Reset() {
    State& s = S();
    std::uint64_t next = s.nextSequence;
    s = State{};
    // Sequence numbers keep counting, so a number handed out before the reset never reads as pending.
    s.nextSequence = next;
    // Events still pending were dropped with the old state, and this makes them read as settled:
    // with `next` at 8, every number up to 7 does, so nobody waits on them forever.
    s.appliedThrough = s.settledThrough = next - 1;
}

} // namespace cr
