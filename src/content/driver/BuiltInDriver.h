#pragma once
#include "content/driver/CrossingWatch.h"
#include "content/driver/DriverHand.h"
#include "content/driver/RoutePlan.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GamePlayManager;
class TrainMovementScript;
class TrainSignalController;

namespace cr {

class LevelCatalogue;
class RailConsist;

// The built-in driver (`--autopilot`, script `autopilot on|off`): plays the gameplay scene it
// finds the way a careful player would, only through the controls a player touches — throttle
// slider, brake, horn, OK and camera buttons. It answers the tutorial prompts, keeps between 10
// and the speed limit in force, brakes ahead of lower limits and of each station so that it stops
// with its engine inside the station zone, waits before each signal until it has cleared, waits
// before each level crossing while a vehicle is on it or heading onto it (CrossingWatch), pushes
// the junction slider the way the level's route says, sounds the horn for a second (kHornSeconds)
// on entering each horn zone, and lets the game decide everything else. It reads the level's data
// to plan ahead and the game's state to see what a player would see on screen; it never changes
// game state itself.
//
// Runs in the input phase of each frame, after the script runner and before the input system, so
// that its touches reach the game in the same frame.
class BuiltInDriver : public EngineSystem {
public:
    // Deceleration the driver plans with, m/s²: well inside what the brake gives, so it starts
    // braking early rather than late.
    static constexpr float kPlanDeceleration = 0.8f;
    // Speed figures kept below a limit, and metres before a limit's zone by which it is met.
    static constexpr float kLimitMargin = 3;
    static constexpr float kLimitLead = 8;
    // Speed figure kept while creeping up to a stop point, and the metres before the point from
    // which the brake stays on until the train stands.
    static constexpr float kCreepFigure = 4;
    // Speed figures under the allowed one below which the driver gives full throttle.
    static constexpr float kFullThrottleBelow = 6;
    static constexpr float kFinalBrakeDistance = 8;
    // Seconds a player takes to read a prompt before answering it.
    static constexpr double kReactionSeconds = 0.3;
    // Real seconds the horn is held in a horn zone, as a player sounds it.
    static constexpr double kHornSeconds = 1.0;
    // Metres beyond braking distance (at kPlanDeceleration, plus kFinalBrakeDistance) within
    // which the driver watches a crossing ahead: it sees a vehicle there in time to stop before
    // the road, and further crossings cost nothing.
    static constexpr float kCrossingWatchLead = 30;

    explicit BuiltInDriver(std::shared_ptr<const std::shared_ptr<const LevelCatalogue>> catalogue);

    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static bool enabled() { return enabled_; }

    void Input() override;

private:
    void Drive(GamePlayManager& manager, TrainMovementScript& train);
    // Answers a tutorial prompt on screen; true while one is up.
    bool AnswerPrompt();
    // The speed figure the train may run at here, looking ahead to lower limits and to the points
    // where it must stand (the next station's stop, red signals, occupied crossings), in metres along
    // the path.
    float AllowedFigure(float front, std::int32_t limitInForce, const std::vector<float>& standAt) const;
    // Where the train must come to a stand ahead: the next station's stop point, every signal
    // not yet cleared and every crossing within braking reach (at speed figure `figure`) that a
    // vehicle occupies.
    std::vector<float> StandingPoints(float front, float figure, std::int32_t stationNo);
    // Pushes the junction slider the route's way while an armed junction waits for it.
    void WorkJunction(GamePlayManager& manager);
    void SetBrake(bool on);
    bool PlanFor(std::int32_t level);
    // The controllers of the plan's signals, in its order, looked up by name once per train.
    void FindSignals();
    void Forget();

    std::shared_ptr<const std::shared_ptr<const LevelCatalogue>> catalogue_;
    static inline bool enabled_ = false;

    DriverHand hand_;
    std::optional<RoutePlan> plan_;
    std::int32_t planLevel_ = -1;
    Ref<RailConsist> consist_; // the train being driven
    // One per signal of the plan (empty handles for a signal the scene lacks); empty until found.
    std::vector<Ref<TrainSignalController>> signals_;
    CrossingWatch crossings_;  // the plan's crossings and the vehicles, looked up once per train
    double startDistance_ = 0; // the consist's path distance at "TrainPos"
    bool braking_ = false;
    bool hornSounded_ = false; // in the horn zone the engine is in now
    double hornDownAt_ = 0;    // unscaled time the horn went down
    int shownPrompt_ = -1;     // the prompt (and state) last seen, to time the reaction
    double promptSeenAt_ = 0;
};

} // namespace cr
