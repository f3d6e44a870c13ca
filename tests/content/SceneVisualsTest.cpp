/*
 * Starts real gameplay scenes and checks what they draw: materials, meshes, layers, lights, air,
 * scenery and painted textures, plus the rolling wheels and blinking crossing lamps. Levels come
 * either from the shipped catalogue or from a full-format level text written to a temporary folder
 * and loaded from there. A test calls StartLevel first, which replaces the engine and runs one
 * frame, and then looks objects up by name in the new world. The level number and game state are
 * global variables, so they are put back after each test. Walks over the object tree also count
 * what they meet, so that a check cannot pass by finding nothing.
 */
#include "cameras/CameraSmoothFollowWithRotation.h"
#include "content/level/LevelCatalogue.h"
#include "content/level/LevelFixture.h"
#include "content/look/ModelParts.h"
#include "content/look/SceneLook.h"
#include "content/look/TextureArt.h"
#include "content/scenes/CrossingWarningLights.h"
#include "content/scenes/GameplayScenes.h"
#include "content/trains/TrainCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/SpriteArt.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/PathEnabler_qov.h"
#include "world/TrackChangerIndicator.h"
#include "world/TrainWheels.h"
#include "world/TrainWheelsScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Loads the catalogue on the first call and hands out the same pointer afterwards. The palette
// test relies on this identity when it compares a case's catalogue with Shipped() to tell the two
// sources apart.
std::shared_ptr<const LevelCatalogue> Shipped() {
    static std::shared_ptr<const LevelCatalogue> catalogue =
        std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
    return catalogue;
}

// The level of every part of the format (crossing, signals, junction, all zone kinds): as level 3
// of the desert, or as level 2 of the snow.
std::shared_ptr<const LevelCatalogue> FullFormat(LevelTheme theme) {
    std::string text(kFullLevel);
    std::string file = "/level03.json";
    if (theme == LevelTheme::Snow) {
        // Replaces the first occurrence only. If the searched text were absent, find would return
        // npos and replace would throw, so a change in the wording of kFullLevel shows up here at
        // once.
        auto swap = [&](const std::string& from, const std::string& to) {
            text.replace(text.find(from), from.size(), to);
        };
        swap("\"level\": 3", "\"level\": 2");
        swap("\"theme\": \"Desert\"", "\"theme\": \"Snow\"");
        file = "/level02.json";
    }
    TemporaryFolder folder;
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before LoadFolder reads it.
    std::ofstream(folder.path() + file) << text;
    auto catalogue = std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadFolder(folder.path()));
    // The message after the macro is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(catalogue->problems().empty()) << catalogue->problems().front();
    return catalogue;
}

// Both ends of the layer range count as culled.
bool OnFarCulledLayer(const GameObject& object) {
    return object.layer() >= CameraSmoothFollowWithRotation::kFirstFarCulledLayer &&
           object.layer() <= CameraSmoothFollowWithRotation::kLastFarCulledLayer;
}

void Walk(Transform& node, const std::function<void(GameObject&)>& visit) {
    // The node itself is visited first, then its children in order. The wheel test depends on this
    // order to match the physics wheels with the train's own lists.
    visit(node.gameObject());
    for (Transform* child : node.children()) {
        Walk(*child, visit);
    }
}

// The renderers of the direct children of `object` named `name`.
std::vector<MeshRenderer*> ChildRenderers(GameObject& object, const std::string& name) {
    std::vector<MeshRenderer*> renderers;
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().name() == name) {
            // A child with the right name but no renderer is left out, so a check on the size of
            // the result covers both the object and its being drawn.
            if (MeshRenderer* renderer = child->gameObject().GetComponent<MeshRenderer>()) {
                renderers.push_back(renderer);
            }
        }
    }
    return renderers;
}

// Whether `object` is a waiting passenger or part of one, or part of a train standing in the
// level (its rolling stock is painted as the trains' models paint it) or of an AI vehicle (its
// livery paints it).
bool UnderOwnModel(const GameObject& object) {
    // Starts at the object itself and climbs to the root, so one matching ancestor is enough.
    for (const Transform* node = &object.transform(); node; node = node->parent()) {
        const GameObject& part = node->gameObject();
        // Searching backwards from position 0 can match only at the start of the name:
        // "Passenger3" is accepted, "OldPassenger" is not.
        if (part.name().rfind("Passenger", 0) == 0 || part.GetComponent<RailConsist>() || part.tag() == "Obstacle") {
            return true;
        }
    }
    return false;
}

