/*
 * Keeps `size_` items in a circular array that starts at `head_`. Both ends and both walks turn a
 * position, counted from the oldest item, into an array index through `slot`. Enqueueing into a
 * full ring first moves everything to a larger array. A walk holds a pointer to the queue and a
 * count of steps, so the queue must outlive it and stay unchanged while it runs.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quillon {

/// A first-in first-out queue over a ring that also gives its newest item and walks both ways.
template <class T>
class Queue2 {
public:
    /// One walk over the items. It serves as an iterator, as a range, and by
    /// `hasElement`/`getNext`.
    template <bool newestFirst>
    class Walk {
    public:
        explicit Walk(const Queue2& queue) : queue_(&queue) {}

        bool hasElement() const { return taken_ < queue_->Count(); }
        const T& getNext() {
            const T& item = **this;
            ++*this;
            return item;
        }

        // With three items, a newest-first walk reads positions 2, 1, 0. `hasElement` must hold
        // before this is called.
        const T& operator*() const {
            return queue_->at(newestFirst ? queue_->Count() - 1 - taken_ : taken_);
        }
        void operator++() { ++taken_; }
        bool operator==(std::default_sentinel_t) const { return !hasElement(); }
        Walk begin() const { return *this; }
        std::default_sentinel_t end() const { return {}; }

    private:
        const Queue2* queue_;
        int taken_ = 0;
    };
    using ForwardIterator = Walk<false>;
    using ReverseIterator = Walk<true>;

    void Enqueue(T item) {
        if (size_ == capacity()) {
            // A full ring of 4 grows by 8 to 12, then by 24 to 36. The minimum lets a ring of
            // capacity 0 grow too.
            setCapacity(size_ + std::max(growRate * size_, minimumGrow));
        }
        data_[slot(size_)] = std::move(item);
        ++size_;
    }

    T Dequeue() {
        requireItems();
        // Leaves a blank `T` in the slot, so the array doesn't hold on to what the item owned.
        T item = std::exchange(data_[head_], T{});
        head_ = slot(1);
        --size_;
        return item;
    }

    /// The oldest item.
    const T& Peek() const {
        requireItems();
        return at(0);
    }

    /// The newest item.
    const T& Tail() const {
        requireItems();
        return at(size_ - 1);
    }

    int Count() const { return size_; }
    int capacity() const { return static_cast<int>(data_.size()); }

    // Unrolls the ring so that the oldest item lands at index 0. A capacity below `size_` throws
    // in `grown.at` before the queue is touched.
    void setCapacity(int capacity) {
        std::vector<T> grown(capacity);
        for (int i = 0; i < size_; ++i) {
            grown.at(i) = at(i);
        }
        data_ = std::move(grown);
        head_ = 0;
    }

    ForwardIterator forward() const { return ForwardIterator(*this); }
    ReverseIterator reverse() const { return ReverseIterator(*this); }
    ReverseIterator reverse2() const { return reverse(); }
    ForwardIterator begin() const { return forward(); }
    std::default_sentinel_t end() const { return {}; }

    template <class Visit>
    void blockEnumerator(Visit visit) const {
        for (const T& item : *this) {
            visit(item);
        }
    }

private:
    static constexpr int growRate = 2;
    static constexpr int minimumGrow = 4;

    // With `head_` 3 and capacity 4, position 2 wraps to index 1.
    int slot(int position) const { return (head_ + position) % capacity(); }
    const T& at(int position) const { return data_.at(slot(position)); }

    void requireItems() const {
        if (size_ == 0) {
            throw std::logic_error("empty queue");
        }
    }

    std::vector<T> data_ = std::vector<T>(minimumGrow);
    int head_ = 0;
    int size_ = 0;
};

}  // namespace quillon
