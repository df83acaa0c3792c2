/*
 * Keeps distinct items in order of arrival, in a list with the newest in front, while a hash map
 * from item to list position allows removal without a search. Both must change together, so
 * removals go through removeItem. The callback hears only of items pushed out by addItem.
 */
#pragma once

#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace quillon {

/// Holds up to `maxSize` distinct items, and forgets the oldest to make room.
template <class T>
class NVCash {
public:
    explicit NVCash(int maxSize, std::function<void(const T&)> itemRemoved = {})
        : maxSize_(maxSize), itemRemoved_(std::move(itemRemoved)) {}

    void addItem(const T& item) {
        // Adding an item again moves it to the front, and frees its own place first so that no
        // other item is pushed out.
        removeItem(item);
        while (count() >= maxSize_ && !items_.empty()) {
            // A copy, because removeItem erases the list node that holds the item.
            const T oldest = items_.back();
            removeItem(oldest);
            if (itemRemoved_) {
                itemRemoved_(oldest);
            }
        }
        items_.push_front(item);
        places_.emplace(item, items_.begin());
    }

    bool removeItem(const T& item) {
        const auto place = places_.extract(item);
        if (place) {
            items_.erase(place.mapped());
        }
        return !place.empty();
    }

    /// Takes out the newest item.
    T pop() {
        if (items_.empty()) {
            throw std::logic_error("empty cache");
        }
        T newest = items_.front();
        removeItem(newest);
        return newest;
    }

    int count() const { return static_cast<int>(items_.size()); }

    /// Newest first.
    const std::list<T>& itemEnumerable() const { return items_; }

private:
    int maxSize_;
    std::function<void(const T&)> itemRemoved_;
    std::list<T> items_;
    std::unordered_map<T, typename std::list<T>::iterator> places_;
};

}  // namespace quillon
