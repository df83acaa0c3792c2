#pragma once

#include "engine/net/binary_io.hpp"
#include "support/game/game_test.hpp"

namespace quillon::fuzz {

/// Feeds made-up bytes to one reader of outside data, and then uses what it read as the game would.
///
/// A reader may refuse its input by throwing or logging. What counts as a find is a sanitizer's
/// report, a hang, a huge allocation, or a failed `insist`.
class Fuzzer : public GameTest {
public:
    using Seeds = std::vector<std::string>;
    using Factory = std::function<Fuzzer*()>;

    Fuzzer();

    static std::map<std::string, Factory>& all();

    /// Sound inputs to start from.
    virtual Seeds seeds() = 0;
    virtual void feed(const std::string& input) = 0;

protected:
    /// Runs `work`, and answers false if it threw.
    static bool attempt(engine::FunctionRef<void()> work);
    static void insist(bool condition, const char* expectation);
    static std::string textOf(engine::ByteView bytes) { return std::string(engine::textOf(bytes)); }
    /// The game's own content files with that extension, but for the large ones.
    Seeds contentFiles(std::string_view extension) const;
    /// True for the first input, and then once in so many: for a set-up too slow to do each time.
    bool onceIn(int inputs) { return inputCount_++ % inputs == 0; }

private:
    void TestBody() final {}

    int inputCount_ = 0;
};

}  // namespace quillon::fuzz

/// QUILLON_FUZZER("zip", ZipFuzzer);
#define QUILLON_FUZZER(name, Type)                                            \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(fuzzes, __LINE__) = \
        ::quillon::fuzz::Fuzzer::all().emplace(name, [] { return new Type; }).second
