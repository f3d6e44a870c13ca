/*
 * Keeps the two ends of each piece of track in a hash grid over x and z, so a lookup at a track
 * end reads nine cells instead of scanning the pieces. Adding a piece stores world-space copies of
 * its ends and remembers their cells, which removal later uses to find them again. Liveness is not
 * stored but asked during each query. The nearest-track search bypasses the grid and measures
 * against each live piece in turn.
 */
#include "platform/physics/RailNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cr {
namespace {

constexpr float kCellSize = 1; // metres; ends within 1 cm of a point lie in its cell or a neighbour

} // namespace

int RailNetwork::CellOf(float value) {
    // Floor, not truncation, keeps cells equally wide across zero: -0.3 falls in cell -1, not 0.
    return static_cast<int>(std::floor(value / kCellSize));
}

std::int64_t RailNetwork::CellKey(int x, int z) {
    // x fills the upper 32 bits and z the lower; the unsigned cast stops a negative z from
    // sign-extending into x's half, so (0, -1) gives 0x00000000FFFFFFFF.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

void RailNetwork::Add(RailPiece& piece) {
    if (std::find(pieces_.begin(), pieces_.end(), &piece) != pieces_.end()) {
        return;
    }
    pieces_.push_back(&piece);
    float length = piece.length();
    // The far tangent is negated so that both point into the piece. Both ends share one order
    // number, used to break ties.
    End ends[2] = {{&piece, 0, piece.PointAt(0), piece.TangentAt(0), nextOrder_},
                   {&piece, 1, piece.PointAt(length), -piece.TangentAt(length), nextOrder_}};
    ++nextOrder_;
    std::array<std::int64_t, 2> keys{};
    for (int i = 0; i < 2; ++i) {
        keys[i] = CellKey(CellOf(ends[i].point.x), CellOf(ends[i].point.z));
        cells_[keys[i]].push_back(ends[i]);
    }
    cellsOf_[&piece] = keys;
}

void RailNetwork::Remove(RailPiece& piece) {
    auto it = std::find(pieces_.begin(), pieces_.end(), &piece);
    if (it == pieces_.end()) {
        return;
    }
    pieces_.erase(it);
    auto keys = cellsOf_.find(&piece);
    for (std::int64_t key : keys->second) {
        auto cell = cells_.find(key);
        // When both ends share a cell, the first pass removes both and may erase the cell, so the
        // second finds nothing.
        if (cell == cells_.end()) {
            continue;
        }
        auto& ends = cell->second;
        ends.erase(std::remove_if(ends.begin(), ends.end(), [&](const End& e) { return e.piece == &piece; }),
                   ends.end());
        if (ends.empty()) {
            cells_.erase(cell);
        }
    }
    cellsOf_.erase(keys);
}

RailLink RailNetwork::Continue(const Vector3& point, const Vector3& direction, const RailPiece* fromPiece,
                               int fromEnd) const {
    const float minAlignment = std::cos(RailPiece::kJoinAngleDegrees * 3.14159265f / 180.0f);
    const End* best = nullptr;
    float bestAlignment = minAlignment;
    int cx = CellOf(point.x);
    int cz = CellOf(point.z);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            auto cell = cells_.find(CellKey(cx + dx, cz + dz));
            if (cell == cells_.end()) {
                continue;
            }
            for (const End& end : cell->second) {
                // Only the end being left is skipped, so a piece may continue into its own other
                // end.
                if (end.piece == fromPiece && end.end == fromEnd) {
                    continue;
                }
                // Cells ignore height; this 3D distance rejects track passing above or below.
                if (glm::length(end.point - point) > RailPiece::kJoinDistance) {
                    continue;
                }
                float alignment = glm::dot(end.inward, direction);
                if (alignment < minAlignment || !end.piece->isLive()) {
                    continue;
                }
                // Alignments within 1e-6 count as equal, so rounding or hash order doesn't decide
                // between them.
                bool better = !best || alignment > bestAlignment + 1e-6f ||
                              (alignment > bestAlignment - 1e-6f && end.order < best->order);
                if (better) {
                    best = &end;
                    bestAlignment = alignment;
                }
            }
        }
    }
    if (!best) {
        return {};
    }
    return {best->piece, best->end == 0 ? +1 : -1};
}

RailNetwork::Nearest RailNetwork::FindNearest(const Vector3& point) const {
    Nearest nearest;
    nearest.gap = std::numeric_limits<float>::infinity();
    for (RailPiece* piece : pieces_) {
        if (!piece->isLive()) {
            continue;
        }
        const Transform& t = piece->transform();
        Vector3 local = glm::inverse(t.rotation()) * (point - t.position());
        float along = piece->segment().Project(local);
        float gap = glm::length(piece->PointAt(along) - point);
        // Strictly less, so the piece that joined earlier wins an equal gap.
        if (gap < nearest.gap) {
            nearest = {piece, along, gap};
        }
    }
    return nearest;
}

} // namespace cr
