#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Holds the memory of scene objects and components: blocks of equal slots, one size of slot to a
/// block, and a list of the slots given back for each size.
///
/// In the heap, the pieces of a copy lie among whatever else it holds, and finding a fitting piece
/// among those that a destroyed copy gave back costs hundreds of instructions. Here a slot comes
/// from the front of its size's list or from the end of its newest block, so that what a copy
/// makes one after the other lies together. Each thread keeps slots of its own, and memory given
/// back joins the lists of the thread that gives it. No block goes back to the heap.
///
/// Under the address and thread sanitizers every slot is a piece of the heap of its own, so that
/// they see each one come and go, and a slot is never reused while they would hold it back.
class SlotPool {
public:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr bool pooled = false;
#else
    static constexpr bool pooled = true;
#endif
#else
    static constexpr bool pooled = true;
#endif
    /// Slots are this many bytes at most; anything larger comes from the heap.
    static constexpr std::size_t largestSlot = 1024;

    static void* take(std::size_t size);
    /// `size` is the one that `memory` was taken with.
    static void give(void* memory, std::size_t size) noexcept;
    /// How many slots this thread has taken from its lists and blocks, for the allocation meters.
    static std::size_t taken();
};

/// Lets a list of a scene object's keep its items in the SlotPool.
template <class T>
struct SlotAllocator {
    using value_type = T;

    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) { return static_cast<T*>(SlotPool::take(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) noexcept {
        SlotPool::give(items, count * sizeof(T));
    }
    friend bool operator==(const SlotAllocator& /*a*/, const SlotAllocator& /*b*/) { return true; }
};

template <class T>
using SlotVector = std::vector<T, SlotAllocator<T>>;

}  // namespace engine
