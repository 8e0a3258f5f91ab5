#pragma once
// How the bottle game deals its pictures, as plain code: each unit's id goes into a pool twice, the pool is
// shuffled (the C library's generator, as every shuffle of the game), and each brick in file order takes the
// id at the end of the pool. A deal in which the bottles cannot all be cleared (a bottle hides its own
// pair, or two bottles each hide the other's) is shuffled again.

#include <vector>

struct MemoryBrick;

namespace MemoryDeal {

// The two boxes of 40 x 130 pixels about the bricks overlap and the second is deeper: it hides the first.
bool Covers(const MemoryBrick& over, const MemoryBrick& under);

// Whether clearing pairs of free bottles (each in turn, uncovering those beneath) clears the whole field.
bool IsSolvable(const std::vector<MemoryBrick>& bricks, const std::vector<char>& ids);

// The ids of the bricks, in brick order, one shuffle of the pool (two of each unit id) taken from its end;
// shuffled again, up to a bound, while the deal cannot be cleared.
std::vector<char> Deal(const std::vector<char>& unitIds, const std::vector<MemoryBrick>& bricks);

}  // namespace MemoryDeal