// The objects named `name` anywhere under `root`.
std::vector<GameObject*> Named(GameObject& root, const std::string& name) {
    std::vector<GameObject*> found;
    // The search includes the root and any depth below it, and it accepts objects without a
    // renderer, unlike ChildRenderers.
    Walk(root.transform(), [&](GameObject& object) {
        if (object.name() == name) {
            found.push_back(&object);
        }
    });
    return found;
}

class SceneVisualsTest : public EngineFixture {
protected:
    // The tests change these globals by starting levels and playing, so they are reset here to
    // keep one test's level or game state from reaching the next.
    void TearDown() override {
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        EngineFixture::TearDown();
    }

    // Starts the gameplay scene of `level` from `catalogue`, in a fresh engine with physics and
    // tweens, and runs its first frame (the train is made).
    const LevelDefinition& StartLevel(int level, std::shared_ptr<const LevelCatalogue> catalogue) {
        // The old engine is destroyed before time and the scene registry are cleared, and the new
        // one gets its systems before Start. Tests call this in loops, so objects taken from the
        // previous world must not be used after it.
        engine.reset();
        Time::Reset();
        SceneRegistry::Clear();
        engine = std::make_unique<Engine>();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        GameplayScenes::Register(catalogue);
        // The caller receives a reference to this definition, so it has to keep the catalogue
        // alive while using it; the case lists do so by holding shared pointers.
        const LevelDefinition* definition = catalogue->FindLevel(level).level;
        // EXPECT is used because GoogleTest's ASSERT macros can only return from functions that
        // return void.
        EXPECT_NE(definition, nullptr) << "level " << level;
        // The scene's name depends on the theme alone, so this global is what tells the scene
        // which level to build. It has to be set before Start.
        GlobalVariables::iCurrentLevel = level;
        EXPECT_TRUE(engine->Start(SceneNameOf(definition->theme)));
        RunFrames(1);
        return *definition;
    }

    // Valid only after StartLevel, whose first frame makes the train.
    GameObject& Train() {
        GamePlayManager* manager = world().Find("GamePlayManager")->GetComponent<GamePlayManager>();
        EXPECT_TRUE(manager && manager->_CurrentTrainObject);
        return *manager->_CurrentTrainObject;
    }
};

