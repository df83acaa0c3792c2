/*
 * Holds the references behind the resource slots in one shared array, indexed by slot number.
 */
#include "game/resources/resource_cash.hpp"

namespace quillon::ResourceCash::Cash {
namespace {

struct Slots {
    std::array<engine::RefBase, slotCount> held;
};

}  // namespace

// Returns the reference itself, so a slot can fill it in place; a number outside the array throws.
engine::RefBase& heldIn(int slot) {
    return engine::shared<Slots>().held.at(static_cast<std::size_t>(slot));
}

// Empties all slots at once; each loads again when next called.
void Clear() {
    engine::shared<Slots>() = {};
}

}  // namespace quillon::ResourceCash::Cash
