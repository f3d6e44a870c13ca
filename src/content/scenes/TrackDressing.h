#pragma once

namespace cr {

class GameObject;
struct LevelBuild;

// The track's models: each rail piece's ballast bed, sleeper strips and rails; the points where
// a junction's branch leaves its through route; the buffer stops at the road blockers; and the
// level's ground.
class TrackDressing {
public:
    // Each rail piece draws its ballast bed ("TrackModel") chord by chord, with its "Sleepers"
    // strips and "RailLeft"/"RailRight" as children of the bed, so they come and go with their
    // run. Equal chords share their shapes, which the renderer draws as instances.
    static void DressTrack(LevelBuild& build);

    // The level's "Ground": one plane in the theme's ground material at build.groundY, under the
    // whole track and out to the horizon.
    static void DressGround(LevelBuild& build);

    // The switch blades and the point lever box under `junction` (placed where its branch leaves).
    static void DressPoints(LevelBuild& build, GameObject& junction, bool branchToRight);

    // A buffer stop's "BufferStop" beam across the track where the road blocker holds a train,
    // with its posts, buffers and lamp.
    static void DressBufferStop(LevelBuild& build, GameObject& blocker);
};

} // namespace cr
