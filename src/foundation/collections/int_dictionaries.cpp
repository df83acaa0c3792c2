/*
 * Looks up numbers in authored lists of pairs, and describes the fields of those tables to the
 * engine. Both tables share one linear search, which copies the value found into the caller's
 * variable.
 */
#include "foundation/collections/int_dictionaries.hpp"

#include <algorithm>

namespace quillon {

namespace {

// Searches from the back, so that a later pair overrides an earlier one: with (1, a), (2, b), (1,
// c), key 1 gives c. On a miss `value` keeps what it held, which lets a caller set a default
// beforehand.
template <class Pair>
bool findLast(const std::vector<Pair>& pairs, int key, decltype(Pair::value)& value) {
    const auto found = std::ranges::find(pairs.rbegin(), pairs.rend(), key, &Pair::key);
    if (found == pairs.rend()) {
        return false;
    }
    value = found->value;
    return true;
}

}  // namespace

bool NVIntStringDictionary::tryToGet(int key, std::string& value) const {
    return findLast(pairs, key, value);
}

void NVIntStringDictionary::Pair::describe(engine::TypeBuilder<Pair>& type) {
    type.field("key", &Pair::key).field("value", &Pair::value);
}

void NVIntStringDictionary::describe(engine::TypeBuilder<NVIntStringDictionary>& type) {
    type.field("pairs", &NVIntStringDictionary::pairs);
}
ENGINE_REGISTER(NVIntStringDictionary);

namespace Norvak {

bool Int2IntarrayDictionary::tryYoGet(int key, std::vector<int>& value) const {
    return findLast(pairs, key, value);
}

void Int2IntarrayDictionary::Pair::describe(engine::TypeBuilder<Pair>& type) {
    type.field("key", &Pair::key).field("value", &Pair::value);
}

void Int2IntarrayDictionary::describe(engine::TypeBuilder<Int2IntarrayDictionary>& type) {
    type.field("pairs", &Int2IntarrayDictionary::pairs);
}
ENGINE_REGISTER(Int2IntarrayDictionary);

}  // namespace Norvak

}  // namespace quillon
