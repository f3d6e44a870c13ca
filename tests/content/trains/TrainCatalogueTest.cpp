#include "../../play/TrainFixture.h"

#include <set>
#include <string>
#include <tuple>

namespace cr {
namespace {

using test::TrainFixture;

TEST(TrainCatalogueTest, HoldsTwentyTrainsByIdWithAtLeastThreeDistinctHandlings) {
    const std::vector<TrainTemplate>& trains = TrainCatalogue::All();
    ASSERT_EQ(trains.size(), 20u);
    std::set<std::tuple<float, std::int32_t, float, int, float>> handlings;
    std::set<std::string> names;
    for (std::size_t i = 0; i < trains.size(); ++i) {
        EXPECT_EQ(trains[i].id, static_cast<std::int32_t>(i) + 1);
        names.insert(trains[i].name);
        const RailHandling& h = trains[i].handling;
        handlings.insert({h.engineMass, h.torqueConstant, h.topSpeedFigure, h.carriages, h.adhesion});
    }
    EXPECT_EQ(names.size(), 20u) << "each train's root has its own name";
    EXPECT_GE(handlings.size(), 3u);
    // An index outside the catalogue falls back to the first train rather than reading past it.
    EXPECT_EQ(&TrainCatalogue::At(-1), &trains.front());
    EXPECT_EQ(&TrainCatalogue::At(20), &trains.front());
    EXPECT_EQ(&TrainCatalogue::At(19), &trains.back());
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
    for (const char* name : {"Engine", "DriverView", "FreeHandDriverView", "TrainFullView", "StationViewLeft",
                             "StationViewRight"}) {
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
