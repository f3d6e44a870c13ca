/*
 * Turns a curved line into straight chords and poses objects on them. A rail piece of known shape
 * is divided evenly by distance, while a line known only through a sampling function is walked
 * sample by sample and cut where its heading has drifted too far. Either way each chord starts
 * where the one before ended, so the run has no gaps. Placing an object then needs only the
 * chord's midpoint and the frame built from its direction and up.
 */
#include "content/look/TrackChords.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cmath>

namespace cr {

float TrackChords::Chord::length() const {
    return glm::length(end - start);
}

Vector3 TrackChords::Chord::forward() const {
    const Vector3 along = end - start;
    const float chord = glm::length(along);
    return chord > 1e-4f ? along / chord : kVectorForward;
}

Quaternion TrackChords::Chord::rotation() const {
    const Vector3 ahead = forward();
    Vector3 square = up - ahead * glm::dot(up, ahead);
    // With up parallel to the chord nothing square remains, and normalizing a near-zero vector
    // would give NaNs.
    if (glm::length(square) < 1e-4f) {
        square = kVectorUp;
    }
    return LookRotation(ahead, glm::normalize(square));
}

Vector3 TrackChords::Chord::PointAt(const Vector3& offset) const {
    return (start + end) * 0.5f + rotation() * offset;
}

std::vector<TrackChords::Chord> TrackChords::OfPiece(const RailPiece& piece) {
    const RailSegment& segment = piece.segment();
    int count = 1;
    if (segment.kind == RailSegment::Kind::Arc) {
        // A 10 degree arc gives ceil(2.5) = 3 chords; fabs covers either turning direction, and
        // the minimum of 1 keeps a chord for zero turn.
        count = std::max(1, static_cast<int>(std::ceil(std::fabs(segment.turnDegrees) / kMaxTurnDegrees)));
    }
    const float length = piece.length();
    std::vector<Chord> chords;
    chords.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float from = length * static_cast<float>(i) / static_cast<float>(count);
        const float to = length * static_cast<float>(i + 1) / static_cast<float>(count);
        chords.push_back(Chord{piece.PointAt(from), piece.PointAt(to), piece.UpAt((from + to) * 0.5f)});
    }
    return chords;
}

std::vector<TrackChords::Chord> TrackChords::OfLine(float length, const std::function<Sample(float)>& sample) {
    std::vector<Chord> chords;
    // Rounding up makes the spacing at most kSampleSpacing: 12 m gives 3 steps of 4 m.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / kSampleSpacing)));
    const float cosMaxTurn = std::cos(glm::radians(kMaxTurnDegrees));
    Sample first = sample(0.0f);
    Chord current{first.position, first.position, first.up};
    Vector3 chordForward = first.forward;
    Sample previous = first;
    for (int i = 1; i <= samples; ++i) {
        const Sample next = sample(length * static_cast<float>(i) / static_cast<float>(samples));
        // Cut at the previous sample once the line has turned too far from where the chord began.
        if (glm::dot(chordForward, next.forward) < cosMaxTurn && current.end != current.start) {
            chords.push_back(current);
            current = Chord{previous.position, previous.position, previous.up};
            chordForward = previous.forward;
        }
        current.end = next.position;
        current.up = glm::normalize(current.up + next.up);
        previous = next;
    }
    chords.push_back(current);
    return chords;
}

void TrackChords::Place(GameObject& object, const Chord& chord, const Vector3& offset) {
    object.transform().SetPosition(chord.PointAt(offset));
    object.transform().SetRotation(chord.rotation());
}

} // namespace cr
