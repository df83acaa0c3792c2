/*
 * Drives components through creation, frames, pauses, scene loads and destruction, and compares
 * the exact order of their callbacks. A Witness turns each callback into a line such as "a frame",
 * appends it to the shared Diary and then runs the reaction stored for that line, so a test can
 * act from inside a chosen callback. Reading the diary empties it, so each check covers what
 * happened since the last reading.
 */
#include "engine/input/inject.hpp"
#include "engine/scene/notify.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> lines;
    std::map<std::string, Callback<void(Component&)>> reactions;
};

/// Notes each callback as "name what", and runs what the test has set for that line.
class Witness : public Component {
public:
    int order = 0;

    // Never returns by itself, so it ticks after each wait until the engine drops the routine. The
    // first note comes after the first wait, not at the start.
    Routine tick(Wait wait) {
        while (true) {
            co_await wait;
            note("tick");
        }
    }

    static void describe(TypeBuilder<Witness>& type) { type.field("order", &Witness::order); }

private:
    void note(const std::string& what) {
        const std::string line = name() + " " + what;
        shared<Diary>().lines.push_back(line);
        // Indexing adds an empty callback for a line without a reaction, and calling that does
        // nothing. The line is stored first, so whatever the reaction causes is listed after it. A
        // map keeps its entries in place, so nested notes may add lines while this reaction runs.
        shared<Diary>().reactions[line](*this);
    }

    void whenCreated() override { note("created"); }
    void whenEnabled() override { note("enabled"); }
    void whenDisabled() override { note("disabled"); }
    void whenStarted() override { note("started"); }
    void whenDestroyed() override { note("destroyed"); }
    void eachPhysicsStep() override { note("step"); }
    void eachFrame() override { note("frame"); }
    void afterFrame() override { note("after"); }
    void whenBecameVisible() override { note("visible"); }
    void whenPauseChanged(bool paused) override { note(paused ? "paused" : "resumed"); }
    void whenFocusChanged(bool focused) override { note(focused ? "focused" : "unfocused"); }
    void whenSceneLoaded() override { note("loaded"); }
    // Lower numbers run earlier in the pass after the frame; equal ones keep the order in which
    // they came.
    int afterFrameOrder() const override { return order; }
};
ENGINE_REGISTER(Witness);

class LifetimeTest : public EngineTest {
protected:
    Ref<Witness> witness(const std::string& name) {
        return spawn<Witness>("{name: " + name + ", components: [Witness]}");
    }
    static void on(const std::string& line, Callback<void(Component&)> reaction) {
        shared<Diary>().reactions[line] = std::move(reaction);
    }
    static std::vector<std::string> notes() { return std::exchange(shared<Diary>().lines, {}); }
    // Goes through notes(), so it throws away all the other lines too: a second count straight
    // after it gives 0.
    int countOf(const std::string& line) {
        return static_cast<int>(std::ranges::count(notes(), line));
    }
};

