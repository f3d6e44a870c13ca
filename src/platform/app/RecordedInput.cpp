/*
 * Turns input events into script lines and back, and supplies the steps that replay them. A single
 * table gives each event kind its word and the shape of its values, and both Format and Parse read
 * it, so the two directions share one syntax. Positions are written in reference pixels and stay
 * that way through Parse; they become screen pixels when the event's step runs. During a replay, a
 * frame step holds the script until its frame comes, and the input steps after it queue their
 * events without waiting.
 */
#include "platform/app/RecordedInput.h"

#include "platform/app/Script.h"
#include "platform/app/ScriptCondition.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Canvas.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace cr {
namespace {

using Kind = InputEvent::Kind;

// What each kind of event carries after its name on an `input` line.
enum class Shape { KeyPoint, Key, Point, ButtonPoint, Name, Nothing };

struct KindRow {
    Kind kind;
    const char* name;
    Shape shape;
};

constexpr std::array<KindRow, 10> kKinds = {{
    {Kind::TouchDown, "touch-down", Shape::KeyPoint},
    {Kind::TouchMove, "touch-move", Shape::KeyPoint},
    {Kind::TouchUp, "touch-up", Shape::KeyPoint},
    {Kind::TouchCancel, "touch-cancel", Shape::Key},
    {Kind::MouseMove, "mouse-move", Shape::Point},
    {Kind::MouseButtonDown, "mouse-down", Shape::ButtonPoint},
    {Kind::MouseButtonUp, "mouse-up", Shape::ButtonPoint},
    {Kind::KeyDown, "key-down", Shape::Name},
    {Kind::KeyUp, "key-up", Shape::Name},
    {Kind::BackKey, "back", Shape::Nothing},
}};

const KindRow& RowOf(Kind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    // A kind without a row would be treated as the last one and written as `back`, so a new kind
    // needs its own row.
    return kKinds.back();
}

// Nine significant digits: a float read back is the float written.
std::string Number(float value) {
    // The longest results, such as -1.17549435e-38, take 15 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Words(const char* usage) {
    return std::string("input ") + usage;
}

// Plays `input …`: queues the event in the current input phase and goes straight on.
class InputEventStep : public ScriptStep {
public:
    explicit InputEventStep(InputEvent event) : event_(std::move(event)) {}
    bool Run(ScriptContext&) override {
        InputEvent event = event_;
        // The conversion waits until the step runs, so it uses the canvas mapping of that moment
        // and not the one at parse time. It changes a copy, which leaves event_ in reference
        // pixels.
        event.position = Canvas::ReferenceToScreen(event.position);
        Input::Queue(std::move(event));
        return true;
    }

private:
    InputEvent event_; // position in reference pixels
};

// Plays `at-frame N`: done in the input phase of frame N. A frame that has already begun means
// the script's frames are out of order; the run fails rather than replaying something else.
class AtFrameStep : public ScriptStep {
public:
    explicit AtFrameStep(std::int64_t frame) : frame_(frame) {}
    bool Run(ScriptContext& context) override {
        std::int64_t now = Time::frameCount();
        // Reached in frame 8, `at-frame 10` returns false in frames 8 and 9 and true in frame 10.
        // Reached in frame 12 it fails, because the equality below could no longer come true and
        // the script would wait forever.
        if (now > frame_) {
            context.Fail(where + ": at-frame " + std::to_string(frame_) + ": frame " + std::to_string(now) +
                         " has begun already (frames must come in increasing order)");
            return true;
        }
        return now == frame_;
    }

private:
    std::int64_t frame_;
};

// A seed as --seed takes it: decimal digits, up to the largest 64-bit number.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    // The digit test comes first because strtoull also accepts blanks and signs, and would turn
    // "-1" into 18446744073709551615. That largest value has 20 digits, hence the length limit.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old error has to be
    // removed first. 99999999999999999999 passes the length test and is caught this way.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(value);
}

// `seed` has its whole effect while the script is parsed, but its parser still has to return a
// step, since ParseScript takes null as an error.
class NothingStep : public ScriptStep {
public:
    bool Run(ScriptContext&) override { return true; }
};

} // namespace

std::string RecordedInput::Format(const InputEvent& event) {
    const KindRow& row = RowOf(event.kind);
    Vector2 at = Canvas::ScreenToReference(event.position);
    std::string line = std::string("input ") + row.name;
    switch (row.shape) {
    case Shape::KeyPoint:
        return line + " " + std::to_string(event.touchKey) + " " + Number(at.x) + " " + Number(at.y);
    case Shape::Key:
        return line + " " + std::to_string(event.touchKey);
    case Shape::Point:
        return line + " " + Number(at.x) + " " + Number(at.y);
    case Shape::ButtonPoint:
        return line + " " + std::to_string(event.mouseButton) + " " + Number(at.x) + " " + Number(at.y);
    case Shape::Name:
        // The quotes keep a key name that contains blanks or `#` together as one word when
        // SplitScriptLine reads the line back.
        return line + " \"" + event.key + "\"";
    case Shape::Nothing:
        break;
    }
    return line;
}