TEST_F(SceneVisualsTest, EachThemesSceneDressesItsLevelAndTrainFromItsOwnPalette) {
    struct Case {
        const char* what;
        int level;
        std::shared_ptr<const LevelCatalogue> catalogue;
        LevelTheme theme;
    };
    const std::vector<Case> cases = {
        {"shipped level 3 (crossing)", 3, Shipped(), LevelTheme::Desert},
        {"shipped level 4 (crossing)", 4, Shipped(), LevelTheme::Snow},
        {"full format, desert (signals)", 3, FullFormat(LevelTheme::Desert), LevelTheme::Desert},
        {"full format, snow (signals)", 2, FullFormat(LevelTheme::Snow), LevelTheme::Snow},
    };
    // Filled by theme across the cases and compared after the loop, because one scene holds only
    // one theme's palette.
    std::map<LevelTheme, Color> groundColours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelDefinition& level = StartLevel(c.level, c.catalogue);
        ASSERT_EQ(level.theme, c.theme);
        const SceneLook::Kit* look = SceneLook::Find(world().scenes().activeScene());
        ASSERT_NE(look, nullptr);
        const Palette& palette = *look->palette;
        EXPECT_EQ(palette.theme(), c.theme);
        groundColours[c.theme] = palette.ground->color;

        // The sun: warm over the desert, cold over the snow.
        Light* sun = world().Find("Sun")->GetComponent<Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->kind, Light::Kind::Directional);
        // Compares two truth values, so one line covers both themes: the desert needs more red
        // than blue, and the snow must not have it.
        EXPECT_EQ(sun->color.r > sun->color.b, c.theme == LevelTheme::Desert);

        // Every renderer of the level draws a shape with one of the scene palette's materials
        // (the passengers' figures, the trains standing in it and the AI vehicles are dressed by their own models).
        GameObject& root = *world().Find(level.RootName());
        int renderers = 0;
        Walk(root.transform(), [&](GameObject& object) {
            if (UnderOwnModel(object)) {
                return;
            }
            if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) {
                // The count is checked after the walk, since the material checks would pass
                // silently in a level that draws nothing.
                ++renderers;
                EXPECT_NE(renderer->mesh(), nullptr) << object.name();
                // A junction's blinking arrow tints a copy of its palette material of its own.
                EXPECT_TRUE(palette.Holds(renderer->sharedMaterial().get()) || renderer->hasOwnMaterial())
                    << object.name();
            }
        });
        EXPECT_GT(renderers, 0);

        // The ground, and every rail piece drawing its track on the default layer.
        MeshRenderer* ground = root.transform().Find("Ground")->gameObject().GetComponent<MeshRenderer>();
        // ASSERT stops the test here because the next lines dereference the pointer.
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->sharedMaterial(), palette.ground);
        EXPECT_EQ(ground->mesh()->kind, Mesh::Kind::Plane);
        int pieces = 0;
        Walk(root.transform(), [&](GameObject& object) {
            const RailPiece* piece = object.GetComponent<RailPiece>();
            if (!piece) {
                return;
            }
            ++pieces;
            // The beds follow the piece's centre line end to end, and each carries its rails.
            std::vector<MeshRenderer*> beds = ChildRenderers(object, "TrackModel");
            EXPECT_FALSE(beds.empty()) << object.name();
            // Adds up the bed lengths of one piece, to be compared with the length of its centre
            // line below.
            float drawn = 0;
            for (MeshRenderer* bed : beds) {
                EXPECT_EQ(bed->gameObject().layer(), ModelParts::kBigLayer);
                drawn += bed->mesh()->size.z;
                // Both ends of each bed lie on the centre line (beneath it by the bed's depth).
                const Vector3 half = bed->transform().rotation() * Vector3(0, 0, bed->mesh()->size.z * 0.5f);
                // The bed's mesh is centred on its transform, so half its length along its own
                // forward axis, added and subtracted, gives the two ends in world space.
                for (const Vector3& end : {bed->transform().position() - half, bed->transform().position() + half}) {
                    // Project works in the piece's local space, so the world point is converted
                    // first; PointAt then gives the point on the centre line at that distance,
                    // which is compared with the end in world space.
                    const float along = piece->segment().Project(object.transform().InverseTransformPoint(end));
                    const Vector3 off = end - piece->PointAt(along);
                    // Height is dropped because the bed lies lower than the centre line; only the
                    // sideways error in plan counts.
                    EXPECT_LT(glm::length(Vector3(off.x, 0, off.z)), 0.1f) << object.name();
                }
                for (const char* rail : {"RailLeft", "RailRight"}) {
                    // The rails are children of their bed and not of the piece, so they are looked
                    // up under each bed.
                    std::vector<MeshRenderer*> rails = ChildRenderers(bed->gameObject(), rail);
                    ASSERT_EQ(rails.size(), 1u) << rail;
                    EXPECT_EQ(rails.front()->sharedMaterial(), palette.railSteel);
                    EXPECT_EQ(rails.front()->mesh()->size.z, bed->mesh()->size.z);
                }
            }
            // Straight beds along a curve are chords and add up to slightly less than the arc. The
            // tolerance is half a percent plus 0.05, so a piece of length 100 may be off by 0.55.
            EXPECT_NEAR(drawn, piece->length(), piece->length() * 0.005f + 0.05f) << object.name();
        });
        EXPECT_GT(pieces, 0);

        // Platforms on their station's side, the buffer stops at the road blockers.
        for (const StationDefinition& station : level.stations) {
            SCOPED_TRACE(station.name);
            Transform& platform = *root.transform().Find(station.name + "/Platform");
            std::vector<MeshRenderer*> models = ChildRenderers(platform.gameObject(), "PlatformModel");
            ASSERT_FALSE(models.empty());
            // Turns the station's side into a sign, so one comparison serves both sides. A model 3
            // to the left projects to -3 on the platform's right axis, and times -1 that is 3,
            // above the limit of 2.
            const float side = station.side == TrackSide::Right ? 1.0f : -1.0f;
            float length = 0;
            for (MeshRenderer* model : models) {
                length += model->mesh()->size.z;
                EXPECT_EQ(model->sharedMaterial(), palette.concrete);
                EXPECT_EQ(model->gameObject().layer(), ModelParts::kBigLayer);
                const Vector3 across = model->transform().position() - platform.position();
                EXPECT_GT(glm::dot(across, platform.rotation() * kVectorRight) * side, 2.0f);
            }
            EXPECT_NEAR(length, station.platform.length, station.platform.length * 0.005f + 0.05f);
            GameObject& blocker = root.transform().Find(station.name + "/RoadBlocker")->gameObject();
            // Checked with ASSERT because front() on the next line needs an element.
            ASSERT_EQ(ChildRenderers(blocker, "BufferStop").size(), 1u);
            EXPECT_EQ(ChildRenderers(blocker, "BufferStop").front()->sharedMaterial(), palette.buffer);
        }

        // Gate arms and signal lamps: small trackside details on a layer culled at distance.
        ASSERT_FALSE(level.crossings.empty());
        for (const LevelCrossingDefinition& crossing : level.crossings) {
            GameObject& object = root.transform().Find(crossing.name)->gameObject();
            EXPECT_EQ(ChildRenderers(object, "Road").front()->sharedMaterial(), palette.asphalt);
            for (const char* arm : {"GateArm1", "GateArm2"}) {
                // The bar is looked up beneath the arm's pivot, so it is attached to the part
                // named for turning and not to the fixed arm object.
                GameObject& gate = root.transform().Find(crossing.name + "/" + arm + "/ArmPivot")->gameObject();
                std::vector<MeshRenderer*> bars = ChildRenderers(gate, "ArmModel");
                ASSERT_EQ(bars.size(), 1u) << arm;
                EXPECT_EQ(bars.front()->sharedMaterial(), palette.gateArm) << arm;
                EXPECT_TRUE(OnFarCulledLayer(bars.front()->gameObject())) << arm;
            }
        }
        for (const SignalDefinition& signal : level.signals) {
            GameObject& post = root.transform().Find(signal.name)->gameObject();
            // Pairs each lamp's name with its expected material, so both lamps go through the same
            // checks.
            for (const auto& [lamp, material] :
                 {std::pair{"RedLamp", palette.lampRed}, std::pair{"GreenLamp", palette.lampGreen}}) {
                std::vector<MeshRenderer*> found = ChildRenderers(post, lamp);
                ASSERT_EQ(found.size(), 1u) << signal.name << " " << lamp;
                EXPECT_EQ(found.front()->sharedMaterial(), material);
                EXPECT_TRUE(found.front()->sharedMaterial()->emissive) << lamp;
                EXPECT_TRUE(OnFarCulledLayer(found.front()->gameObject())) << lamp;
            }
        }
        // Only the full-format level is required to contain signals. For a shipped level without
        // them the loop above simply does nothing.
        if (c.catalogue != Shipped()) {
            EXPECT_FALSE(level.signals.empty());
        }

        // No zone draws anything, nor anything beneath it but a junction's arrows over its arm zone.
        int zones = 0;
        Walk(root.transform(), [&](GameObject& object) {
            Collider* collider = object.GetComponent<Collider>();
            // An object counts as a zone through any one of three components or through a trigger
            // collider, so a zone is found even if it carries only one of these.
            if (object.GetComponent<TriggerPropertiesForTrain>() || object.GetComponent<InstructionTriggerScript>() ||
                object.GetComponent<PathEnabler_qov>() || (collider && collider->isTrigger())) {
                ++zones;
                const TrackChangerIndicator* arrows = object.GetComponent<TrackChangerIndicator>();
                // The walk starts at the zone itself, so the zone must not draw either.
                Walk(object.transform(), [&](GameObject& part) {
                    // Arrows are recognised by identity in the indicator's list and not by name.
                    // Only the listed object is exempt; anything drawn beneath an arrow would
                    // still fail.
                    const bool arrow =
                        arrows && std::any_of(arrows->_PathIndicator.begin(), arrows->_PathIndicator.end(),
                                              [&](const Ref<GameObject>& a) { return a.Get() == &part; });
                    if (!arrow) {
                        EXPECT_EQ(part.GetComponent<MeshRenderer>(), nullptr) << object.name() << "/" << part.name();
                    }
                });
            }
        });
        EXPECT_GT(zones, 0);

        // The train: each car's body in its template's livery from the same palette, door
        // leaves drawn, head-lights with spot lights, and one wheelset shape for every wheel.
        GameObject& train = Train();
        // The template of the selected train supplies the expected livery and number of carriages.
        const TrainTemplate& made = TrainCatalogue::At(GlobalVariables::i_CurrentTrainSelected);
        int cars = 0;
        for (Transform* car : train.transform().children()) {
            // Cars are the direct children with a rigid body; other children of the train are
            // skipped and not counted.
            if (!car->gameObject().GetComponent<Rigidbody>()) {
                continue;
            }
            ++cars;
            SCOPED_TRACE(car->gameObject().name());
            std::vector<MeshRenderer*> body = ChildRenderers(car->gameObject(), "Body");
            ASSERT_EQ(body.size(), 1u);
            EXPECT_EQ(body.front()->sharedMaterial(), palette.Livery(made));
            EXPECT_EQ(body.front()->mesh()->kind, Mesh::Kind::Box);
            for (const char* door : {"DoorLF", "DoorLB", "DoorRF", "DoorRB"}) {
                MeshRenderer* leaf = car->Find(door)->gameObject().GetComponent<MeshRenderer>();
                ASSERT_NE(leaf, nullptr) << door;
                EXPECT_TRUE(palette.Holds(leaf->sharedMaterial().get())) << door;
            }
        }
        // The engine is a car too, so a template with 3 carriages must give 4.
        EXPECT_EQ(cars, made.handling.carriages + 1);
        for (const char* name : {"HeadLightLeft", "HeadLightRight"}) {
            GameObject& headLight = train.transform().Find(std::string("Engine/") + name)->gameObject();
            Light* light = headLight.GetComponent<Light>();
            ASSERT_NE(light, nullptr) << name;
            EXPECT_EQ(light->kind, Light::Kind::Spot) << name;
            // The product is zero as soon as intensity, range or angle is zero, so one check
            // covers all three.
            EXPECT_GT(light->intensity * light->range * light->spotAngle, 0) << name;
            ASSERT_NE(headLight.GetComponent<MeshRenderer>(), nullptr) << name;
            EXPECT_EQ(headLight.GetComponent<MeshRenderer>()->sharedMaterial(), palette.headLamp) << name;
        }
        // Collects mesh addresses, so a size of one proves that the wheelsets share a single mesh.
        // An empty set, from a train with no wheelsets, would fail as well.
        std::set<const Mesh*> wheelShapes;
        for (const Ref<GameObject>& wheel : train.GetComponent<TrainWheels>()->_Wheels) {
            for (MeshRenderer* wheelset : ChildRenderers(*wheel, "Wheelset")) {
                wheelShapes.insert(wheelset->mesh().get());
                EXPECT_EQ(wheelset->sharedMaterial(), palette.wheelSteel);
            }
        }
        EXPECT_EQ(wheelShapes.size(), 1u);
    }
    EXPECT_NE(groundColours[LevelTheme::Desert], groundColours[LevelTheme::Snow]);
}

