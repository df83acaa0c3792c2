#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace quillon {

/// A list whose copies share one store until one of them is changed: for large tables that are
/// copied often and hardly ever written.
template <class T>
class SharedList {
public:
    using value_type = T;

    SharedList() = default;
    SharedList(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

    const std::vector<T>& items() const { return items_ ? *items_ : none(); }
    operator const std::vector<T>&() const { return items(); }

    /// The list to change, which from then on is this copy's alone.
    std::vector<T>& edit() {
        if (!items_) {
            items_ = std::make_shared<std::vector<T>>();
        } else if (items_.use_count() > 1) {
            items_ = std::make_shared<std::vector<T>>(*items_);
        }
        return *items_;
    }

    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const T& operator[](std::size_t index) const { return items()[index]; }
    const T& at(std::size_t index) const { return items().at(index); }
    const T& front() const { return items().front(); }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    friend bool operator==(const SharedList& one, const SharedList& other) {
        return one.items() == other.items();
    }

private:
    template <class>
    friend class SharedListPool;

    static const std::vector<T>& none() {
        static const std::vector<T> empty;
        return empty;
    }

    std::shared_ptr<std::vector<T>> items_;
};

/// Keeps lists that are alike once, for as long as any of them lives: say, the frame tables of
/// figures that extend one another.
template <class T>
class SharedListPool {
    // Lists are compared by their bytes: the items must be plain values without padding.
    static_assert(std::is_trivially_destructible_v<T>);

public:
    /// Makes `list` share the items of a living list that the pool has seen and that holds the
    /// same bytes, or else remembers it.
    void pool(SharedList<T>& list) {
        if (list.empty()) {
            return;
        }
        const std::string_view bytes = bytesOf(list.items());
        const std::size_t key = std::hash<std::string_view>()(bytes);
        const std::lock_guard lock(mutex_);
        const auto [first, last] = lists_.equal_range(key);
        for (auto known = first; known != last; ++known) {
            if (auto items = known->second.lock(); items && bytesOf(*items) == bytes) {
                list.items_ = std::move(items);
                return;
            }
        }
        lists_.emplace(key, list.items_);
    }

    /// Forgets the lists that have gone, which otherwise it would remember for ever.
    void sweep() {
        const std::lock_guard lock(mutex_);
        std::erase_if(lists_, [](const auto& entry) { return entry.second.expired(); });
    }

private:
    static std::string_view bytesOf(const std::vector<T>& items) {
        return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
    }

    std::mutex mutex_;
    std::unordered_multimap<std::size_t, std::weak_ptr<std::vector<T>>> lists_;
};

}  // namespace quillon
