#include "../../play/TrainFixture.h"
#include "content/look/Palette.h"
#include "state/GlobalVariables.h"

#include <set>
#include <string>
#include <tuple>

namespace cr {
namespace {

using test::TrainFixture;

TEST(TrainCatalogueTest, HoldsTwentyTrainsByIdEachWithALookOfItsOwnAndThePowerItIsSoldWith) {
    const std::vector<TrainTemplate>& trains = TrainCatalogue::All();
    ASSERT_EQ(trains.size(), 20u);
    // The power the selection screen lists for each train: coal and steam engines are steam engines.
    using P = TrainPowerType;
    const P sold[20] = {P::Steam,    P::Steam,    P::Steam,    P::Steam,    P::Electric, P::Solar,    P::Electric,
                        P::Solar,    P::Electric, P::Steam,    P::Electric, P::Electric, P::Electric, P::Electric,
                        P::Electric, P::Electric, P::Electric, P::Electric, P::Electric, P::Electric};
    std::set<std::string> names;
    std::set<std::string> accents;
    std::set<std::tuple<TrainPowerType, TrainBody, int, float, int>> looks;
    std::set<TrainBody> electricBodies;
    std::set<TrainBody> steamBodies;
    for (std::size_t i = 0; i < trains.size(); ++i) {
        const TrainTemplate& train = trains[i];
        SCOPED_TRACE(train.name);
        EXPECT_EQ(train.id, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(train.power, sold[i]);
        names.insert(train.name);
        accents.insert(train.livery.accentName);
        EXPECT_FALSE(train.livery.accentName.empty());
        const RailHandling& h = train.handling;
        looks.insert({train.power, train.body, h.carriages, h.carLength, (train.id - 1) % Palette::kLiveryCount});
        (train.power == P::Electric ? electricBodies : steamBodies).insert(train.body);
        // Every train stops at the platforms and fits the camera's views: at most 60 m long.
        EXPECT_LE(h.carLength * static_cast<float>(h.carriages + 1), 60.0f);
        EXPECT_GE(h.carriages, 1);
        EXPECT_LE(h.carriages, 3);
    }
    EXPECT_EQ(names.size(), 20u) << "each train's root has its own name";
    EXPECT_EQ(accents.size(), 20u) << "each train has a stripe colour of its own";
    EXPECT_EQ(looks.size(), 20u) << "no two trains share body, cars, size and livery";
    EXPECT_EQ(electricBodies.size(), 2u) << "box cabs and streamlined electrics";
    EXPECT_EQ(steamBodies.size(), 2u) << "tank and express steam engines";
    // An index outside the catalogue falls back to the first train rather than reading past it.
    EXPECT_EQ(&TrainCatalogue::At(-1), &trains.front());
    EXPECT_EQ(&TrainCatalogue::At(20), &trains.front());
    EXPECT_EQ(&TrainCatalogue::At(19), &trains.back());
}

class TrainHandlingSpreadTest : public TrainFixture {};

// What the coins buy: from rest at full throttle, each dearer train reaches figure 40 no later
// than the cheaper one before it, and its top speed is higher.
TEST_F(TrainHandlingSpreadTest, TopSpeedAndPullRiseWithThePrice) {
    struct Measured {
        std::int32_t price;
        float topSpeed;
        double to40;
    };
    std::vector<Measured> table;
    for (int index = 0; index < TrainCatalogue::kTrainCount; ++index) {
        MakeTrain(index);
        movement->UnfreezeeTrain();
        manager->f_DiffInSpeed = 1;
        const double to40 = RunUntil([&] { return Figure() >= 40; }, 20);
        table.push_back({GlobalVariables::TrainCost(index), TrainCatalogue::At(index).handling.topSpeedFigure, to40});
        manager->f_DiffInSpeed = 0;
        world().Destroy(*train);
        RunFrames(1);
    }
    std::string report;
    for (std::size_t i = 0; i < table.size(); ++i) {
        report += "train " + std::to_string(i + 1) + ": " + std::to_string(table[i].price) + " coins, top " +
                  std::to_string(static_cast<int>(table[i].topSpeed)) + ", 40 after " + std::to_string(table[i].to40) +
                  " s\n";
    }
    SCOPED_TRACE(report);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_GT(table[i].to40, 0) << "train " << i + 1 << " never reaches figure 40";
        if (i == 0) {
            continue;
        }
        EXPECT_GT(table[i].price, table[i - 1].price);
        EXPECT_GT(table[i].topSpeed, table[i - 1].topSpeed) << "train " << i + 1;
        EXPECT_LE(table[i].to40, table[i - 1].to40) << "train " << i + 1;
    }
    // The dearest train is plainly quicker than the free one, not just a frame or two.
    EXPECT_LT(table.back().to40, table.front().to40 * 0.8);
    EXPECT_GE(table.back().topSpeed, table.front().topSpeed + 30);
}

class TrainBuilderTest : public TrainFixture {};

TEST_F(TrainBuilderTest, BuildsTheNamedPartsOfATrainOnTheTrackAtItsSpawnPoint) {
    const TrainTemplate& shape = TrainCatalogue::At(2);
    MakeTrain(2);
    EXPECT_EQ(train->name(), shape.name);
    EXPECT_TRUE(consist->isPlaced());
    EXPECT_NEAR(consist->frontPoint().z, 100, 0.01f);
    // One car body per car under the root, every one with its body.
    ASSERT_EQ(train->transform().children().size(), static_cast<std::size_t>(shape.handling.carriages + 1));
    for (Transform* car : train->transform().children()) {
        EXPECT_NE(car->gameObject().GetComponent<Rigidbody>(), nullptr) << car->gameObject().name();
    }
    for (const char* name :
         {"Engine", "DriverView", "FreeHandDriverView", "TrainFullView", "StationViewLeft", "StationViewRight"}) {
        EXPECT_NE(world().Find(name), nullptr) << name;
    }
    EXPECT_EQ(movement->_EngineRigidBody.Get(), world().Find("Engine")->GetComponent<Rigidbody>());
    EXPECT_EQ(movement->_WheelRigidBodys.size(), 4u);
    ASSERT_EQ(movement->_TrainLights.size(), 2u); // switched off when the train starts
    EXPECT_EQ(movement->_TrainLights[0]->name(), "HeadLightLeft");
    EXPECT_EQ(movement->_CompartmentDoors.size(), static_cast<std::size_t>(shape.handling.carriages + 1));
    EXPECT_EQ(movement->_LeftSideDoorPoints.size(), movement->_CompartmentDoors.size());
    EXPECT_EQ(movement->_RightSideDoorPoints.size(), movement->_CompartmentDoors.size());
    EXPECT_EQ(movement->_iConstantForMoveVelocity, shape.handling.torqueConstant);
    EXPECT_EQ(movement->_fMaxSpeedOfTrain, shape.handling.topSpeedFigure);
    // The first driven wheel (the speed probe) is the train's front axle, below the engine.
    const Rigidbody& probe = *movement->_WheelRigidBodys.front();
    EXPECT_GT(probe.transform().position().z, world().Find("Engine")->transform().position().z);
}

} // namespace
} // namespace cr
