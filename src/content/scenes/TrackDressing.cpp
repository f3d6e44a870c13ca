/*
 * Hangs box, cylinder, sphere and plane models on objects that already exist. The track models
 * follow the rail pieces that build.placer made, so the track has to be placed before DressTrack
 * runs; the points and buffer stops are hung on objects the caller passes in. Shapes come from the
 * shared MeshSet by name and size and materials from the palette, both reached through build.look.
 * Smaller parts are children of a larger one, such as rails of their ballast bed, so their offsets
 * count from that parent's middle and they move with it.
 */
#include "content/scenes/TrackDressing.h"

#include "content/look/ModelParts.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <limits>

namespace cr {

using namespace measures;

void TrackDressing::DressTrack(LevelBuild& build) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    for (const TrackRun& run : build.level.track.runs) {
        // A run the placer did not build gives an empty list here, so it gets no models and raises
        // no error.
        for (GameObject* piece : build.placer.PiecesOf(run.name)) {
            const RailPiece* rail = piece->GetComponent<RailPiece>();
            if (!rail) {
                continue;
            }
            for (const TrackChords::Chord& chord : TrackChords::OfPiece(*rail)) {
                // Heights count down from the top of the rails at 0: rail, sleeper, then half the
                // ballast gives the middle of the bed. Changing one of these depths moves the bed
                // so that the layers above still fit exactly.
                const float bedMiddle = -kRailHeight - kSleeperDepth - kBallastDepth * 0.5f;
                GameObject& bed = build.ChordBox(*piece, "TrackModel", "Ballast", chord, {0, bedMiddle, 0},
                                                 kBallastWidth, kBallastDepth, palette.ballast);
                const float length = chord.length();
                // The sleepers are strips of at most kSleeperStrip metres whose picture draws the
                // ties: real boxes for every tie would be thousands of objects a level.
                const float sleepers = (kBallastDepth + kSleeperDepth) * 0.5f;
                // The chord handed to Split is centred on the bed's origin and runs along its Z,
                // so the parts come back in the bed's own coordinates and their middles serve
                // directly as child positions.
                const auto strips =
                    LevelBuild::Split(TrackChords::Chord{{0, 0, -length * 0.5f}, {0, 0, length * 0.5f}}, kSleeperStrip);
                // The first strip's length sizes the one mesh used for every strip, which relies
                // on Split returning at least one part and cutting equal parts.
                const float strip = strips.front().length();
                const auto stripMesh = meshes.Get("Sleepers", Mesh::Kind::Box, {kSleeperLength, kSleeperDepth, strip});
                for (const TrackChords::Chord& part : strips) {
                    const float middle = (part.start.z + part.end.z) * 0.5f;
                    ModelParts::Add(bed, "Sleepers", {0, sleepers, middle}, stripMesh, palette.sleepers);
                }
                // Measured from the bed's middle: up half the ballast, over the sleeper, then half
                // a rail. Added to bedMiddle this gives -kRailHeight / 2, which puts the top of
                // the rail back at 0.
                const float rails = kBallastDepth * 0.5f + kSleeperDepth + kRailHeight * 0.5f;
                const auto railMesh = meshes.Get("Rail", Mesh::Kind::Box, {kRailWidth, kRailHeight, length});
                ModelParts::Add(bed, "RailLeft", {-kRailOffset, rails, 0}, railMesh, palette.railSteel);
                ModelParts::Add(bed, "RailRight", {kRailOffset, rails, 0}, railMesh, palette.railSteel);
            }
        }
    }
}

void TrackDressing::DressGround(LevelBuild& build) {
    // The bounds start inside out, so the first chord sets both corners. With no chords they stay
    // that way, which is what the low.x > high.x test detects.
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const TrackChords::Chord& chord : build.AllTrackChords()) {
        low = glm::min(low, glm::min(chord.start, chord.end));
        high = glm::max(high, glm::max(chord.start, chord.end));
    }
    if (low.x > high.x) {
        return; // no track was built: nothing to stand on
    }
    // The margin is added on both sides, so track from x = -50 to 150 gives a plane 200 + 2 *
    // kGroundMargin wide, centred on x = 50. Height plays no part in the size; groundY alone sets
    // the level.
    const Vector3 size(high.x - low.x + 2 * kGroundMargin, 0.0f, high.z - low.z + 2 * kGroundMargin);
    const Vector3 centre((low.x + high.x) * 0.5f, build.groundY, (low.z + high.z) * 0.5f);
    GameObject& ground =
        ModelParts::Add(build.root, "Ground", Vector3(0.0f), build.look.meshes->Get("Ground", Mesh::Kind::Plane, size),
                        build.look.palette->ground);
    // The centre is worked out from the track's bounds and not in the root's frame, so it is set
    // as a world position after the plane has been parented.
    ground.transform().SetPosition(centre);
}

