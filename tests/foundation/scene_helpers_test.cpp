/*
 * Checks small scene helpers and authored data types in a running engine, among them pools,
 * per-level singletons, clamped amounts and events. The tests build objects from inline YAML or
 * plain values, act on them, and let frames pass where an effect comes later, such as a
 * destruction. A `Ref` that turns false tells that its object is gone. Where callbacks matter, a
 * lambda records them in a local vector, whose contents then fix their number and order.
 */
#include "engine/data/asset_sources.hpp"
#include "engine/physics/physics3d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/notify.hpp"
#include "foundation/amount.hpp"
#include "foundation/collections/component_pools.hpp"
#include "foundation/collections/int_dictionaries.hpp"
#include "foundation/data/diagram.hpp"
#include "foundation/data/persistent_event.hpp"
#include "foundation/scene/disable_if_hidden.hpp"
#include "foundation/scene/level_host.hpp"
#include "foundation/scene/notifiers.hpp"
#include "foundation/scene/small_behaviours.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

using SceneHelpersTest = EngineTest;

// Holds an event and a listener in one component, so that a template can bind the event to the
// component's own `add`. The sum shows how often the listener ran.
struct Tally : engine::Component {
    Norvak::Events::PersistentEventWithInteger event;
    int sum = 0;

    void add(int amount) { sum += amount; }
    static void describe(engine::TypeBuilder<Tally>& type) {
        type.field("event", &Tally::event).method("add", &Tally::add);
    }
};

TEST_F(SceneHelpersTest, APoolKeepsUpToItsLimitAndSkipsTheDead) {
    const auto original =
        engine::parseTemplate("components: [UpdateNotifier]")->component<UpdateNotifier>();
    Collections::NVTemplateCash pool;
    std::vector<Ref<UpdateNotifier>> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(pool.generateObject(original));
    }
    // The last argument is the limit. The pool takes the first two instances and has no room for
    // the third, which is destroyed instead of kept.
    for (const auto& instance : made) {
        pool.deleteObject(*original, *instance, 2);
    }
    engine::destroy(made[1]->object());
    runFrames();
    EXPECT_FALSE(made[2]);
    EXPECT_FALSE(made[0]->object().isActive());

    // Of the two kept, `made[1]` has since been destroyed, so the pool hands out `made[0]` and
    // activates it. Nothing usable is left then, and the next call must make a new instance.
    EXPECT_EQ(pool.generateObject(original), made[0].get());
    EXPECT_TRUE(made[0]->object().isActive());
    EXPECT_NE(pool.generateObject(original), made[0].get());
}

TEST_F(SceneHelpersTest, TheHostMakesEachSingletonOncePerLevel) {
    struct Counted : NVDependentSingelton::ISingelton {
        explicit Counted(int& clears) : clears(clears) {}
        void clearMemory() override { ++clears; }
        int& clears;
    };
    int clears = 0;
    for (int level = 1; level <= 2; ++level) {
        const auto root = engine::createObject();
        NVDependentSingelton::setTargetObject(root->transform());
        const auto fetch = [&] {
            return NVDependentSingelton::Instance()->InstanceForType<Counted>(
                [&] { return std::make_shared<Counted>(clears); });
        };
        EXPECT_EQ(fetch(), fetch());
        NVDependentSingelton::Instance()->ClearMemory();
        EXPECT_FALSE(NVDependentSingelton::Instance());
        engine::destroy(root);
        runFrames();
        // One `clearMemory` per round: destroying the root after `ClearMemory` adds no second
        // call. The count is 1 after the first level and 2 after the second.
        EXPECT_EQ(clears, level);
    }
}

TEST_F(SceneHelpersTest, AnAmountClampsAndReportsEveryAssignment) {
    KXAmount amount;
    std::vector<float> olds;
    amount.onChange.add([&](KXAmount&, float old) { olds.push_back(old); });
    amount.setMax(10);
    amount.setCurrent(15);
    amount.setCurrent(10);
    amount.setMax(4);
    amount.setCurrent(-3);
    // 15 is clamped to 10 and reports the old 0; assigning 10 again still reports 10. `setMax`
    // reports nothing and leaves the current value as it was, so the last assignment reports 10,
    // not 4, before -3 is clamped to 0.
    EXPECT_EQ(olds, (std::vector<float>{0, 10, 10}));
    EXPECT_EQ(amount.current(), 0);
}

