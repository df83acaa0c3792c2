#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fault in authored data. Its text starts with the file and the line.
class DataError : public std::runtime_error {
public:
    /// A 0 that a quoted name or line holds is kept, as `engine::log::carried` spells it.
    explicit DataError(std::string_view message);
};

/// A piece of a YAML document that knows where it came from. Asking for the wrong kind throws a
/// DataError.
class Node {
public:
    /// Bytes of one YAML text. A node costs a hundred times the two bytes that it may take in the
    /// text, so this bounds what one file can make the reader allocate; the game's largest file
    /// holds less than 20 KiB.
    static constexpr std::size_t longestText = std::size_t{1} << 20;

    /// Aliases and `<<` merges are expanded. `file` is only for messages. Refuses a text over
    /// `longestText`.
    static Node parse(std::string_view yaml, std::string file);
    /// The refusal of a text of `size` bytes, over `longestText`, for a reader that has not read it
    /// whole.
    static DataError oversized(std::string_view file, std::uintmax_t size);

    bool isNull() const { return kind_ == Kind::Null; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }
    bool isNumber() const;

    const std::string& text() const;
    bool boolean() const;
    /// Decimal, or hexadecimal after 0x.
    long long integer() const;
    /// Also .nan, .inf and -.inf.
    double number() const;

    /// A list's items; null counts as empty.
    const std::vector<Node>& items() const;
    /// A map's values in the order written, each with its `key`; null counts as empty.
    const std::vector<Node>& entries() const;
    const std::string& key() const { return key_; }
    /// The key as a scalar of its own, for maps whose keys are not texts.
    Node keyNode() const;
    const Node* find(std::string_view key) const;
    const Node& at(std::string_view key) const;
    /// Fails on a key that is not among these.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    /// "file:line".
    std::string where() const;
    [[noreturn]] void fail(std::string_view message) const;

private:
    friend class NodeBuilder;

    enum class Kind { Null, Scalar, List, Map };

    Kind kind_ = Kind::Null;
    int line_ = 0;
    std::shared_ptr<const std::string> file_;
    std::string key_;
    std::string text_;
    std::vector<Node> children_;
};

}  // namespace engine
