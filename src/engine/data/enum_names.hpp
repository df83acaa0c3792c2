#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace detail {

// Enumerators are found by name among -1 to 126 and the single bits above.
inline constexpr int countedEnumerators = 128;
inline constexpr int enumeratorCandidates = countedEnumerators + 24;

constexpr int enumeratorCandidate(int index) {
    return index < countedEnumerators ? index - 1 : 1 << (index - countedEnumerators + 7);
}

template <auto... values>
const char* spellValues() {
    return __PRETTY_FUNCTION__;
}

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wenum-constexpr-conversion"
template <class E, int... indices>
const char* spellCandidates(std::integer_sequence<int, indices...>) {
    return spellValues<static_cast<E>(enumeratorCandidate(indices))...>();
}
#pragma clang diagnostic pop

std::string enumeratorName(std::string_view listing, long long value);

}  // namespace detail

/// The compiler's spelling of every candidate value of `E`, which names those that have a name. It
/// is what lets data use an enumeration without a table to keep in step.
template <class E>
std::string_view enumeratorListing() {
    return detail::spellCandidates<E>(
        std::make_integer_sequence<int, detail::enumeratorCandidates>());
}

/// The enumerator's name, or its number when it has none.
template <class E>
std::string enumName(E value) {
    return detail::enumeratorName(enumeratorListing<E>(), static_cast<long long>(value));
}

}  // namespace engine
