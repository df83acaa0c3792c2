#include "engine/data/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

constexpr std::size_t whole = std::string_view::npos;

TEST(Utf8Test, FindsTheFirstByteThatBreaksIt) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", whole},
        {"plain", whole},
        {"ni\xC3\xB1o \xE2\x82\xAC \xF0\x9F\x8D\x84", whole},  // Two, three and four bytes.
        // Either side of the surrogates, and the last character there is.
        {"\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF", whole},
        {"a\x80", 1},     // A continuation byte alone.
        {"ab\xC3", 2},    // Cut short at the end.
        {"\xC3(", 0},     // Cut short by another character.
        {"\xC0\xAF", 0},  // Longer than it needs: '/'.
        {"x\xE0\x80\xAF", 1},
        {"\xF0\x80\x80\xAF", 0},
        {"ok\xED\xA0\x80", 2},    // A surrogate.
        {"\xF4\x90\x80\x80", 0},  // Past U+10FFFF.
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
        {"compl\xC0ted", 5},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(firstNonUtf8(text), expected) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace engine
