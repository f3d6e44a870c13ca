#include "play/SignalAheadReadout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SignalLevelFixture.h"
#include "world/TrainSignalController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Level 8 and its signal, red until the train reaches it, 1400 m down the main line.
class SignalAheadReadoutTest : public SignalLevelFixture {
protected:
    void SetUp() override {
        SignalLevelFixture::SetUp();
        StartLevel(8, "CoyoteSignal");
    }
    std::optional<SignalAheadReadout::Sighting> Next() {
        return SignalAheadReadout::NextSignal(Consist(), {signal->GetComponent<TrainSignalController>()},
                                              SignalAheadReadout::kRange);
    }
    std::string Shown() {
        GameObject* distance = world().Find(SignalAheadReadout::kDistanceName);
        GameObject* aspect = world().Find(SignalAheadReadout::kAspectName);
        if (!distance || !aspect) {
            return "hidden";
        }
        return aspect->GetComponent<Image>()->sprite()->name + " " + distance->GetComponent<Text>()->text();
    }
};

TEST_F(SignalAheadReadoutTest, FindsTheSignalFacingTheTrainWithinReachAlongTheTrackAndNoOther) {
    struct Case {
        float before; // metres from the signal back to the train's front; negative: past it
        bool towardsSignal;
        std::optional<float> seen; // metres to the signal, or none
        std::string shown;
    };
    const std::vector<Case> cases = {
        {240, true, 240, "SignalStop 240 m"},  {590, true, 590, "SignalStop 590 m"},
        {610, true, std::nullopt, "hidden"},   // out of reach
        {-5, true, std::nullopt, "hidden"},    // its post just behind the front
        {-100, false, std::nullopt, "hidden"}, // coming the other way: the signal faces away
        {100, false, std::nullopt, "hidden"},  // running away from it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.towardsSignal ? " towards" : " away"));
        PlaceTrain(c.before, c.towardsSignal, 2);
        const std::optional<SignalAheadReadout::Sighting> next = Next();
        ASSERT_EQ(next.has_value(), c.seen.has_value());
        if (next) {
            EXPECT_EQ(next->signal, signal->GetComponent<TrainSignalController>());
            EXPECT_NEAR(next->metres, *c.seen, 1.0f);
        }
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(SignalAheadReadoutTest, ShowsTheAspectTheSignalShows) {
    TrainSignalController& controller = *signal->GetComponent<TrainSignalController>();
    PlaceTrain(300, true, 2);
    EXPECT_EQ(Shown(), "SignalStop 300 m");
    controller.mCurrentSignal = e_TRAIN_SIGNAL::Yellow;
    RunFrames(1);
    EXPECT_EQ(Shown(), "SignalCaution 300 m");
    controller.mCurrentSignal = e_TRAIN_SIGNAL::Green;
    RunFrames(1);
    EXPECT_EQ(Shown(), "SignalClear 300 m");
    controller.SetSignaltoRed(); // the hold shows stop whatever the start aspect
    RunFrames(1);
    EXPECT_EQ(Shown(), "SignalStop 300 m");
}

} // namespace
} // namespace cr::test
