#include "content/scenes/SignalDressing.h"

#include "content/look/ModelParts.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "play/SignalAheadReadout.h"
#include "world/TrainSignalController.h"

namespace cr {

using namespace measures;

::TrainSignalController& SignalDressing::Dress(LevelBuild& build, GameObject& signal, float side) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int layer = ModelParts::kTracksideDetailLayer;
    ModelParts::Add(signal, "SignalPost", {0, kSignalPost[1] * 0.5f, 0},
                    meshes.Get("SignalPost", Mesh::Kind::Cylinder, {kSignalPost[0], kSignalPost[1], kSignalPost[0]}),
                    palette.signalPost, layer);
    ModelParts::Add(signal, "SignalFoot", {0, -0.2f, 0}, meshes.Get("SignalFoot", Mesh::Kind::Box, {0.7f, 0.7f, 0.7f}),
                    palette.pier, layer);
    // The ladder on the post's back (away from the train), up to a small platform under the lamps.
    const float ladderTop = kSignalBoardMiddle - kSignalBoard[1] * 0.5f - 0.1f;
    const auto stile = meshes.Get("LadderStile", Mesh::Kind::Box, {0.04f, ladderTop, 0.04f});
    for (const float across : {-0.2f, 0.2f}) {
        ModelParts::Add(signal, "LadderStile", {across, ladderTop * 0.5f, 0.3f}, stile, palette.signalPost, layer);
    }
    const auto rung = meshes.Get("LadderRung", Mesh::Kind::Box, {0.4f, 0.03f, 0.03f});
    for (float y = 0.4f; y < ladderTop; y += 0.4f) {
        ModelParts::Add(signal, "LadderRung", {0, y, 0.3f}, rung, palette.signalPost, layer);
    }
    ModelParts::Add(signal, "SignalLanding", {0, ladderTop, 0.15f},
                    meshes.Get("SignalLanding", Mesh::Kind::Box, {0.9f, 0.05f, 0.7f}), palette.signalPost, layer);
    // The head: the board behind the lamps, a hood over each lamp, red over green, so that the lit
    // lamp's place tells the aspect as well as its colour.
    ModelParts::Add(signal, "LampBackboard", {0, kSignalBoardMiddle, kSignalLampAhead + 0.12f},
                    meshes.Get("LampBackboard", Mesh::Kind::Box, {kSignalBoard[0], kSignalBoard[1], kSignalBoard[2]}),
                    palette.lampOff, layer);
    const auto hood = meshes.Get("LampHood", Mesh::Kind::Box, {kSignalLampSize + 0.15f, 0.05f, 0.35f});
    for (const float height : {kSignalRedLampHeight, kSignalGreenLampHeight}) {
        ModelParts::Add(signal, "LampHood", {0, height + kSignalLampSize * 0.5f + 0.1f, kSignalLampAhead - 0.05f}, hood,
                        palette.lampOff, layer);
    }
    const auto lamp = meshes.Get("SignalLamp", Mesh::Kind::Sphere, Vector3(kSignalLampSize));
    GameObject& red =
        ModelParts::Add(signal, "RedLamp", {0, kSignalRedLampHeight, kSignalLampAhead}, lamp, palette.lampRed, layer);
    GameObject& green = ModelParts::Add(signal, "GreenLamp", {0, kSignalGreenLampHeight, kSignalLampAhead}, lamp,
                                        palette.lampGreen, layer);

    // The arm turns about its local X, which the mount lays along the track, so the blade swings
    // in the plane the driver looks at: at 0 degrees it lies level, reaching away from the track
    // (its own −Z), at 90 degrees it stands upright, at 45 it slants up.
    GameObject& mount = LevelBuild::Child(signal, "ArmMount");
    mount.transform().SetLocalPosition({0, kSignalPost[1], kSignalLampAhead});
    mount.transform().SetLocalEulerAngles({0, -90.0f * side, 0});
    GameObject& arm = LevelBuild::Child(mount, "Arm");
    const float bladeMiddle = -(kSignalArmFromPivot + kSignalArm[0] * 0.5f);
    ModelParts::Add(arm, "ArmBlade", {0, 0, bladeMiddle},
                    meshes.Get("SignalArm", Mesh::Kind::Box, {kSignalArm[2], kSignalArm[1], kSignalArm[0]}),
                    palette.signalPost, layer);
    // The red and white face on the side the train comes from (the mount's X points along the
    // track away from the train on the right-hand side, towards it on the left).
    ModelParts::Add(arm, "ArmFace", {-side * (kSignalArm[2] * 0.5f + 0.01f), 0, bladeMiddle},
                    meshes.Get("ArmFace", Mesh::Kind::Box, {0.02f, kSignalArm[1] - 0.08f, kSignalArm[0] - 0.05f}),
                    palette.gateArm, layer);
    ModelParts::Add(signal, "PostCap", {0, kSignalPost[1] + 0.05f, 0},
                    meshes.Get("PostCap", Mesh::Kind::Sphere, Vector3(0.3f)), palette.signalPost, layer);
    signal.SetTag(::SignalAheadReadout::kSignalTag);
    auto& controller = signal.AddComponent<::TrainSignalController>();
    controller.mg_signalIndicator = arm.SelfRef();
    controller.SignalEffect = {red.SelfRef(), green.SelfRef()};
    return controller;
}

} // namespace cr
