#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/data/codec.hpp"
#include "engine/runtime/log.hpp"

namespace quillon::Norvak {

/// A list whose elements keep their id while others come and go. Freed ids are reused, lowest
/// first.
///
/// It may change while it is walked: `for (auto [id, element] : list)` sees what lies ahead.
/// Authored as a map from id to element, or as a list in which `~` is a free slot.
template <class T>
class ConstantIndexedList {
public:
    class Enumerator {
    public:
        explicit Enumerator(const ConstantIndexedList& list) : list_(&list) {}

        bool MoveNext() {
            do {
                ++index_;
            } while (!ended() && !list_->exists[index_]);
            return !ended();
        }
        std::pair<int, const T&> Current() const { return {index_, (*list_)[index_]}; }

        Enumerator& operator++() {
            MoveNext();
            return *this;
        }
        std::pair<int, const T&> operator*() const { return Current(); }
        bool operator==(std::default_sentinel_t) const { return ended(); }

    private:
        bool ended() const { return index_ >= std::ssize(list_->exists); }

        const ConstantIndexedList* list_;
        int index_ = -1;
    };

    std::vector<T> data;
    std::vector<bool> exists;
    int nextIndex = 0;  ///< The lowest free slot, or the slot count.

    int addElement(T element) {
        const int id = nextIndex;
        put(id, std::move(element));
        return id;
    }

    /// Stores an element under an id of the caller's choice, leaving holes below it if need be.
    void put(int id, T element) {
        if (id >= count()) {
            data.resize(id + 1);
            exists.resize(id + 1);
        }
        data.at(id) = std::move(element);
        exists.at(id) = true;
        while (has(nextIndex)) {
            ++nextIndex;
        }
    }

    void removeAt(int id) {
        data.at(id) = T{};
        exists.at(id) = false;
        nextIndex = std::min(nextIndex, id);
    }

    /// A free slot answers the empty value.
    const T& operator[](int id) const { return data.at(id); }
    T& operator[](int id) { return data.at(id); }

    void set(int id, T element) {
        if (!exists.at(id)) {
            throw std::logic_error("set only works if there is already an element at given index");
        }
        data.at(id) = std::move(element);
    }

    bool has(int id) const { return isInRange(id) && id < std::ssize(exists) && exists[id]; }
    const T* find(int id) const { return has(id) ? &data[id] : nullptr; }
    T* find(int id) { return has(id) ? &data[id] : nullptr; }

    bool tryGetElement(int id, T& element, const T& fallback = T{}) const {
        element = has(id) ? data[id] : fallback;
        return has(id);
    }

    bool isInRange(int id) const { return id >= 0 && id < count(); }

    int indexOf(const T& wanted) const {
        for (const auto [id, element] : *this) {
            if (element == wanted) {
                return id;
            }
        }
        return -1;
    }

    int firstId() const { return begin() == end() ? -1 : (*begin()).first; }

    /// The number of slots, free ones included.
    int count() const { return static_cast<int>(data.size()); }

    void clear() {
        data.clear();
        exists.clear();
        nextIndex = 0;
    }

    /// Drops the free slots at the end.
    void trim() {
        while (!exists.empty() && !exists.back()) {
            exists.pop_back();
            data.pop_back();
        }
        data.shrink_to_fit();
        exists.shrink_to_fit();
    }

    bool isCorrupted() const { return data.size() != exists.size(); }

    void printSizeCapacity() const {
        engine::log::info("{} {} {} {}", exists.size(), data.size(), exists.capacity(),
                          data.capacity());
    }

    Enumerator StructEnumerator() const { return Enumerator(*this); }
    Enumerator begin() const { return ++StructEnumerator(); }
    std::default_sentinel_t end() const { return {}; }

    void readFrom(const engine::Node& node, engine::Reader& reader) {
        if (node.isMap()) {
            for (const engine::Node& entry : node.entries()) {
                put(reader.read<unsigned short>(entry.keyNode()), reader.read<T>(entry));
            }
            return;
        }
        clear();
        for (int id = 0; const engine::Node& item : node.items()) {
            if (!item.isNull()) {
                put(id, reader.read<T>(item));
            }
            ++id;
        }
    }

    void copyFrom(const ConstantIndexedList& other, engine::Relinker& relinker) {
        engine::copyValue(data, other.data, relinker);
        exists = other.exists;
        nextIndex = other.nextIndex;
    }
};

}  // namespace quillon::Norvak
