/*
 * Checks the enter and exit calls that trigger zones, and the bodies crossing them, receive.
 * ContactRecorder turns the calls into log entries such as "Enter:Engine", and the tests compare
 * those logs after running frames. Things meet in three ways: a train drives through a row of
 * zones, a zone is moved or given another layer around a standing train, and loose bodies fall
 * through or vanish inside a zone. The rule behind them is that an entry is paired with one exit,
 * except for a zone deactivated on entry, which hears no more.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <functional>

namespace cr {
namespace {

using test::ContactRecorder;
using test::PhysicsFixture;
using Log = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    ContactRecorder& MakeZone(const std::string& name, float z, int layer = 0) {
        // A box 4 high centred at y = 2 reaches from 0 to 4, and along the track it covers 2 m
        // either side of z.
        GameObject& zone = MakeObject(name, {0, 2, z});
        zone.SetLayer(layer);
        zone.AddComponent<BoxCollider>(Vector3(4, 4, 4)).SetIsTrigger(true);
        return zone.AddComponent<ContactRecorder>();
    }
    static long Count(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }
};

TEST_F(TriggerTest, ATrainEntersAndLeavesEachZoneOnceAndLeavingByDisablingGivesTheExit) {
    MakeTrack("Line", {0, 0, 0}, {RailSegment::Straight(300)});
    RailHandling handling;
    // Without drag the train should keep its speed: 10 m/s for 25 s is about 250 m, which takes it
    // from 20 past the last zone at 180 and the 240 asserted below.
    handling.bodyDrag = 0;
    Train train = MakeTrain(handling, 0);
    GameObject& engine = *world().Find("Engine");
    ContactRecorder& engineLog = engine.AddComponent<ContactRecorder>();
    // A second collider under the engine's body, with a recorder of its own, shows which calls go
    // to the collider's object and which go to the body's.
    GameObject& bumper = MakeObject("Bumper", {0, 1, 0}, &engine);
    bumper.AddComponent<BoxCollider>(Vector3(2, 0.5f, 0.5f));
    ContactRecorder& bumperLog = bumper.AddComponent<ContactRecorder>();
    ASSERT_TRUE(train.consist->PlaceOnTrack(*world().Find("LinePiece0")->GetComponent<RailPiece>(), 20));

    ContactRecorder& pass = MakeZone("Pass", 60);
    ContactRecorder& disable = MakeZone("Disable", 100);
    // The collider is switched off from inside the enter call, while the engine is still in the
    // zone. Both sides must still get their exit, and the bumper, arriving later, must find
    // nothing.
    disable.onEnter = [&](Collider&) { disable.gameObject().GetComponent<Collider>()->SetEnabled(false); };
    ContactRecorder& deactivate = MakeZone("Deactivate", 140);
    // Deactivating the whole object silences the zone's own recorder, so its log ends at the
    // entry, while the engine still hears the exit.
    deactivate.onEnter = [&](Collider&) { deactivate.gameObject().SetActive(false); };
    // Layers 0 and 9 are told not to meet, so the zone on 9 should stay silent while the train
    // goes by.
    physics().IgnoreLayerCollision(0, 9);
    ContactRecorder& ignored = MakeZone("Ignored", 180, 9);

    train.consist->SetSpeed(10);
    RunSeconds(25);
    ASSERT_GT(train.consist->frontPoint().z, 240);

    // The engine's box leads; the bumper sits in the middle of the car. The engine's body hears
    // its own box and, as the body's owner, the bumper's.
    struct Case {
        const char* what;
        // A copy of the log, taken when the table is built, so the table has to come after the
        // run.
        Log zone; // what the zone heard
        Log expectedZone;
        const char* name;
        long engineHears; // enters, and as many exits
        long bumperHears;
    };
    Case cases[] = {
        {"passing through", pass.log, {"Enter:Bumper", "Enter:Engine", "Exit:Bumper", "Exit:Engine"}, "Pass", 2, 1},
        {"the zone disables its collider on the first entry",
         disable.log,
         {"Enter:Engine", "Exit:Engine"},
         "Disable",
         1,
         0},
        {"the zone's object is deactivated on entry (it hears nothing more)",
         deactivate.log,
         {"Enter:Engine"},
         "Deactivate",
         1,
         0},
        {"a layer that does not meet the train's", ignored.log, {}, "Ignored", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> zone = c.zone;
        // Sorting drops the order of the calls, so the case checks which entries came and how many
        // times, not whether engine or bumper was first.
        std::sort(zone.begin(), zone.end());
        EXPECT_EQ(zone, c.expectedZone) << c.what;
        // Entries in the engine's log name the zone. For "Pass" it counts 2, one for each collider
        // of the body, while the bumper counts 1.
        EXPECT_EQ(Count(engineLog.log, std::string("Enter:") + c.name), c.engineHears) << c.what;
        EXPECT_EQ(Count(engineLog.log, std::string("Exit:") + c.name), c.engineHears) << c.what;
        EXPECT_EQ(Count(bumperLog.log, std::string("Enter:") + c.name), c.bumperHears) << c.what;
        EXPECT_EQ(Count(bumperLog.log, std::string("Exit:") + c.name), c.bumperHears) << c.what;
    }
    EXPECT_TRUE(engineLog.collisions.empty()) << "the track bed under the train is not an obstacle";
}

TEST_F(TriggerTest, AZoneMovedOrGivenAnotherLayerByGameCodeMeetsAStandingTrainAnew) {
    MakeTrack("Line", {0, 0, 0}, {RailSegment::Straight(100)});
    Train train = MakeTrain(RailHandling{}, 0);
    // The train is never given a speed, so it stands near z = 20, well clear of the zone, which
    // begins at 80 - 2 = 78.
    ASSERT_TRUE(train.consist->PlaceOnTrack(*world().Find("LinePiece0")->GetComponent<RailPiece>(), 20));
    physics().IgnoreLayerCollision(0, 9);
    ContactRecorder& zone = MakeZone("Zone", 80);
    RunFrames(10); // the scenery has settled: the zone has been looked at and left alone
    ASSERT_TRUE(zone.log.empty());

    // Each change is made between steps, as game code makes it; the zone must answer by the
    // next few steps.
    struct Change {
        const char* what;
        std::function<void()> make;
        Log heard; // what the zone has heard in all after it
    };
    // A reference to the zone's own transform, so the lambdas below move the zone itself.
    Transform& place = zone.gameObject().transform();
    // The log is not cleared between changes: each row lists everything heard so far and relies on
    // the rows before it, so they cannot be reordered or dropped singly.
    Change changes[] = {
        {"moved over the train",
         [&] {
             place.SetPosition({0, 2, 15});
         },
         {"Enter:Engine"}},
        {"put on a layer that does not meet the train's",
         [&] { zone.gameObject().SetLayer(9); },
         {"Enter:Engine", "Exit:Engine"}},
        {"its layer given back",
         [&] { zone.gameObject().SetLayer(0); },
         {"Enter:Engine", "Exit:Engine", "Enter:Engine"}},
        {"moved away again",
         [&] {
             place.SetPosition({0, 2, 80});
         },
         {"Enter:Engine", "Exit:Engine", "Enter:Engine", "Exit:Engine"}},
    };
    for (const Change& change : changes) {
        change.make();
        RunFrames(3);
        EXPECT_EQ(zone.log, change.heard) << change.what;
    }
}

TEST_F(TriggerTest, AFreeBodyPassingThroughAndABodyDisabledOrDestroyedInsideAZoneExitOnce) {
    ContactRecorder& zone = MakeZone("Zone", 0);
    // Nothing is below to stop the ball. It starts 4 m above the zone's top and must fall 8.5 m
    // before its upper side is under y = 0, which takes about 1.3 s at ordinary gravity, within
    // the 2 s run.
    GameObject& ball = MakeObject("Ball", {0, 8, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    RunSeconds(2);
    EXPECT_EQ(zone.log, (Log{"Enter:Ball", "Exit:Ball"}));

    // A body that stops inside a zone, then is disabled and destroyed there.
    zone.log.clear();
    // Placed at the zone's centre and kept from falling, so the crate leaves the zone only by
    // being disabled or destroyed.
    GameObject& crate = MakeObject("Crate", {0, 2, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    crateBody.SetUseGravity(false);
    RunFrames(3);
    EXPECT_EQ(zone.log, (Log{"Enter:Crate"}));
    crateBody.SetEnabled(false); // the collider is static now: static meets static nowhere
    RunFrames(3);
    EXPECT_EQ(zone.log, (Log{"Enter:Crate", "Exit:Crate"}));
    // With its body back, the crate counts as entering anew, which gives the destruction below an
    // entry to close.
    crateBody.SetEnabled(true);
    RunFrames(3);
    world().Destroy(crate);
    RunFrames(3);
    EXPECT_EQ(zone.log, (Log{"Enter:Crate", "Exit:Crate", "Enter:Crate", "Exit:Crate"}));
}

} // namespace
} // namespace cr