TEST_F(SceneHelpersTest, HiddenTargetsStopOnlyAfterTheDelay) {
    const auto object =
        spawn("components: [UpdateNotifier: {id: worker}, DisableIfHidden: {targets: [worker]}]");
    const auto worksAfter = [&](bool visible, float seconds) {
        engine::Notify::visibilityChanged(*object, visible);
        run(seconds);
        return object->component<UpdateNotifier>()->enabled();
    };
    runFrames(2);
    EXPECT_FALSE(object->component<UpdateNotifier>()->enabled());
    EXPECT_TRUE(worksAfter(true, 0));
    EXPECT_TRUE(worksAfter(false, 1));
    EXPECT_TRUE(worksAfter(true, 3));
    // The delay lies between 1 and 2.1 seconds. One second hidden was too short, and showing the
    // object again called the pending stop off, or it would have fallen due in the 3 visible
    // seconds.
    EXPECT_FALSE(worksAfter(false, 2.1f));
}

TEST_F(SceneHelpersTest, SmallBehavioursPlaceAndPushTheirObjects) {
    const auto lengthener = spawn<Lengthener>(R"(
        position: [3, 4]
        components:
          - GoToOriginOnAwake
          - Lengthener: {pieces: [{tr: knot, positionRate: 0.5, z: 1}]}
          - Body3D
          - MoveObject
        children: [{id: knot}])");
    lengthener->setLength(2);
    // Length 2 times the rate 0.5 moves the knot 1 down, and `z` sets its depth. The start at (3,
    // 4) does not show, since GoToOriginOnAwake has already moved the parent.
    EXPECT_EQ(lengthener->pieces.at(0).tr->position(), Vec3(0, -1, 1));
    runFrames();
    EXPECT_FALSE(lengthener->component<GoToOriginOnAwake>());

    lengthener->component<MoveObject>()->Move({1, -1});
    const Vec3 velocity = lengthener->component<engine::Body3D>()->velocity;
    EXPECT_THAT(glm::sign(velocity), IsNear(Vec3(1, 0, -1), 0.0f));
}

TEST_F(SceneHelpersTest, SpentParticlesTakeTheirObjectWithThemAndItsNotifierTells) {
    const auto notifier = spawn<NotifyOnDestroy>(
        "components: [ParticleSystem, AutoParticleDestroy: {ps: self}, NotifyOnDestroy]");
    std::vector<std::string> told;
    notifier->onDisable = [&] { told.emplace_back("disabled"); };
    notifier->onDestroy = [&] { told.emplace_back("destroyed"); };
    const auto particles = notifier->component<engine::ParticleSystem>();
    particles->play();
    runFrames(2);
    EXPECT_THAT(told, testing::IsEmpty());

    particles->stop();
    EXPECT_TRUE(runUntil([&] { return !notifier; }));
    EXPECT_THAT(told, testing::ElementsAre("disabled", "destroyed"));
}

TEST_F(SceneHelpersTest, ADiagramsInputKeepsItsLinkInItsOwnerAndLeadsOnlyToNodes) {
    using IODiagram::OrvexObjectConnection;
    struct Source : engine::Object, IODiagram::NodeAdapter {
        Value getData(int outputIndex) override { return outputIndex * 10; }
    } source;
    OrvexObjectConnection stored;
    IODiagram::Input input(
        "in", 0, [&] { return stored; }, [&](const OrvexObjectConnection& link) { stored = link; });
    EXPECT_FALSE(input.source().iNode());

    input.setSource({.Node = &source, .outputIndex = 2});
    EXPECT_EQ(stored.iNode()->getData(stored.outputIndex).asFloat(), 20.0f);
    // An engine object that is no node can be stored in the link, but asking for it as a node
    // throws. An empty link gives null instead, as checked above.
    stored.Node = engine::createObject();
    EXPECT_ANY_THROW(input.source().iNode());
}

TEST_F(SceneHelpersTest, AuthoredTablesAndEventsLoad) {
    writeContent(
        "table.yaml",
        "{type: NVIntStringDictionary, pairs: [{key: 3, value: old}, {key: 3, value: new}]}");
    std::string text;
    EXPECT_FALSE(engine::load<NVIntStringDictionary>("table")->tryToGet(4, text));
    EXPECT_TRUE(engine::load<NVIntStringDictionary>("table")->tryToGet(3, text));
    EXPECT_EQ(text, "new");

    const auto tally = spawn<Tally>(
        "components: [Tally: {event: [&add {target: self.Tally, methodName: add}, *add]}]");
    // The YAML alias lists the same listener twice, and both entries are called: 7 + 7 = 14.
    tally->event.invoke(std::array{Value(7)});
    EXPECT_EQ(tally->sum, 14);
}
ENGINE_REGISTER(Tally);

}  // namespace

}  // namespace quillon