TEST_F(SceneVisualsTest, EveryPhysicsWheelHasAVisibleWheelsetThatRollsWithIt) {
    StartLevel(2, Shipped());
    GameObject& train = Train();
    TrainWheels* wheels = train.GetComponent<TrainWheels>();
    ASSERT_NE(wheels, nullptr);

    // Each physics wheel, in order, with the model beside it under the same bogie.
    std::vector<GameObject*> physical;
    // Gathers the physics wheels in tree order, which must be the order in which TrainWheels lists
    // its colliders and models.
    Walk(train.transform(), [&](GameObject& object) {
        if (object.GetComponent<TrainWheelsScript>()) {
            physical.push_back(&object);
        }
    });
    // Both sizes are asserted before the loop, which uses one index for all three lists.
    ASSERT_EQ(wheels->_WheelColliders.size(), physical.size());
    ASSERT_EQ(wheels->_Wheels.size(), physical.size());
    std::vector<Quaternion> startTurn;
    for (std::size_t i = 0; i < physical.size(); ++i) {
        GameObject& model = *wheels->_Wheels[i];
        EXPECT_EQ(wheels->_WheelColliders[i].Get(), physical[i]) << i;
        EXPECT_EQ(model.transform().parent(), physical[i]->transform().parent()) << i;
        // Keeps what follows "Wheel" in the physics wheel's name, so "Wheel3" must be paired with
        // "WheelModel3".
        EXPECT_EQ(model.name(), "WheelModel" + physical[i]->name().substr(std::string("Wheel").size())) << i;
        std::vector<MeshRenderer*> wheelset = ChildRenderers(model, "Wheelset");
        ASSERT_EQ(wheelset.size(), 1u) << i;
        EXPECT_EQ(wheelset.front()->mesh()->kind, Mesh::Kind::Cylinder) << i;
        // The cylinder's axis (its local Y) lies along the axle.
        const Vector3 axis =
            model.transform().localRotation() * (wheelset.front()->transform().localRotation() * kVectorUp);
        // The wheelset's own turn and then the model's turn are applied to the up vector. The
        // absolute value accepts an axle pointing either way along x.
        EXPECT_NEAR(std::fabs(axis.x), 1, 1e-4f) << i;
        EXPECT_NEAR(glm::length(model.transform().localPosition() - physical[i]->transform().localPosition()), 0, 1e-4f)
            << i;
        // Remembered before driving, so that the end of the test can tell whether the model
        // turned.
        startTurn.push_back(model.transform().localRotation());
    }

    // Drive on full throttle once the opening flight hands over, then pause: the train stands.
    for (int frame = 0; frame < 60 * 10 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
        RunFrames(1);
    }
    // The wait above gives up after 600 frames, so this separates a game that never reached play
    // from a wheel that failed to roll.
    ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    GamePlayManager& manager = *world().Find("GamePlayManager")->GetComponent<GamePlayManager>();
    RailConsist& consist = *train.GetComponent<RailConsist>();
    const double from = consist.distance();
    // The throttle goes through the slider that the player uses, so the drive also passes through
    // the game's own controls.
    manager._gAccelSlider->SetValue(1);
    RunFrames(60 * 6);
    EXPECT_GT(consist.distance() - from, 5.0);
    manager.OnButtonClick("PauseButton");
    RunFrames(30);
    // The speed must be exactly zero, so that each wheel and its model are compared while neither
    // is rolling.
    ASSERT_EQ(consist.speed(), 0);

    for (std::size_t i = 0; i < physical.size(); ++i) {
        SCOPED_TRACE("wheel " + std::to_string(i));
        const Transform& model = wheels->_Wheels[i]->transform();
        const Vector3 rolled = model.localEulerAngles();
        EXPECT_NEAR(rolled.x, physical[i]->transform().localEulerAngles().x, 1e-2f);
        // Y and Z are folded into one length, so a turn about either axis fails the check.
        EXPECT_NEAR(glm::length(Vector3(rolled.y, rolled.z, 0)), 0, 1e-2f) << "it keeps its own Y and Z";
        // Takes the model's first child as the wheelset and repeats the axle check from before the
        // drive.
        const Vector3 axis = model.localRotation() * (model.GetChild(0).localRotation() * kVectorUp);
        EXPECT_NEAR(std::fabs(axis.x), 1, 1e-4f) << "the wheelset's axle still lies across the track";
        // Compared with the turn saved at the start: below 0.9999 means a difference of more than
        // about 1.6 degrees, whichever sign the quaternions have.
        EXPECT_LT(std::fabs(glm::dot(model.localRotation(), startTurn[i])), 0.9999f) << "it has rolled";
    }
}

