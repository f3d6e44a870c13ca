/*
 * Switches a junction between two routes by enabling and disabling the colliders of child pieces.
 * Start and OnChangeTrackClick work out the same piece ranges from the same fields and apply
 * opposite states to them, so a change to one range rule must hold for both. SetPieceLive absorbs
 * short routes, which lets the loops run without bounds checks of their own.
 */
#include "world/TrackChangeHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kTag = "junction";

// Turns the collider of child `index` of `track` on or off; a missing child or a child without
// a collider is skipped.
void SetPieceLive(cr::GameObject& track, std::size_t index, bool live) {
    const cr::Transform& parent = track.transform();
    if (index >= parent.childCount()) {
        return;
    }
    if (cr::Collider* collider = parent.GetChild(index).gameObject().GetComponent<cr::Collider>()) {
        collider->SetEnabled(live);
    }
}

// Clamps before the cast: −1 would otherwise become the largest std::size_t, and adding 3 to it
// would wrap round to 2.
std::size_t FirstPiece(std::int32_t index) {
    return static_cast<std::size_t>(std::max(index, 0));
}

// With 12 children, −1 gives 12, 5 gives 5 and 20 gives 12.
std::size_t BranchPieces(const cr::GameObject& branch, std::int32_t pieces) {
    const std::size_t children = branch.transform().childCount();
    return pieces < 0 ? children : std::min(children, static_cast<std::size_t>(pieces));
}

} // namespace

void TrackChangeHandler::Start() {
    cr::GameObject* through = _CurrentTrack.Get();
    cr::GameObject* branch = _NewTrack.Get();
    if (!through || !branch) {
        cr::Log::Warning(kTag, "junction \"" + gameObject().name() + "\" has no " +
                                   (through ? "branch" : "through route") + "; it will not switch");
        return;
    }
    const std::size_t first = FirstPiece(_CurrentTrackFirstPiece);
    const std::size_t branchPieces = BranchPieces(*branch, _NewTrackPieces);
    // Only warns. With 10 children and a first piece of 8 the test is 10 < 11, and the loops then
    // switch pieces 8 and 9.
    if (through->transform().childCount() < first + kSwitchedPieces || branchPieces < kSwitchedPieces) {
        cr::Log::Warning(kTag, "junction \"" + gameObject().name() + "\" has fewer than " +
                                   std::to_string(kSwitchedPieces) + " pieces on a route; it switches those it has");
    }
    for (std::size_t i = 0; i < kSwitchedPieces; ++i) {
        SetPieceLive(*through, first + i, true);
    }
    // The branch is handled second, here and in the switch, so its state wins for a piece that
    // both ranges cover.
    for (std::size_t i = 0; i < branchPieces; ++i) {
        SetPieceLive(*branch, i, false);
    }
}

void TrackChangeHandler::OnChangeTrackClick() {
    cr::GameObject* through = _CurrentTrack.Get();
    cr::GameObject* branch = _NewTrack.Get();
    if (!through || !branch) {
        return;
    }
    const std::size_t first = FirstPiece(_CurrentTrackFirstPiece);
    for (std::size_t i = 0; i < kSwitchedPieces; ++i) {
        SetPieceLive(*through, first + i, false);
    }
    const std::size_t branchPieces = BranchPieces(*branch, _NewTrackPieces);
    for (std::size_t i = 0; i < branchPieces; ++i) {
        SetPieceLive(*branch, i, true);
    }
    // The flag guards the trace event alone; the loops above run again on each call and reach the
    // same state.
    if (!switched_) {
        switched_ = true;
        cr::Trace::Emit("switch", {{"name", gameObject().name()}});
    }
}
