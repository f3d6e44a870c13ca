#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <cstdint>

namespace cr {
class GameObject;
} // namespace cr

// A junction, on the junction object. Its pieces of track are the children of two parent
// objects: `_CurrentTrack` holds the through route, `_NewTrack` the branch. A piece is live for
// trains while its collider is enabled (children without a collider are skipped).
//
// When it starts it puts the junction at rest: the through route's first three pieces carry
// their colliders, the branch none. OnChangeTrackClick takes the branch for good: the through
// route's first three pieces lose their colliders and every branch piece gets its own back. A
// junction missing either parent does nothing, both at start and when switched.
//
// The junction's direction-change zone lies beneath it (the zone dispatch arms the zone's
// parent), and its first child is hidden by the gameplay manager once the switch is made.
class TrackChangeHandler : public cr::Component {
public:
    // How many pieces at the head of the through route the switch turns off.
    static constexpr std::size_t kSwitchedPieces = 3;
    // `_NewTrackPieces` value for "every child of `_NewTrack`".
    static constexpr std::int32_t kEveryPiece = -1;

    cr::Ref<cr::GameObject> _CurrentTrack; // parent of the through route's pieces
    cr::Ref<cr::GameObject> _NewTrack;     // parent of the branch's pieces
    // Where the through route begins among `_CurrentTrack`'s children: a level's through route
    // may start part-way along the run of track that holds it. Default 0, the first child.
    std::int32_t _CurrentTrackFirstPiece = 0;
    // How many of `_NewTrack`'s children, from the first, belong to the branch; the rest of that
    // run of track is left alone. Default kEveryPiece.
    std::int32_t _NewTrackPieces = kEveryPiece;

    void Start() override;
    // Takes the branch. Repeating it changes nothing more; the first time it emits the `switch`
    // trace event with the junction object's name.
    void OnChangeTrackClick();

    // Whether the branch has been taken.
    bool switched() const { return switched_; }

private:
    bool switched_ = false;
};
