#include "platform/input/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "support/ScriptedLevelFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cr {
namespace {

// What the player sees in each view of the camera button's cycle, read through the drawn camera's
// own screen mapping on a 1280 × 720 screen: level 2 at its start, for trains of every body style,
// short and long. The views are chosen as a player does, by clicking "CameraButton".
class CameraFraming : public test::ScriptedLevelFixture {
protected:
    void SetUp() override {
        ScriptedLevelFixture::SetUp();
        ASSERT_EQ(Screen::width(), 1280);
        ASSERT_EQ(Screen::height(), 720);
        engine_ = world().Find("Engine");
        lastCar = world().Find("Carriage" + std::to_string(train->handling.carriages));
        ASSERT_NE(engine_, nullptr);
        ASSERT_NE(lastCar, nullptr);
    }

    // A point on a car's centre line, `along` metres ahead of its middle, `up` above the rails.
    static Vector3 OnCar(const GameObject& car, float along, float up) {
        const Transform& t = car.transform();
        return t.position() + t.forward() * along + t.up() * up;
    }
    // The points that make the whole train: the engine's front and middle, the last car's middle
    // and rear, at the bodies' middle height.
    std::vector<std::pair<std::string, Vector3>> TrainPoints() const {
        const float half = train->handling.carLength * 0.5f;
        return {{"engine's front", OnCar(*engine_, half, 2)},
                {"engine", OnCar(*engine_, 0, 2)},
                {"last carriage", OnCar(*lastCar, 0, 2)},
                {"last carriage's rear", OnCar(*lastCar, -half, 2)}};
    }
    bool InPicture(const Vector3& point) const {
        const Vector3 seen = camera->WorldToScreenPoint(point);
        return seen.z > camera->nearClipPlane && seen.x >= 0 && seen.x <= 1280 && seen.y >= 0 && seen.y <= 720;
    }
    void ExpectInPicture(const std::vector<std::pair<std::string, Vector3>>& points) const {
        for (const auto& [what, point] : points) {
            const Vector3 seen = camera->WorldToScreenPoint(point);
            EXPECT_TRUE(InPicture(point))
                << what << " is seen at (" << seen.x << ", " << seen.y << ") at " << seen.z << " m";
        }
    }

    // The chase view shows a signal at braking distance ahead of the engine (150 m, 3 m beside
    // the line, its lower lamp 3.8 m up) in the picture and over the train's roofs (4 m up at each
    // car's front), which stand between.
    void ExpectSignalsOverTheTrain() {
        const float front = train->handling.carLength * 0.5f;
        float roofs = 0; // the highest a roof is seen on the screen
        for (int car = 0; car <= train->handling.carriages; ++car) {
            const GameObject* object = car == 0 ? engine_ : world().Find("Carriage" + std::to_string(car));
            ASSERT_NE(object, nullptr);
            roofs = std::max(roofs, camera->WorldToScreenPoint(OnCar(*object, front, 4)).y);
        }
        for (const float side : {-3.0f, 3.0f}) {
            const Vector3 lamp = OnCar(*engine_, front + 150, 3.8f) + engine_->transform().right() * side;
            ExpectInPicture({{"a signal 150 m ahead", lamp}});
            EXPECT_GT(camera->WorldToScreenPoint(lamp).y, roofs) << "the train hides a signal " << side << " m across";
        }
    }

    // The engine's parts the cab camera looks over, by body style (an electric's cab end is the
    // front: nothing of it lies ahead).
    std::vector<const char*> PartsAheadOfTheCab() const {
        switch (train->power) {
        case TrainPowerType::Steam:
            return {"Boiler", "Smokebox", "SteamDome"};
        case TrainPowerType::Diesel:
        case TrainPowerType::Solar:
            return {"Nose"};
        case TrainPowerType::Electric:
            break;
        }
        return {};
    }

    // The screen rectangle (min x, min y, max x, max y) a part of the engine covers, from points
    // along the edges of its drawn shape. With `clipped`, the part may reach behind the camera,
    // where nothing is drawn: only the points in front of it count.
    Vector4 ScreenBox(const char* part, bool clipped = false) const {
        Transform* found = engine_->transform().Find(part);
        EXPECT_NE(found, nullptr) << part;
        if (!found) {
            return {};
        }
        const MeshRenderer* renderer = found->gameObject().GetComponent<MeshRenderer>();
        const Matrix4 model = glm::scale(found->localToWorldMatrix(), renderer->mesh()->size);
        Vector4 box(1e9f, 1e9f, -1e9f, -1e9f);
        constexpr int kSteps = 16;
        for (int corner = 0; corner < 8; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                if (corner & (1 << axis)) {
                    continue; // each edge once, from its corner with the lower coordinate
                }
                for (int step = 0; step <= kSteps; ++step) {
                    Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                  (corner & 4) ? 0.5f : -0.5f);
                    local[axis] += static_cast<float>(step) / kSteps;
                    const Vector3 seen = camera->WorldToScreenPoint(Vector3(model * Vector4(local, 1)));
                    if (seen.z <= camera->nearClipPlane) {
                        EXPECT_TRUE(clipped) << part << " reaches behind the camera";
                        continue;
                    }
                    box = {std::min(box.x, seen.x), std::min(box.y, seen.y), std::max(box.z, seen.x),
                           std::max(box.w, seen.y)};
                }
            }
        }
        return box;
    }

    GameObject* engine_ = nullptr;
    GameObject* lastCar = nullptr;
};