void TrackDressing::DressPoints(LevelBuild& build, GameObject& junction, bool branchToRight) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    // The blades, tie, lever and handle all go on the detail layer, as the buffer lamp does; the
    // bed, rails and buffer beam stay on the layer that Add uses by default.
    const int detail = ModelParts::kTracksideDetailLayer;
    GameObject& points = LevelBuild::Child(junction, "Points");
    // The blades lie inside the rails, their tips at the junction, heeling out towards the branch.
    const float railTop = -kRailHeight * 0.5f;
    const auto blade = meshes.Get("SwitchBlade", Mesh::Kind::Box, {kRailWidth, kRailHeight * 0.8f, kSwitchBladeLength});
    // A positive turn about Y swings +Z towards +X, the right-hand side. Each blade turns about
    // its middle, so its ends shift sideways by about 0.021 of half its length.
    const float lean = branchToRight ? 1.2f : -1.2f; // degrees of the blades' angle to the rails
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& part =
            ModelParts::Add(points, "SwitchBlade", {side * (kRailOffset - 0.1f), railTop, kSwitchBladeLength * 0.5f},
                            blade, palette.railSteel, detail);
        part.transform().SetLocalEulerAngles({0, lean, 0});
    }
    // Tie bars between the blades and the lever box beside the track, with its handle.
    const auto tie = meshes.Get("SwitchTie", Mesh::Kind::Box, {kPointLeverOffset + kRailOffset, 0.06f, 0.12f});
    const float out = branchToRight ? -1.0f : 1.0f; // the lever stands on the side away from the branch
    ModelParts::Add(points, "SwitchTie", {out * (kPointLeverOffset + kRailOffset) * 0.5f, -kRailHeight, 0.6f}, tie,
                    palette.girder, detail);
    GameObject& lever =
        ModelParts::Add(points, "PointLever", {out * kPointLeverOffset, -0.15f, 0.6f},
                        meshes.Get("PointLever", Mesh::Kind::Box, {0.6f, 0.55f, 0.9f}), palette.wood, detail);
    // The handle's offset counts from the middle of the lever box, whose top is 0.275 above it. A
    // 0.9 long handle centred at 0.55 reaches down to about 0.14 when tilted, so its foot stays
    // hidden in the box.
    GameObject& handle =
        ModelParts::Add(lever, "LeverHandle", {0, 0.55f, 0},
                        meshes.Get("LeverHandle", Mesh::Kind::Cylinder, {0.06f, 0.9f, 0.06f}), palette.lampRed, detail);
    handle.transform().SetLocalEulerAngles({25, 0, 0});
}

void TrackDressing::DressBufferStop(LevelBuild& build, GameObject& blocker) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    GameObject& beam = ModelParts::Add(
        blocker, "BufferStop", {0, kBufferBeamHeight, 0},
        meshes.Get("BufferBeam", Mesh::Kind::Box, {kBufferBeam[0], kBufferBeam[1], kBufferBeam[2]}), palette.buffer);
    // Beam-relative: the posts stand on the sleepers over the rails, braced back along the track;
    // the buffers face the train (−Z) and a lamp burns on top.
    const float foot = -kBufferBeamHeight - kRailHeight;
    const float postHeight = -foot;
    const auto post = meshes.Get("BufferPost", Mesh::Kind::Box, {0.22f, postHeight, 0.22f});
    const auto brace = meshes.Get("BufferBrace", Mesh::Kind::Box, {0.16f, 0.16f, 2.2f});
    const auto head = meshes.Get("BufferHead", Mesh::Kind::Cylinder, {0.42f, 0.35f, 0.42f});
    for (const float side : {-1.0f, 1.0f}) {
        ModelParts::Add(beam, "BufferPost", {side * kRailOffset, foot * 0.5f, 0.1f}, post, palette.railSteel);
        GameObject& strut =
            ModelParts::Add(beam, "BufferBrace", {side * kRailOffset, foot * 0.5f, 1.0f}, brace, palette.railSteel);
        strut.transform().SetLocalEulerAngles({-25, 0, 0});
        // The cylinder's axis is Y, so the quarter turn about X below lays it along the track. At
        // 0.35 long and centred 0.15 in front of the beam's face, it sits 0.025 inside the beam
        // and sticks out 0.325.
        GameObject& buffer = ModelParts::Add(
            beam, "BufferHead", {side * kRailOffset, 0, -kBufferBeam[2] * 0.5f - 0.15f}, head, palette.signalPost);
        buffer.transform().SetLocalEulerAngles({90, 0, 0});
    }
    ModelParts::Add(beam, "BufferLamp", {0, kBufferBeam[1] * 0.5f + 0.15f, 0},
                    meshes.Get("BufferLamp", Mesh::Kind::Sphere, Vector3(0.25f)), palette.lampRed,
                    ModelParts::kTracksideDetailLayer);
}

} // namespace cr
