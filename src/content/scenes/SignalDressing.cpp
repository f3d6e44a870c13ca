#include "content/scenes/SignalDressing.h"

#include "content/look/ModelParts.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "world/TrainSignalController.h"

namespace cr {

using namespace measures;

::TrainSignalController& SignalDressing::Dress(LevelBuild& build, GameObject& signal) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int layer = ModelParts::kTracksideDetailLayer;
    ModelParts::Add(signal, "SignalPost", {0, kSignalPost[1] * 0.5f, 0},
                    meshes.Get("SignalPost", Mesh::Kind::Cylinder, {kSignalPost[0], kSignalPost[1], kSignalPost[0]}),
                    palette.signalPost, layer);
    ModelParts::Add(signal, "SignalFoot", {0, -0.2f, 0}, meshes.Get("SignalFoot", Mesh::Kind::Box, {0.7f, 0.7f, 0.7f}),
                    palette.pier, layer);
    // The ladder on the post's back (away from the train), up to a small platform under the lamps.
    const float ladderTop = kSignalGreenLampHeight - 0.5f;
    const auto stile = meshes.Get("LadderStile", Mesh::Kind::Box, {0.04f, ladderTop, 0.04f});
    for (const float side : {-0.2f, 0.2f}) {
        ModelParts::Add(signal, "LadderStile", {side, ladderTop * 0.5f, 0.3f}, stile, palette.signalPost, layer);
    }
    const auto rung = meshes.Get("LadderRung", Mesh::Kind::Box, {0.4f, 0.03f, 0.03f});
    for (float y = 0.4f; y < ladderTop; y += 0.4f) {
        ModelParts::Add(signal, "LadderRung", {0, y, 0.3f}, rung, palette.signalPost, layer);
    }
    ModelParts::Add(signal, "SignalLanding", {0, ladderTop, 0.15f},
                    meshes.Get("SignalLanding", Mesh::Kind::Box, {0.8f, 0.05f, 0.7f}), palette.signalPost, layer);
    // The backboard behind the lamps, and a hood over each lamp.
    const float boardMiddle = (kSignalRedLampHeight + kSignalGreenLampHeight) * 0.5f;
    ModelParts::Add(signal, "LampBackboard", {0, boardMiddle, kSignalLampAhead + 0.12f},
                    meshes.Get("LampBackboard", Mesh::Kind::Box, {0.55f, 1.05f, 0.06f}), palette.lampOff, layer);
    const auto hood = meshes.Get("LampHood", Mesh::Kind::Box, {0.4f, 0.04f, 0.25f});
    for (const float height : {kSignalRedLampHeight, kSignalGreenLampHeight}) {
        ModelParts::Add(signal, "LampHood", {0, height + 0.2f, kSignalLampAhead - 0.02f}, hood, palette.lampOff, layer);
    }
    const auto lamp = meshes.Get("SignalLamp", Mesh::Kind::Sphere, Vector3(kSignalLampSize));
    GameObject& red =
        ModelParts::Add(signal, "RedLamp", {0, kSignalRedLampHeight, kSignalLampAhead}, lamp, palette.lampRed, layer);
    GameObject& green = ModelParts::Add(signal, "GreenLamp", {0, kSignalGreenLampHeight, kSignalLampAhead}, lamp,
                                        palette.lampGreen, layer);
    GameObject& arm = ModelParts::Add(signal, "Arm", {0, kSignalPost[1], kSignalLampAhead},
                                      meshes.Get("SignalArm", Mesh::Kind::Box, {kSignalArm[0], kSignalArm[1], kSignalArm[2]}),
                                      palette.signalPost, layer);
    ModelParts::Add(arm, "ArmFace", {0, 0.05f, -kSignalArm[2] * 0.5f - 0.01f},
                    meshes.Get("ArmFace", Mesh::Kind::Box, {kSignalArm[0] - 0.03f, kSignalArm[1] - 0.2f, 0.02f}),
                    palette.gateArm, layer);
    ModelParts::Add(signal, "PostCap", {0, kSignalPost[1] + 0.05f, 0},
                    meshes.Get("PostCap", Mesh::Kind::Sphere, Vector3(0.26f)), palette.signalPost, layer);
    auto& controller = signal.AddComponent<::TrainSignalController>();
    controller.mg_signalIndicator = arm.SelfRef();
    controller.SignalEffect = {red.SelfRef(), green.SelfRef()};
    return controller;
}

} // namespace cr
