#include "engine/scene/slot_pool.hpp"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t grain = alignof(std::max_align_t);
constexpr std::size_t shelfCount = SlotPool::largestSlot / grain;
// A size's blocks grow from the first to the largest, so that a size of which little is made
// leaves little of its block unused.
constexpr std::size_t firstBlockBytes = std::size_t{4} * 1024;
constexpr std::size_t largestBlockBytes = std::size_t{64} * 1024;

struct FreeSlot {
    FreeSlot* next;
};

/// The slots of one size.
struct Shelf {
    FreeSlot* given = nullptr;
    char* fresh = nullptr;  ///< The part of the newest block that nothing has taken yet.
    char* end = nullptr;
    std::size_t lastBlockBytes = 0;
};

// Plain data, so that a thread reaches its own without a check of whether they are made.
thread_local Shelf shelves[shelfCount];
thread_local std::size_t takenCount = 0;

std::size_t shelfIndex(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / grain;
}

}  // namespace

void* SlotPool::take(std::size_t size) {
    if (!pooled || size > largestSlot) {
        return ::operator new(size);
    }
    ++takenCount;
    Shelf& shelf = shelves[shelfIndex(size)];
    if (FreeSlot* slot = shelf.given) {
        shelf.given = slot->next;
        return slot;
    }
    const std::size_t slotBytes = (shelfIndex(size) + 1) * grain;
    if (static_cast<std::size_t>(shelf.end - shelf.fresh) < slotBytes) {
        const std::size_t blockBytes =
            std::clamp(shelf.lastBlockBytes * 2, firstBlockBytes, largestBlockBytes);
        shelf.fresh = static_cast<char*>(::operator new(blockBytes));
        shelf.end = shelf.fresh + blockBytes;
        shelf.lastBlockBytes = blockBytes;
    }
    return std::exchange(shelf.fresh, shelf.fresh + slotBytes);
}

void SlotPool::give(void* memory, std::size_t size) noexcept {
    if (!memory) {
        return;
    }
    if (!pooled || size > largestSlot) {
        ::operator delete(memory);
        return;
    }
    Shelf& shelf = shelves[shelfIndex(size)];
    shelf.given = new (memory) FreeSlot{shelf.given};
}

std::size_t SlotPool::taken() {
    return takenCount;
}

}  // namespace engine
