// The block type of an obstacle slot; its value is also the value written in a layout file.
// A slot shows obstacles[type - 1]; BOTTOM (0) shows nothing.
#pragma once

namespace pawvane {

enum class BlockTypes {
    BOTTOM = 0,    // empty slot
    NONEMOVE = 1,  // damaging obstacle
    MOVE = 2,      // damaging obstacle
    TREE = 3,      // damaging obstacle
    TRAP = 4,      // traps the runner
    DROP = 5,      // damaging obstacle
    COIN = 6,      // one gold coin
    COOKIE = 7,    // score by cookie level
    HEALTH = 8,    // restores 30 health
    PORTAL = 9,    // its portal object moves the run to the next map
    DROP2 = 10,    // damaging obstacle
    ANIMNONE = 11, // damaging obstacle
    ZIGZAG = 12,   // a hazard that weaves across the lanes (its own part acts)
    HOLE = 13,     // the runner falls out
    FORWARD = 14,  // a hazard that runs toward the runner (its own part acts)
    FORWARD2 = 15, // the same, faster
};

inline constexpr int kBlockTypeCount = 15; // block objects per slot: types 1..15

// Declared with the obstacles; nothing reads it.
enum class OjectType { Empty = 0, Coin = 1, SuperJump = 2, Obslacle1 = 3 };

// Coins, cookies and health.
constexpr bool IsPickup(BlockTypes t) {
    return t == BlockTypes::COIN || t == BlockTypes::COOKIE || t == BlockTypes::HEALTH;
}
// Pickups, portals, zigzags and forward blocks: a projectile passes them, and passing them is
// never a dodge.
constexpr bool IsPassive(BlockTypes t) {
    return IsPickup(t) || t == BlockTypes::PORTAL || t == BlockTypes::ZIGZAG ||
           t == BlockTypes::FORWARD || t == BlockTypes::FORWARD2;
}
// Damaging obstacles: a blow of 10 on contact.
constexpr bool IsDamaging(BlockTypes t) {
    return t == BlockTypes::NONEMOVE || t == BlockTypes::MOVE || t == BlockTypes::TREE ||
           t == BlockTypes::DROP || t == BlockTypes::DROP2 || t == BlockTypes::ANIMNONE;
}
// Distance at which a block's animation starts as the runner comes near.
constexpr float ApproachDistance(BlockTypes t) {
    return t == BlockTypes::FORWARD || t == BlockTypes::FORWARD2 ? 100.0f : 50.0f;
}

} // namespace pawvane
