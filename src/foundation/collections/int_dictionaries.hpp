#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// An authored table from numbers to texts. Of two pairs with one key, the later holds.
class NVIntStringDictionary : public engine::Asset {
public:
    struct Pair {
        int key = 0;
        std::string value;

        const std::string& ToString() const { return value; }
        static void describe(engine::TypeBuilder<Pair>& type);
    };

    std::vector<Pair> pairs;

    bool tryToGet(int key, std::string& value) const;
    static void describe(engine::TypeBuilder<NVIntStringDictionary>& type);
};

namespace Norvak {

/// An authored table from numbers to lists of numbers. Of two pairs with one key, the later holds.
class Int2IntarrayDictionary : public engine::Asset {
public:
    struct Pair {
        int key = 0;
        std::vector<int> value;

        Pair clone() const { return *this; }
        static void describe(engine::TypeBuilder<Pair>& type);
    };

    std::vector<Pair> pairs;

    bool tryYoGet(int key, std::vector<int>& value) const;
    static void describe(engine::TypeBuilder<Int2IntarrayDictionary>& type);
};

}  // namespace Norvak

}  // namespace quillon