TEST_F(SceneVisualsTest, EachThemeHasItsAirItsSceneryAndDressedStationsSignalsCrossingsAndBridges) {
    struct Case {
        const char* what;
        int level;
        std::shared_ptr<const LevelCatalogue> catalogue;
        std::vector<std::string> scenery; // item names the theme's scenery must hold
    };
    // The cases complement one another: a shipped level brings the bridge, another the snow, and
    // the full format the signals, crossing and junction that the loops below need in order to
    // check anything.
    const std::vector<Case> cases = {
        {"shipped level 7 (desert, bridge)", 7, Shipped(), {"Cactus", "Dune", "Mesa", "Rock"}},
        {"shipped level 2 (snow)", 2, Shipped(), {"Pine", "Mountain", "Drift"}},
        {"full format, desert (signal, crossing, junction)", 3, FullFormat(LevelTheme::Desert), {"Cactus", "Mesa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelDefinition& level = StartLevel(c.level, c.catalogue);
        GameObject& sun = *world().Find("Sun");
        const RenderEnvironment* air = sun.GetComponent<RenderEnvironment>();
        ASSERT_NE(air, nullptr);
        // The expected values come from the theme's own table, so these lines check that the scene
        // applied it; the comparisons after them check how the colours and distances relate.
        const SceneLook::Air expected = SceneLook::AirOf(level.theme);
        EXPECT_EQ(air->skyColor, expected.sky);
        EXPECT_EQ(air->horizonColor, expected.horizon);
        EXPECT_EQ(air->fogColor, expected.fog);
        EXPECT_EQ(air->ambientColor, expected.ambient);
        EXPECT_LT(air->fogStart, air->fogEnd);
        // Warm haze far off over the sand, cold fog nearer over the snow.
        if (level.theme == LevelTheme::Desert) {
            EXPECT_GT(air->fogColor.r, air->fogColor.b);
            EXPECT_GT(air->fogStart, SceneLook::AirOf(LevelTheme::Snow).fogStart);
        } else {
            EXPECT_GT(air->fogColor.b, air->fogColor.r);
        }

        GameObject& root = *world().Find(level.RootName());
        Transform* scenery = root.transform().Find("Scenery");
        ASSERT_NE(scenery, nullptr);
        for (const std::string& kind : c.scenery) {
            EXPECT_FALSE(Named(scenery->gameObject(), kind).empty()) << kind;
        }
        for (const StationDefinition& station : level.stations) {
            GameObject& object = root.transform().Find(station.name)->gameObject();
            // Exact counts are used where the number of parts matters, as with the two boards; for
            // the other parts one is enough.
            EXPECT_EQ(Named(object, "NameBoard").size(), 2u) << station.name;
            for (const char* part : {"CanopyRoof", "CanopyPost", "Bench", "Lamp", "EdgeLine"}) {
                EXPECT_FALSE(Named(object, part).empty()) << station.name << " " << part;
            }
        }
        for (const SignalDefinition& signal : level.signals) {
            GameObject& object = root.transform().Find(signal.name)->gameObject();
            for (const char* part : {"LadderRung", "LampBackboard", "ArmFace"}) {
                EXPECT_FALSE(Named(object, part).empty()) << signal.name << " " << part;
            }
        }
        for (const JunctionDefinition& junction : level.track.junctions) {
            GameObject& object = root.transform().Find(junction.name)->gameObject();
            EXPECT_EQ(Named(object, "SwitchBlade").size(), 2u) << junction.name;
            EXPECT_EQ(Named(object, "PointLever").size(), 1u) << junction.name;
        }

        // The crossing lights are dark while the gates are up and blink once they are lowered.
        for (const LevelCrossingDefinition& crossing : level.crossings) {
            SCOPED_TRACE(crossing.name);
            GameObject& object = root.transform().Find(crossing.name)->gameObject();
            const std::vector<GameObject*> lamps = Named(object, "WarningLamp");
            // The size is asserted because lamps[0] is read later and the blink check counts on
            // four.
            ASSERT_EQ(lamps.size(), 4u);
            EXPECT_FALSE(Named(object, "RoadStripe").empty());
            // A lamp is dark when its renderer is disabled, not when its object is gone. The
            // lambda reads the renderers anew at each call, so it gives the state of the current
            // frame.
            auto litCount = [&] {
                int lit = 0;
                for (GameObject* lamp : lamps) {
                    lit += lamp->GetComponent<MeshRenderer>()->enabled() ? 1 : 0;
                }
                return lit;
            };
            RunFrames(1);
            EXPECT_EQ(litCount(), 0);
            // Sets the gate zone's state directly instead of driving a train into it, which keeps
            // the check independent of the train's position.
            root.transform()
                .Find(crossing.name + "/GateZone")
                ->gameObject()
                .GetComponent<OnTriggerFunctionalities>()
                ->mTriggerState = eTRIGGER_STATE::None;
            std::set<int> seen;
            for (int frame = 0; frame < 70; ++frame) {
                RunFrames(1);
                seen.insert(litCount());
            }
            // The set must hold the number 2 and nothing else, so a single frame with none, one or
            // all four lamps lit would fail, the first frame after the change included.
            EXPECT_EQ(seen, (std::set<int>{2})) << "two of the four lamps lit at a time";
            int firstLit = 0;
            for (int frame = 0; frame < 70; ++frame) {
                RunFrames(1);
                // Bit 1 records a lit frame and bit 2 a dark one. A lamp seen in both states gives
                // 1 | 2 = 3, while one that stays on gives 1 and one that stays off gives 2.
                firstLit |= lamps[0]->GetComponent<MeshRenderer>()->enabled() ? 1 : 2;
            }
            EXPECT_EQ(firstLit, 3) << "each lamp goes on and off";
        }

        // A bridge stands where the track rises above the ground, its piers reaching down into it.
        if (c.level == 7) {
            Transform* bridge = root.transform().Find("Bridge1");
            ASSERT_NE(bridge, nullptr);
            const float groundY = root.transform().Find("Ground")->position().y;
            const std::vector<GameObject*> piers = Named(bridge->gameObject(), "BridgePier");
            ASSERT_GT(piers.size(), 5u);
            for (GameObject* pier : piers) {
                // Half the height, added to and taken from the centre, gives the pier's two ends.
                // With the ground at 0, a pier of height 5 centred at 1.5 runs from -1 to 4 and
                // passes.
                const float half = pier->GetComponent<MeshRenderer>()->mesh()->size.y * 0.5f;
                EXPECT_LT(pier->transform().position().y - half, groundY);
                EXPECT_GT(pier->transform().position().y + half, groundY + 1.0f);
            }
            EXPECT_FALSE(Named(bridge->gameObject(), "BridgeDeck").empty());
            EXPECT_FALSE(Named(bridge->gameObject(), "BridgeGirder").empty());
        }
    }
}

TEST_F(SceneVisualsTest, EveryPictureTheLevelsNameIsPaintedAndTheBoardsShowTheirStationsNames) {
    const LevelDefinition& level = StartLevel(8, Shipped());
    GameObject& root = *world().Find(level.RootName());
    // A set, so a texture used by many renderers is painted and examined once.
    std::set<std::string> textures;
    Walk(root.transform(), [&](GameObject& object) {
        // Renderers without a material are skipped before the texture name is read.
        if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->sharedMaterial()) {
            if (!renderer->sharedMaterial()->mainTexture.empty()) {
                textures.insert(renderer->sharedMaterial()->mainTexture);
            }
        }
    });
    // Three names that must be present, which also keeps the loop below from running over an empty
    // set.
    EXPECT_TRUE(textures.count("Sleepers") && textures.count("Ballast") && textures.count("Paving"));
    for (const std::string& name : textures) {
        SCOPED_TRACE(name);
        // Stops before Paint is called for a name that has no picture.
        ASSERT_TRUE(SpriteArt::Has(name));
        const PixelCanvas picture = SpriteArt::Paint(name, 64, 64);
        std::set<int> shades;
        bool opaque = true;
        for (std::size_t i = 0; i < picture.rgba().size(); i += 4) {
            opaque = opaque && picture.rgba()[i + 3] == 255;
            // The buffer holds four bytes per pixel, and the red one is sorted into 16 bands: 100
            // and 110 both fall in band 6, while 112 falls in band 7. Tiny variations within a
            // band therefore do not count as a picture.
            shades.insert(picture.rgba()[i] / 16);
        }
        EXPECT_TRUE(opaque);
        EXPECT_GE(shades.size(), 2u) << "a picture, not a flat colour";
    }

    for (const auto& [station, text] :
         {std::pair{"CactusStation", "CACTUS STATION"}, std::pair{"MesquiteStation", "MESQUITE STATION"}}) {
        // The board's text is derived from the object name: a space goes between the joined words
        // and the letters become capitals.
        EXPECT_EQ(TextureArt::BoardText(station), text);
        const std::vector<GameObject*> panels = Named(root.transform().Find(station)->gameObject(), "NamePanel");
        ASSERT_EQ(panels.size(), 2u) << station;
        // The texture's name carries the station's name after the slash, so each station asks for
        // its own board picture.
        EXPECT_EQ(panels.front()->GetComponent<MeshRenderer>()->material().mainTexture,
                  std::string("NameBoard/") + station);
    }
    // A name that already contains a space keeps just that one, and digits pass through unchanged.
    EXPECT_EQ(TextureArt::BoardText("Halt 9b"), "HALT 9B");
    // Different names paint different boards.
    EXPECT_NE(SpriteArt::Paint("NameBoard/CactusStation", 128, 32).rgba(),
              SpriteArt::Paint("NameBoard/MesquiteStation", 128, 32).rgba());
}

} // namespace
} // namespace cr::test
