#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <optional>
#include <vector>

namespace cr {
class Image;
class RailConsist;
class Text;
} // namespace cr

class TrainSignalController;

// The read-out of the next signal on the player train's route, beside the speed-limit sign: a
// picture of its aspect and its distance ("240 m"). The pictures differ by the arm's position and
// the board's shape, not by colour alone: "SignalStop" a square board with a level arm,
// "SignalClear" a round one with a raised arm, "SignalCaution" a diamond with the arm slanting up.
//
// It sits on the read-out's group object and switches its children on while a signal lies ahead
// within kRange metres and off otherwise (no train, reversing, no signal ahead, or the engine's
// front past the signal's post). "Ahead on the route" is along the track the train would run on
// as the junctions are set now, so a signal on a branch not taken is not shown; only signals
// facing the train's way count. Signals are the active objects tagged kSignalTag that carry a
// TrainSignalController, looked up once when the read-out first updates (after the level's own
// content has been switched on).
class SignalAheadReadout : public cr::Component {
public:
    static constexpr const char* kSignalTag = "Signal"; // the tag of every signal post
    static constexpr float kRange = 600;                // metres along the route ahead
    static constexpr float kShownStep = 10;             // metres: the distance shown is rounded to this

    // Names of the children it shows and hides, and what they show.
    static constexpr const char* kAspectName = "SignalAheadAspect";     // an Image: the aspect's picture
    static constexpr const char* kDistanceName = "SignalAheadDistance"; // a Text: "240 m"
    // Picture names by e_TRAIN_SIGNAL (Red, Green, Yellow).
    static constexpr std::array<const char*, 3> kAspectPictures = {"SignalStop", "SignalClear", "SignalCaution"};

    // The next signal ahead of `train`'s front within `range` metres along its route, with its
    // distance from the front in metres.
    struct Sighting {
        TrainSignalController* signal = nullptr;
        float metres = 0;
    };
    static std::optional<Sighting> NextSignal(const cr::RailConsist& train,
                                              const std::vector<TrainSignalController*>& signals, float range);

    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
    std::vector<TrainSignalController*> LiveSignals();

    bool looked_ = false; // signals looked up
    std::vector<cr::Ref<TrainSignalController>> signals_;
    std::array<cr::SpriteRef, 3> pictures_; // by e_TRAIN_SIGNAL
    cr::Ref<cr::Image> aspect_;
    cr::Ref<cr::Text> distance_;
    bool shown_ = true; // the children's state, so they are switched on a change only
};