TEST_P(CameraFraming, EveryViewOfTheCameraButtonShowsWhatItIsNamedFor) {
    {
        SCOPED_TRACE("free-hand: the chase view from behind, the whole train ahead");
        ASSERT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView);
        RunFrames(120); // the orbit settles behind its anchor
        ExpectInPicture({TrainPoints()[1], TrainPoints()[2]});
        ExpectSignalsOverTheTrain();
    }
    {
        SCOPED_TRACE("cab: the track ahead");
        ChooseView("DriverView");
        const Vector3 ahead = OnCar(*engine_, 0, 0.2f) + engine_->transform().forward() * 60.0f;
        ExpectInPicture({{"the track 60 m ahead", ahead}});
        const float over = camera->WorldToScreenPoint(ahead).y;
        // The engine's own parts ahead of the driver lie low: the track ahead shows over them and
        // they leave the upper part of the picture free.
        for (const char* part : PartsAheadOfTheCab()) {
            const Vector4 box = ScreenBox(part, true);
            EXPECT_LT(box.w, over) << part << " rises over the track ahead";
            EXPECT_LT(box.w, 720 * 0.4f) << part << " fills the view";
        }
    }
    {
        SCOPED_TRACE("station: the train from the platform side");
        ChooseView("StationView");
        ExpectInPicture(TrainPoints());
    }
    {
        SCOPED_TRACE("full view: the whole train");
        ChooseView("TrainFullView");
        ExpectInPicture(TrainPoints());
    }
    {
        SCOPED_TRACE("free-hand again");
        ChooseView("FreeHandView");
        RunFrames(120);
        ExpectInPicture({TrainPoints()[1], TrainPoints()[2]});
        ExpectSignalsOverTheTrain();
    }
}

// A steam engine's chimney stands ahead of its cab: from the driver's seat, a signal's lamps
// beside the line ahead (3 m out on either side, 3.8 and 4.3 m up) must never hide behind it,
// from 20 m to 200 m away.
class SteamCabView : public CameraFraming {};

TEST_P(SteamCabView, SignalsAheadNeverHideBehindTheChimney) {
    ASSERT_EQ(train->power, TrainPowerType::Steam);
    ChooseView("DriverView");
    Vector4 chimney = ScreenBox("Chimney");
    const Vector4 cap = ScreenBox("ChimneyCap");
    chimney = {std::min(chimney.x, cap.x), std::min(chimney.y, cap.y), std::max(chimney.z, cap.z),
               std::max(chimney.w, cap.w)};
    const Transform& t = engine_->transform();
    for (float distance = 20; distance <= 200; distance += 5) {
        for (const float side : {-3.0f, 3.0f}) {
            for (const float lamp : {3.8f, 4.3f}) {
                const Vector3 point =
                    OnCar(*engine_, train->handling.carLength * 0.5f + distance, lamp) + t.right() * side;
                const Vector3 seen = camera->WorldToScreenPoint(point);
                const bool hidden =
                    seen.x >= chimney.x && seen.x <= chimney.z && seen.y >= chimney.y && seen.y <= chimney.w;
                EXPECT_FALSE(hidden) << "a lamp " << distance << " m ahead, " << side << " m across, " << lamp
                                     << " m up, is seen at (" << seen.x << ", " << seen.y << ") behind the chimney";
            }
        }
    }
}

// Train 1: steam, one carriage; 3: diesel, three (the longest); 4: electric express, two;
// 6: solar, one; 11: steam, three.
INSTANTIATE_TEST_SUITE_P(Trains, CameraFraming, ::testing::Values(1, 2, 5, 6, 10, 15, 20), CameraFraming::TrainName);
INSTANTIATE_TEST_SUITE_P(SteamTrains, SteamCabView, ::testing::Values(1, 2, 10), CameraFraming::TrainName);

} // namespace
} // namespace cr
