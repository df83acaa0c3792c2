/*
 * Draws numbers, text and short lists for tests, mixing awkward values with ordinary ones. Each
 * draw advances one shared generator, so an added, removed or reordered call changes the values
 * that follow it.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

/// Values drawn from a fixed seed, among which, often, the ones that a writer must keep or
/// refuse: NaN and the infinities, the ends of each integer, empty and long text, text that is not
/// ASCII, that is not UTF-8 or that holds a zero byte.
class RandomValues {
public:
    // The same seed repeats the same values with one standard library; another may map the
    // generator's output to different ones, as the standard does not fix how distributions do it.
    explicit RandomValues(unsigned seed) : random_(seed) {}

    bool flag() { return below(2) == 1; }

    /// From 0 up to, but not including, `end`.
    int below(int end) { return std::uniform_int_distribution<int>(0, end - 1)(random_); }

    int integer() {
        using Limits = std::numeric_limits<int>;
        // A third of the draws picks one of these nine.
        const int extremes[] = {Limits::min(), Limits::max(), 0,         -1,        1,
                                1'000'000,     -1'000'000,    1'000'001, -1'000'001};
        switch (below(3)) {
            case 0:
                return pick(extremes);
            case 1:
                return std::uniform_int_distribution<int>(-1000, 1000)(random_);
            default:
                // Without arguments the range is 0 to the maximum, so negative values come from
                // the two cases above.
                return std::uniform_int_distribution<int>()(random_);
        }
    }

    std::int64_t longInteger() {
        using Limits = std::numeric_limits<std::int64_t>;
        const std::int64_t extremes[] = {Limits::min(), Limits::max(), 0, -1, 1};
        // The distribution starts at 0 here too; negative values come only from the extremes.
        return flag() ? pick(extremes) : std::uniform_int_distribution<std::int64_t>()(random_);
    }

    float number() { return real<float>(); }

    // The explicit argument selects the private template; a plain `real()` would call this method
    // again.
    double real() { return real<double>(); }

    std::string text() {
        // Cases 4, 5 and 6 share the default, so three draws in seven give short printable text.
        switch (below(7)) {
            case 0:
                return "";
            case 1:
                return std::string(4096, static_cast<char>('a' + below(26)));
            case 2:
                return "Fernlicht \xE2\x80\x93 \xE6\xA3\xAE \xF0\x9F\x8C\xB2";
            case 3:
                // The bytes C0 and FF occur in no valid UTF-8.
                return "\xC0\x80 lone \xFF";
            case 4:
                // The length, 6 + 1 + 5 = 12, carries the text past the zero byte; without it the
                // string would end at "before".
                return std::string("before\0after", 12);
            default: {
                std::string text(static_cast<std::size_t>(below(12)), ' ');
                for (char& letter : text) {
                    // 0x7F - ' ' is 95, so the letters run from the space to '~'.
                    letter = static_cast<char>(below(0x7F - ' ') + ' ');
                }
                return text;
            }
        }
    }

    std::vector<int> integers() {
        std::vector<int> values(static_cast<std::size_t>(below(5)));
        for (int& value : values) {
            value = integer();
        }
        return values;
    }

    std::vector<float> numbers() {
        std::vector<float> values(static_cast<std::size_t>(below(5)));
        for (float& value : values) {
            value = number();
        }
        return values;
    }

private:
    template <class Real>
    Real real() {
        using Limits = std::numeric_limits<Real>;
        // `lowest` is the most negative value; `min` would be the smallest positive normal one.
        const Real extremes[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(),
                                 Limits::max(),       Limits::lowest(),   Limits::denorm_min(),
                                 Real(-0.0),          Real(0.5)};
        return below(3) == 0 ? pick(extremes)
                             : std::uniform_real_distribution<Real>(-1e6, 1e6)(random_);
    }

    // The count is deduced from the array, so a list of extremes can grow without another change.
    template <class T, std::size_t count>
    T pick(const T (&values)[count]) {
        return values[static_cast<std::size_t>(below(static_cast<int>(count)))];
    }

    std::mt19937 random_;
};

}  // namespace testing_support
