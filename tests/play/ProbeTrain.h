#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "play/TrainCollisionHandler.h"

#include <string>

namespace cr::test {

// A one-car train whose "Engine" carries the engine's zone handler, on a straight line of its own
// ("ProbeLine", `lineLength` metres along +Z) `lineX` metres beside the level's track, set down
// with its front 20 m along. Zones placed across the line at x = `lineX` are met by the engine
// only; the game's own train never reaches them. Needs physics in the engine.
struct ProbeTrain {
    static constexpr float kCarLength = 12; // metres

    RailConsist* consist = nullptr;
    GameObject* engine = nullptr;
    TrainCollisionHandler* handler = nullptr;

    static ProbeTrain Make(World& world, float lineX, float lineLength) {
        GameObject& line = world.CreateObject("ProbeLine");
        line.transform().SetPosition({lineX, 0, 0});
        RailRunBuilder::Options options;
        options.colliders = false;
        options.namePrefix = "ProbePiece";
        RailRunBuilder::Build(line, {RailSegment::Straight(lineLength)}, options);
        return SetDown(world, *world.Find("ProbePiece0")->GetComponent<RailPiece>(), 20);
    }

    // The same train set down on `piece` of some other track, its front `along` metres up it.
    static ProbeTrain SetDown(World& world, RailPiece& piece, float along) {
        ProbeTrain probe;
        GameObject& root = world.CreateObject("ProbeTrain");
        probe.consist = &root.AddComponent<RailConsist>();
        probe.engine = &world.CreateObject("Engine");
        probe.engine->transform().SetParent(&root.transform(), false);
        Rigidbody& body = probe.engine->AddComponent<Rigidbody>();
        body.SetMass(20000);
        body.SetDrag(0);
        probe.engine->AddComponent<BoxCollider>(Vector3(3, 3.6f, kCarLength - 0.6f), Vector3(0, 2, 0));
        probe.consist->AttachCarBody(body, 3, 9);
        for (float offset : {2.0f, 4.0f, 8.0f, 10.0f}) {
            GameObject& wheel = world.CreateObject("ProbeWheel");
            wheel.transform().SetParent(&probe.engine->transform(), false);
            Rigidbody& wheelBody = wheel.AddComponent<Rigidbody>();
            wheelBody.SetMass(1000);
            wheelBody.SetDrag(0);
            wheelBody.SetMaxAngularVelocity(100); // rad/s: up to 45 m/s on these wheels
            probe.consist->AttachWheel(wheelBody, offset, 0.45f);
        }
        probe.handler = &probe.engine->AddComponent<TrainCollisionHandler>();
        probe.handler->IsEngine = true;
        probe.consist->PlaceOnTrack(piece, along);
        return probe;
    }
};

} // namespace cr::test
