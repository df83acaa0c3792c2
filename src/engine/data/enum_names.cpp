/*
 * Finds the names and values of an enum's members in a listing text, and converts between the two.
 * The parsed listings are kept in one table for the whole program, shared by name lookup and by
 * `Reader::readEnumerator`, under a lock.
 */
#include "engine/data/enum_names.hpp"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <vector>

#include "engine/data/reader.hpp"

namespace engine {

namespace {

// `name` points into the listing, which must therefore outlive the table.
struct Enumerator {
    std::string_view name;
    long long value;
};

/// A listing ends like "<(Mode)-1, Mode::Once, Mode::Loop, (Mode)2, ...>]".
std::vector<Enumerator> parseListing(std::string_view listing) {
    std::vector<Enumerator> named;
    std::size_t start = listing.find("= <") + 3;
    int depth = 0;
    int candidate = 0;
    // Commas inside nested angle brackets do not split entries. The closing bracket takes `depth`
    // to -1, which ends the last entry and the loop.
    for (std::size_t at = start; depth >= 0; ++at) {
        depth += listing[at] == '<' ? 1 : (listing[at] == '>' ? -1 : 0);
        if (depth < 0 || (depth == 0 && listing[at] == ',')) {
            const std::string_view entry = listing.substr(start, at - start);
            const std::string_view name = entry.substr(entry.find_last_of(":) ") + 1);
            // "Mode::Once" gives "Once"; "(Mode)-1" gives "-1", which is a value without a name.
            const bool isName = std::isalpha(name.front()) != 0 || name.front() == '_';
            if (isName && std::ranges::find(named, name, &Enumerator::name) == named.end()) {
                named.push_back({name, detail::enumeratorCandidate(candidate)});
            }
            // Unnamed entries count too, since the position is what yields the value.
            ++candidate;
            start = at + 1;
        }
    }
    return named;
}

// Keyed by the listing's address, not its text. The reference stays good after the lock is
// released, as map entries do not move and none is erased.
const std::vector<Enumerator>& enumerators(std::string_view listing) {
    static std::mutex mutex;
    static std::map<const char*, std::vector<Enumerator>> parsed;
    const std::lock_guard lock(mutex);
    const auto [entry, isNew] = parsed.try_emplace(listing.data());
    if (isNew) {
        entry->second = parseListing(listing);
    }
    return entry->second;
}

}  // namespace

std::string detail::enumeratorName(std::string_view listing, long long value) {
    const auto& known = enumerators(listing);
    const auto found = std::ranges::find(known, value, &Enumerator::value);
    return found == known.end() ? std::to_string(value) : std::string(found->name);
}

// A list combines flags: names worth 1 and 4 give 5, and an empty list gives 0. A number is taken
// as it is, without a check against the names.
long long Reader::readEnumerator(const Node& node, std::string_view listing) {
    if (node.isList()) {
        long long flags = 0;
        for (const Node& item : node.items()) {
            flags |= readEnumerator(item, listing);
        }
        return flags;
    }
    if (node.isNumber()) {
        return node.integer();
    }
    std::vector<std::string_view> names;
    for (const auto& [name, value] : enumerators(listing)) {
        if (name == node.text()) {
            return value;
        }
        names.push_back(name);
    }
    node.fail(fmt::format("'{}' is not one of {}", node.text(), fmt::join(names, ", ")));
}

}  // namespace engine
