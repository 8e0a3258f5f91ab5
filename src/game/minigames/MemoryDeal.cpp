/*
 * Deals the bottle pictures and checks that a deal can be cleared. Deal fills a pool with two
 * copies of each unit id, shuffles it with Shuffle and hands ids out from the pool's end, one per
 * brick. IsSolvable replays the game greedily, using Covers to decide which bricks are free. Deal
 * retries while IsSolvable says no, at most kMaxDeals times, and then keeps the last deal.
 */
#include "game/minigames/MemoryDeal.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/minigames/CBrickEntity.h"
#include "game/minigames/ScreenGameFile.h"

namespace MemoryDeal {

namespace {
constexpr int kMaxDeals = 64;  // a layout that no deal can clear still gets a game (and its skip)

// Fisher–Yates from the back: position i - 1 swaps with a random index below i, for i from the
// size down to 2.
void Shuffle(std::vector<char>& pool) {
    for (std::size_t i = pool.size(); i > 1; --i) {
        std::swap(pool[i - 1], pool[static_cast<std::size_t>(std::rand()) % i]);
    }
}
}  // namespace

bool Covers(const MemoryBrick& over, const MemoryBrick& under) {
    return over.z > under.z && std::fabs(over.x - under.x) < CBrickEntity::kHitWidth &&
           std::fabs(over.y - under.y) < CBrickEntity::kHitHeight;
}

bool IsSolvable(const std::vector<MemoryBrick>& bricks, const std::vector<char>& ids) {
    std::vector<bool> gone(bricks.size(), false);
    // A brick is free when no remaining other brick covers it, so removing bricks can only free
    // more bricks.
    auto isFree = [&](std::size_t b) {
        for (std::size_t o = 0; o < bricks.size(); ++o) {
            if (o != b && !gone[o] && Covers(bricks[o], bricks[b])) {
                return false;
            }
        }
        return true;
    };
    std::size_t left = bricks.size();
    bool cleared = true;
    // Because removing a pair never takes freedom away from another brick, taking the first free
    // pair found and rescanning reaches the same end as any other order; the loop stops when a
    // full scan finds no pair.
    while (left > 0 && cleared) {
        cleared = false;
        for (std::size_t a = 0; a < bricks.size() && !cleared; ++a) {
            for (std::size_t b = a + 1; b < bricks.size() && !cleared; ++b) {
                if (!gone[a] && !gone[b] && ids[a] == ids[b] && isFree(a) && isFree(b)) {
                    gone[a] = gone[b] = true;
                    left -= 2;
                    cleared = true;
                }
            }
        }
    }
    // An odd brick count, or ids in which some picture appears once, leaves at least one brick, so
    // the result is false.
    return left == 0;
}

std::vector<char> Deal(const std::vector<char>& unitIds, const std::vector<MemoryBrick>& bricks) {
    std::vector<char> ids;
    for (int attempt = 0; attempt < kMaxDeals; ++attempt) {
        std::vector<char> pool;
        for (char id : unitIds) {
            pool.push_back(id);
            pool.push_back(id);
        }
        Shuffle(pool);
        ids.clear();
        // With fewer pool ids than bricks, ids comes out shorter: 3 units give 6 ids for 8 bricks.
        // Extra ids beyond the brick count stay in the pool.
        for (std::size_t i = 0; i < bricks.size() && !pool.empty(); ++i) {
            ids.push_back(pool.back());
            pool.pop_back();
        }
        // A short deal is returned at once, without calling IsSolvable, which indexes ids for
        // every brick.
        if (ids.size() != bricks.size() || IsSolvable(bricks, ids)) {
            break;
        }
    }
    return ids;
}

}  // namespace MemoryDeal