std::optional<InputEvent> RecordedInput::Parse(const std::vector<std::string>& arguments, std::string& error) {
    const KindRow* row = nullptr;
    for (const KindRow& candidate : kKinds) {
        if (!arguments.empty() && arguments[0] == candidate.name) {
            row = &candidate;
        }
    }
    if (!row) {
        error = "input needs an event: touch-down, touch-move, touch-up, touch-cancel, mouse-move, mouse-down, "
                "mouse-up, key-down, key-up or back";
        return std::nullopt;
    }
    // Both arrays are indexed by the numeric value of Shape, so they must keep the order of that
    // enum. ButtonPoint is 3, which gives three values and "BUTTON X Y"; with the event's name in
    // front, `mouse-down 0 10 20` must have 3 + 1 = 4 arguments.
    static constexpr std::array<std::size_t, 6> kArgumentCounts = {3, 1, 2, 3, 1, 0};
    static constexpr std::array<const char*, 6> kUsages = {"KEY X Y", "KEY", "X Y", "BUTTON X Y", "NAME", ""};
    const auto shape = static_cast<std::size_t>(row->shape);
    const std::string usage = Words(row->name) + (kUsages[shape][0] ? std::string(" ") + kUsages[shape] : "");
    if (arguments.size() != kArgumentCounts[shape] + 1) {
        error = usage + ": expected " + std::to_string(kArgumentCounts[shape]) + " values after the event";
        return std::nullopt;
    }
    InputEvent event;
    event.kind = row->kind;
    // Moves past a touch key or button when there is one, so X is at index 1 for mouse-move and at
    // index 2 for touch-down or mouse-down.
    std::size_t next = 1;
    if (row->shape == Shape::KeyPoint || row->shape == Shape::Key) {
        std::optional<long long> key = ParseInteger(arguments[next++]);
        if (!key) {
            error = usage + ": \"" + arguments[1] + "\" is not a whole number";
            return std::nullopt;
        }
        event.touchKey = *key;
    }
    if (row->shape == Shape::ButtonPoint) {
        std::optional<long long> button = ParseInteger(arguments[next++]);
        if (!button || *button < 0 || *button > 2) {
            error = usage + ": \"" + arguments[1] + "\" is not a mouse button (0, 1 or 2)";
            return std::nullopt;
        }
        event.mouseButton = static_cast<int>(*button);
    }
    if (row->shape == Shape::KeyPoint || row->shape == Shape::Point || row->shape == Shape::ButtonPoint) {
        std::optional<double> x = ParseNumber(arguments[next]);
        std::optional<double> y = ParseNumber(arguments[next + 1]);
        // Converting a double outside the float range is undefined, so such values are refused
        // before the casts. 1e39 is a valid number for ParseNumber but not a point here.
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (!x || !y || *x < -kLargest || *x > kLargest || *y < -kLargest || *y > kLargest) {
            error = usage + ": \"" + arguments[next] + " " + arguments[next + 1] + "\" is not a point";
            return std::nullopt;
        }
        event.position = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    if (row->shape == Shape::Name) {
        if (!KeyNames::IsKnown(arguments[1])) {
            error = usage + ": \"" + arguments[1] + "\" is not a key name";
            return std::nullopt;
        }
        event.key = arguments[1];
    }
    return event;
}

// `seed` must not be null, since the seed parser dereferences it. The registered parser holds its
// own share of the pointer, so the storage lives at least as long as the command.
void RecordedInput::RegisterScriptCommands(std::shared_ptr<std::optional<std::uint64_t>> seed) {
    ScriptCommands::Register(
        "input", [](const std::vector<std::string>& arguments, std::string& error) -> std::unique_ptr<ScriptStep> {
            std::optional<InputEvent> event = Parse(arguments, error);
            if (!event) {
                return nullptr;
            }
            return std::make_unique<InputEventStep>(std::move(*event));
        });
    ScriptCommands::Register(
        "at-frame", [](const std::vector<std::string>& arguments, std::string& error) -> std::unique_ptr<ScriptStep> {
            std::optional<long long> frame = arguments.size() == 1 ? ParseInteger(arguments[0]) : std::nullopt;
            if (!frame || *frame < 1) {
                error = "at-frame needs one frame number, 1 or more";
                return nullptr;
            }
            return std::make_unique<AtFrameStep>(*frame);
        });
    ScriptCommands::Register(
        "seed", [seed](const std::vector<std::string>& arguments, std::string& error) -> std::unique_ptr<ScriptStep> {
            std::optional<std::uint64_t> value = arguments.size() == 1 ? ParseSeed(arguments[0]) : std::nullopt;
            if (!value) {
                error = "seed needs one whole number, 0 or more";
                return nullptr;
            }
            const std::uint64_t number = *value;
            // `*seed` is the optional and `**seed` the number in it, read only when there is one.
            // Giving `seed 7` twice is accepted; `seed 7` followed by `seed 8` is refused.
            if (*seed && **seed != number) {
                error = "seed: the script gives another seed (" + std::to_string(**seed) + ") already";
                return nullptr;
            }
            *seed = number;
            return std::make_unique<NothingStep>();
        });
}

} // namespace cr
