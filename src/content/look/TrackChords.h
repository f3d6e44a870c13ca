#pragma once
#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace cr {

class GameObject;
class RailPiece;

// Straight stretches that follow a curved centre line closely enough to draw along: track beds,
// rails and platforms are boxes laid chord by chord, each turning through at most
// kMaxTurnDegrees of the line (on the tightest curves of the levels, a few centimetres off it).
class TrackChords {
public:
    static constexpr float kMaxTurnDegrees = 4.0f;
    static constexpr float kSampleSpacing = 5.0f; // metres between samples of a line of unknown shape

    struct Chord {
        Vector3 start{0.0f};
        Vector3 end{0.0f};
        Vector3 up{0.0f, 1.0f, 0.0f}; // the line's up at the chord's middle

        float length() const;
        Vector3 forward() const; // unit, start to end (+Z when the chord has no length)
        // The chord's frame: +Z along it, +Y its up made square to it.
        Quaternion rotation() const;
        // The world point at `offset` in the chord's frame from its middle.
        Vector3 PointAt(const Vector3& offset) const;
    };

    // A point of a line, `s` metres along it.
    struct Sample {
        Vector3 position{0.0f};
        Vector3 forward{0.0f, 0.0f, 1.0f};
        Vector3 up{0.0f, 1.0f, 0.0f};
    };

    // The chords of a rail piece, in world space: one for a straight, an arc split evenly.
    static std::vector<Chord> OfPiece(const RailPiece& piece);

    // The chords of a line `length` metres long given by `sample` (s in 0 … length), sampled every
    // kSampleSpacing metres and cut wherever it has turned by more than kMaxTurnDegrees.
    static std::vector<Chord> OfLine(float length, const std::function<Sample(float)>& sample);

    // Places `object` (a root or a child: world pose) at `offset` from the chord's middle in the
    // chord's frame, turned to it.
    static void Place(GameObject& object, const Chord& chord, const Vector3& offset);
};

} // namespace cr
