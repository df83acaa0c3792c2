/*
 * Takes and gives back slots of several sizes, checking their alignment, that live ones do not
 * overlap, and that returned memory is used again. All slots are filled before the first is read
 * back, so an overlap shows up as a changed byte.
 */
#include "engine/scene/slot_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace engine {
namespace {

bool holdsOnly(const unsigned char* memory, std::size_t size, unsigned char value) {
    return std::all_of(memory, memory + size,
                       [value](unsigned char byte) { return byte == value; });
}

TEST(SlotPoolTest, GivesEachTakerMemoryOfItsOwnAndTakesBackWhatItGave) {
    // A slot's size, sizes between two, the largest, and beyond it, which the heap serves.
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{16}, std::size_t{24}, std::size_t{352}, SlotPool::largestSlot,
          SlotPool::largestSlot + 1}) {
        SCOPED_TRACE(size);
        // Enough to fill a few blocks.
        const std::size_t count = 4 * 64 * 1024 / size;
        std::vector<unsigned char*> taken;
        for (std::size_t i = 0; i < count; ++i) {
            auto* memory = static_cast<unsigned char*>(SlotPool::take(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0U);
            // The remainder fits in a byte, and neighbouring slots get different values.
            std::memset(memory, static_cast<int>(i % 251), size);
            taken.push_back(memory);
        }
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(holdsOnly(taken[i], size, static_cast<unsigned char>(i % 251))) << i;
        }

        std::set<unsigned char*> given;
        // Giving back every other slot leaves the free ones scattered among those in use.
        for (std::size_t i = 0; i < count; i += 2) {
            SlotPool::give(taken[i], size);
            given.insert(taken[i]);
        }
        for (std::size_t i = 0; i < count; i += 2) {
            taken[i] = static_cast<unsigned char*>(SlotPool::take(size));
            if (SlotPool::pooled && size <= SlotPool::largestSlot) {
                // Erasing yields 1 for an address that was given back and 0 if it is handed out
                // twice. The heap promises no such reuse, so larger sizes are left out.
                EXPECT_EQ(given.erase(taken[i]), 1U) << i;
            }
        }
        for (unsigned char* memory : taken) {
            SlotPool::give(memory, size);
        }
    }
}

}  // namespace
}  // namespace engine
