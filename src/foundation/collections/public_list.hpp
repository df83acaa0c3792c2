#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace quillon {

/// A list whose backing array is public, so that mesh builders can fill it and hand it on whole.
///
/// The array may be longer than `size`. It is replaced only when too short or far too long.
template <class T>
class PublicList {
public:
    std::vector<T> data;
    int size = 0;
    int multipleOf;
    float maxUnusedElements;  ///< Spare room allowed, as a multiple of the previous size.
    bool copyOldData = false;

    PublicList() : PublicList(1, 1.5f, 4) { copyOldData = true; }

    /// For users that rewrite every element after a resize: a new array starts out blank.
    PublicList(int multipleOf, float maxUnusedElements, int capacity)
        : data(multipleOf * capacity),
          multipleOf(multipleOf),
          maxUnusedElements(maxUnusedElements) {}

    T& operator[](int index) { return data.at(index); }
    const T& operator[](int index) const { return data.at(index); }

    int Count() const { return size; }
    int Size() const { return size; }

    void setSize(int value) {
        const int old = std::exchange(size, value);
        const int spare = static_cast<int>(data.size()) - value;
        const int allowance =
            spare < 0 ? 0 : multipleOf * static_cast<int>(maxUnusedElements * old);
        if (spare >= 0 && spare <= allowance) {
            if (value == 0) {
                data.clear();
            }
            return;
        }
        std::vector<T> replacement(value + allowance / 2);
        if (copyOldData) {
            std::copy_n(data.begin(), std::min(old, value), replacement.begin());
        }
        data = std::move(replacement);
    }

    void Add(T element) {
        setSize(size + 1);
        data.at(size - 1) = std::move(element);
    }

    void RemoveAt(int index) {
        for (int i = index; i + 1 < size; ++i) {
            data.at(i) = std::move(data.at(i + 1));
        }
        data.at(size - 1) = T{};
        setSize(size - 1);
    }
};

}  // namespace quillon