TEST_F(LifetimeTest, CallbacksComeInOrderFromCreationToDestruction) {
    const auto a = spawn<Witness>(R"(
        name: a
        components: [Witness: {order: 1}]
        children: [{name: b, components: [Witness]}])");
    // Both callbacks have run by the time spawn returns, and the parent has finished its pair
    // before the child begins.
    EXPECT_THAT(notes(), ElementsAre("a created", "a enabled", "b created", "b enabled"));

    runFrames();
    // Parents lead in each pass but the last, where b with order 0 goes before a with order 1.
    EXPECT_THAT(notes(), ElementsAre("a started", "b started", "a step", "b step", "a frame",
                                     "b frame", "b after", "a after"));

    // A scale of zero stops the physics steps but not the frames, so no "step" lines follow.
    time::setScale(0.0f);
    destroy(a->object());
    // Destruction is put off to the end of the frame, so the reference still holds here and both
    // witnesses run one more frame.
    EXPECT_TRUE(a);
    runFrames();
    EXPECT_THAT(notes(), ElementsAre("a frame", "b frame", "b after", "a after", "a disabled",
                                     "b disabled", "a destroyed", "b destroyed"));
    EXPECT_FALSE(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_THROW(a->name(), std::runtime_error);
}

TEST_F(LifetimeTest, LateComersRunAfterTheFrameInOrderAndAfterThoseOfTheSameOrderBeforeThem) {
    const auto spawnWithOrders = [this](const std::string& prefix, const std::vector<int>& orders) {
        for (std::size_t i = 0; i < orders.size(); ++i) {
            spawn(R"({name: )" + prefix + std::to_string(i) +
                  R"(, components: [Witness: {order: )" + std::to_string(orders[i]) + "}]}");
        }
    };
    const auto after = [] {
        std::vector<std::string> names;
        for (const std::string& line : notes()) {
            if (line.ends_with(" after")) {
                // Cuts off " after", which is 6 characters, to leave the bare name.
                names.push_back(line.substr(0, line.size() - 6));
            }
        }
        return names;
    };
    spawnWithOrders("x", {1, 3});
    runFrames();
    EXPECT_THAT(after(), ElementsAre("x0", "x1"));

    // A few late ones are moved into place; many are sorted with the rest.
    spawnWithOrders("f", {2, 1, 3, 0, 2});
    runFrames();
    // By order this is f3 at 0, then x0 and f1 at 1, f0 and f4 at 2, x1 and f2 at 3. Within one
    // order the older batch comes first.
    EXPECT_THAT(after(), ElementsAre("f3", "x0", "f1", "f0", "f4", "x1", "f2"));
    spawnWithOrders("m", {0, 3, 2, 1, 0, 3, 2, 1, 0});
    runFrames();
    EXPECT_THAT(after(), ElementsAre("f3", "m0", "m4", "m8", "x0", "f1", "m3", "m7", "f0", "f4",
                                     "m2", "m6", "x1", "f2", "m1", "m5"));
}

TEST_F(LifetimeTest, OneThatDisablesItselfAtCreationOnlyHearsNoticesUntilEnabled) {
    // Disabling inside the first callback means that "enabled" is not noted and that starting,
    // steps and frames wait, while visibility, pause and focus still get through.
    on("a created", [](Component& self) { self.setEnabled(false); });
    const auto a = witness("a");
    runFrames();
    Notify::visibilityChanged(a->object(), true);
    input::inject::pause(true);
    input::inject::focus(false);
    runFrames();
    EXPECT_THAT(notes(), ElementsAre("a created", "a visible", "a paused", "a unfocused"));

    a->setEnabled(true);
    runFrames();
    EXPECT_THAT(notes(), ElementsAre("a enabled", "a started", "a step", "a frame", "a after"));
}

TEST_F(LifetimeTest, CreationWaitsForTheFirstActivation) {
    const auto object = spawn("{name: a, active: false, components: [Witness]}");
    runFrames();
    EXPECT_THAT(notes(), IsEmpty());

    object->setActive(true);
    object->setActive(false);
    object->setActive(true);
    // Creation happens once, at the first activation; the later switches bring just the enabled
    // and disabled notes.
    EXPECT_THAT(notes(), ElementsAre("a created", "a enabled", "a disabled", "a enabled"));
    runFrames();
    EXPECT_EQ(countOf("a frame"), 1);
}

TEST_F(LifetimeTest, OneAddedDuringAFrameFirstRunsInTheNext) {
    witness("a");
    // b is made while the frame is already under way, so its own frame callback has to wait for
    // the next one.
    on("a started", [this] { witness("b"); });
    runFrames();
    EXPECT_EQ(countOf("b frame"), 0);
    runFrames();
    EXPECT_EQ(countOf("b frame"), 1);
}

TEST_F(LifetimeTest, OneSwitchedOffByAnEarlierOneMissesThatPassAndKeepsItsPlace) {
    witness("a");
    const auto b = witness("b");
    witness("c");
    runFrames(3);
    // Empties the diary of the creation and the first three frames, so the check below sees a
    // single frame.
    notes();
    // b is off when its turn in the frame pass comes, and on again before the pass after the
    // frame, so it misses just one line.
    on("a frame", [=] { b->setEnabled(false); });
    on("c frame", [=] { b->setEnabled(true); });
    runFrames();
    EXPECT_THAT(notes(), ElementsAre("a step", "b step", "c step", "a frame", "b disabled",
                                     "c frame", "b enabled", "a after", "b after", "c after"));

    // An empty callback takes the reaction away, so the next frame shows whether b still stands
    // between a and c.
    on("a frame", {});
    on("c frame", {});
    runFrames();
    EXPECT_THAT(notes(), ElementsAre("a step", "b step", "c step", "a frame", "b frame", "c frame",
                                     "a after", "b after", "c after"));
}

TEST_F(LifetimeTest, StepsKeepTheirOrderThroughAPauseInWhichOthersCameAndWent) {
    witness("a");
    const auto b = witness("b");
    witness("c");
    runFrames();
    time::setScale(0.0f);
    b->setEnabled(false);
    // Enough for what the destroyed ones leave on the list of steps to be dropped.
    for (int round = 0; round < 8; ++round) {
        destroy(*witness("gone"));
        runFrames();
    }
    // b comes back last, after others were dropped from the list, yet must step between a and c.
    b->setEnabled(true);
    notes();

    time::setScale(1.0f);
    runFrames();
    std::vector<std::string> steps = notes();
    std::erase_if(steps, [](const std::string& line) { return !line.ends_with(" step"); });
    EXPECT_THAT(steps, ElementsAre("a step", "b step", "c step"));
}

TEST_F(LifetimeTest, DestructionMayDestroyInstantiateAndRescue) {
    const auto a = witness("a");
    const auto b = witness("b");
    const auto rider = witness("rider");
    // As a child of a, rider would be destroyed along with it unless it is moved out in time.
    rider->transform().setParent(&a->transform());
    on("a frame", [](Component& self) { destroy(self.object()); });
    on("a destroyed", [=, this] {
        // The parent's destroyed callback comes before the child's, which leaves time to detach
        // rider here.
        rider->transform().setParent(nullptr);
        destroy(b);
        witness("heir");
    });
    runFrames(2);

    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // destroy(b) was given the component, so the object that carried it is still found.
    EXPECT_TRUE(findObject("b"));
    EXPECT_TRUE(rider->isRunning());
    // heir is made as the first of the two frames ends, so it takes part in the second alone.
    EXPECT_EQ(countOf("heir frame"), 1);
}

TEST_F(LifetimeTest, CreationMayInstantiateAndDestroyWhileTheRestOfTheTreeWaits) {
    on("a created", [this](Component& self) {
        // The whole tree exists before the first callback, so b can be found, but it is not
        // running until its own creation.
        EXPECT_FALSE(findObject("b")->component<Witness>()->isRunning());
        witness("inner");
        destroy(self.object());
    });
    const auto b = spawn<Witness>(R"(
        name: a
        components: [Witness]
        children: [{name: b, components: [Witness]}])");
    // inner goes through its creation inside a's, and destroying a's object there does not stop a
    // and b from being enabled, as destruction waits for the frame's end.
    EXPECT_THAT(notes(), ElementsAre("a created", "inner created", "inner enabled", "a enabled",
                                     "b created", "b enabled"));

    runFrames();
    // Starting goes a, b, inner, while the later passes put inner first, matching the order of the
    // enabled notes above.
    EXPECT_THAT(notes(),
                ElementsAre("a started", "b started", "inner started", "inner step", "a step",
                            "b step", "inner frame", "a frame", "b frame", "inner after", "a after",
                            "b after", "a disabled", "b disabled", "a destroyed", "b destroyed"));
    EXPECT_FALSE(b);
    EXPECT_TRUE(findObject("inner"));
}

TEST_F(LifetimeTest, WhatADestroyedComponentLeftBehindIsSkipped) {
    const auto a = witness("a");
    int heard = 0;
    Event<> event;
    event.add(a->bind([&heard] { ++heard; }));
    const Callback<> later = a->bind([&heard] { ++heard; });
    a->startRoutine(a->tick(nextFrame()));
    destroy(*a);
    // The component is marked but still alive until the frame ends, so its listener is called this
    // once.
    event();
    EXPECT_EQ(heard, 1);

    runFrames(2);
    event();
    // With the owner gone, both the event's listener and the separate callback are skipped, so the
    // count stays at 1.
    later();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(later);
    // The routine gets one tick in the last frame and ends with its component, although its loop
    // has no end.
    EXPECT_THAT(notes(), ElementsAre("a created", "a enabled", "a started", "a step", "a frame",
                                     "a tick", "a after", "a disabled", "a destroyed"));
    EXPECT_TRUE(findObject("a"));
}

TEST_F(LifetimeTest, AnErrorEndsOnlyItsOwnCallback) {
    witness("a");
    witness("b");
    // Following an empty reference throws. b comes after a in the same pass, so counting its
    // frames shows that the pass went on.
    on("a frame", [] { Ref<Witness>()->name(); });
    expectError("a (Witness): followed a reference that is not set");
    runFrames(2);
    EXPECT_EQ(countOf("b frame"), 2);
}

TEST_F(LifetimeTest, RoutinesWaitAsAskedSurviveDisablingAndEndOnDeactivation) {
    struct Case {
        Wait wait;
        float scale;
        int ticksInASecond;
    };
    // A second holds 50 frames here. Scale 2 doubles the steps to 100 and makes 0.2 scaled seconds
    // pass 10 times; at scale 0 a scaled wait does not end, while an unscaled one still ends 5
    // times.
    for (const Case& each :
         {Case{nextFrame(), 0.0f, 50}, Case{endOfFrame(), 0.0f, 50}, Case{nextStep(), 2.0f, 100},
          Case{waitSeconds(0.2f), 2.0f, 10}, Case{waitSeconds(0.2f), 0.0f, 0},
          Case{waitUnscaledSeconds(0.2f), 0.0f, 5}}) {
        const auto a = witness("a");
        time::setScale(each.scale);
        // Switched off before the routine starts, so the ticks counted below come from a disabled
        // component.
        a->setEnabled(false);
        a->startRoutine(a->tick(each.wait));
        run(1.0f);
        EXPECT_EQ(countOf("a tick"), each.ticksInASecond) << enumName(each.wait.kind);

        // Deactivating the object ends the routine, and activating it again does not bring it
        // back. This also keeps the witnesses of earlier rounds, all named a, from adding ticks to
        // the next count.
        a->object().setActive(false);
        a->object().setActive(true);
        run(1.0f);
        EXPECT_EQ(countOf("a tick"), 0);
    }
}

TEST_F(LifetimeTest, LoadingASceneSparesOnlyWhatIsKept) {
    writeContent("Scenes/next.yaml",
                 "children: [{name: new, components: [Witness]}, {name: later}]");
    const auto kept = witness("kept");
    const auto dropped = witness("dropped");
    keepAcrossScenes(kept->object());
    // Set before the load, since it runs during it: all of the scene's objects must exist before
    // the first of them is told of its creation.
    on("new created", [] { EXPECT_TRUE(findObject("later")); });
    loadScene("next");
    runFrames();

    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(countOf("kept loaded"), 1);
    // The file's top level is not made into an object above its children, so new has no parent.
    EXPECT_FALSE(findObject("new")->transform().parent());
}

}  // namespace
}  // namespace engine
