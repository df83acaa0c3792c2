#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Object graphs in the MS-NRBF stream format, as far as the mid-level save needs it.
/// Reading only builds plain records: a stream can never choose what gets constructed.
namespace quillon::nrbf {

/// A stream that is cut short, malformed, or holds something other than what was expected.
class FormatError : public std::runtime_error {
public:
    /// A 0 that a quoted name or line holds is kept, as `engine::log::carried` spells it.
    explicit FormatError(std::string_view message);
};

/// Names one record of a `Graph`. Two equal links are the same object.
struct Link {
    std::size_t index = 0;

    auto operator<=>(const Link&) const = default;
};

/// A member or an array item; the empty alternative is a null reference.
using Value = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, float, Link>;

/// One object: an instance of a class, or an array.
struct Record {
    enum class Kind {
        instance,
        inlineValue,  ///< A value record or an enumeration, written where it is used.
        objectArray,
        boolArray,
        intArray,
    };

    Kind kind = Kind::instance;
    std::string className;
    std::vector<std::string> memberNames;
    std::vector<Value> values;  ///< The members in order, or the items of an array.

    void add(std::string name, Value value);
    /// Throws `FormatError` when the class has no such member.
    const Value& member(std::string_view name) const;
};

/// Records that refer to each other, possibly in cycles.
struct Graph {
    std::vector<Record> records;
    Link root;

    Link add(Record record);
    const Record& at(Link link) const { return records.at(link.index); }
    Record& at(Link link) { return records.at(link.index); }
};

/// The alternative `T` of a value, or a `FormatError`.
template <class T>
T expect(const Value& value) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    throw FormatError("object stream: a value is of the wrong kind");
}

void write(std::ostream& out, const Graph& graph, std::string_view libraryName);
Graph read(std::istream& in);

}  // namespace quillon::nrbf
