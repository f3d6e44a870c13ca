#pragma once
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cr {

class RailPiece;

// Where a train can go next: a piece and the way it is entered.
struct RailLink {
    RailPiece* piece = nullptr;
    int direction = +1; // +1: entered at its start and run toward its end; −1: the other way
};

// The pieces of track of one physics world, with their ends indexed by position, so that a train
// reaching the end of a piece finds the pieces that join there. Pieces register themselves while
// enabled (RailPiece::OnEnable / OnDisable); whether one is live is asked when a train looks.
class RailNetwork {
public:
    void Add(RailPiece& piece);
    void Remove(RailPiece& piece);

    // The live piece that continues from `point` heading along `direction` (unit), leaving
    // `fromPiece` by its end `fromEnd` (0 start, 1 end), or no piece at a track end. With several
    // live candidates the best aligned wins, then the one that joined first.
    RailLink Continue(const Vector3& point, const Vector3& direction, const RailPiece* fromPiece, int fromEnd) const;

    // The live piece whose centre line passes nearest to `point`, with the distance along it, or
    // a null piece when there is none.
    struct Nearest {
        RailPiece* piece = nullptr;
        float distanceAlong = 0;
        float gap = 0; // metres from `point` to the centre line
    };
    Nearest FindNearest(const Vector3& point) const;

    std::size_t pieceCount() const { return pieces_.size(); }

private:
    struct End {
        RailPiece* piece;
        int end;        // 0 start, 1 end
        Vector3 point;  // world position, read when the piece joined
        Vector3 inward; // unit tangent pointing into the piece
        std::uint64_t order;
    };
    static std::int64_t CellKey(int x, int z);
    static int CellOf(float value);

    std::vector<RailPiece*> pieces_;                                            // in the order they joined
    std::unordered_map<const RailPiece*, std::array<std::int64_t, 2>> cellsOf_; // the cells of its two ends
    std::unordered_map<std::int64_t, std::vector<End>> cells_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace cr
