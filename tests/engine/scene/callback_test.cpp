/*
 * Checks that a bound callable stops working once its owner is gone, that it can be replaced
 * during its own call, and that an event copes with removal and with changes made while it is
 * calling.
 */
#include "support/engine_test.hpp"

namespace engine {
namespace {

struct Counter : Object {
    int count = 0;

    void bump() { ++count; }
    void add(int amount) { count += amount; }
};

TEST(CallbackTest, IsSkippedOnceItsOwnerIsGone) {
    auto owner = std::make_unique<Counter>();
    const Callback<int(int)> doubled = owner->bind([](int value) { return value * 2; });
    EXPECT_EQ(doubled(4), 8);
    owner.reset();
    EXPECT_FALSE(doubled);
    EXPECT_EQ(doubled(4), 0);
}

TEST(CallbackTest, MayDropItselfWhileItRuns) {
    Callback<std::string()> callback;
    callback = [&callback, kept = std::string(100, 'x')] {
        callback = nullptr;
        // This reads a capture after the assignment has emptied the callback, so the lambda must
        // outlive its own call.
        return kept;
    };
    EXPECT_EQ(callback().size(), 100u);
}

TEST(EventTest, RemovesByOwnerAndMethod) {
    Counter first;
    Counter second;
    Event<int> event;
    event.add(first.bind(&Counter::add));
    event.add(first.bind(&Counter::bump));
    event.add(second.bind(&Counter::add));
    // This bind makes a new callback, so removal goes by owner and method.
    event.remove(first.bind(&Counter::add));
    event(10);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 10);
}

TEST(EventTest, CallsTheListenersThatWereThereWhenItBegan) {
    std::string heard;
    Event<> event;
    event.add([&] {
        heard += "a";
        event.clear();
        event.add([&] { heard += "c"; });
        event();
    });
    event.add([&] { heard += "b"; });
    event();
    // The inner call hears c alone, then the outer one still reaches b.
    EXPECT_EQ(heard, "acb");
}

}  // namespace
}  // namespace engine
