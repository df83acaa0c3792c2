#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "logic/level/map_slots.hpp"
#include "menus/loading_curtain.hpp"
#include "support/game/wired_level_test.hpp"

namespace quillon {

namespace {

/// A body that a plate let fall, and that a lost life puts back behind the curtain, where time
/// stands still: it must lie as it was left, and stay there once play goes on.
class PutDownTest : public testing_support::WiredLevelTest {
protected:
    /// The plate at x = 5 lets `block` fall, whatever else the level holds.
    void playWithPlate(const std::string& children) {
        playWired(children + R"(
          - include: /Quillon/Machines/plate
            position: [5, 0]
            set: {KXPressurePlate: {oneTime: true, wires: [[0, block, 0]]}}
          - components: [KXMapSlots: {id: slots}])");
    }

    static engine::Body& block() { return bodyOf("block"); }

    static engine::Body& beetle() {
        for (const Ref<engine::Body>& body : map().componentsInChildren<engine::Body>()) {
            if (body->object().layer() == layers::enemies) {
                return *body;
            }
        }
        throw std::logic_error("no beetle");
    }

    struct Pose {
        Vec2 position;
        float rotation = 0;
    };

    static Pose poseOf(const engine::Body& body) { return {body.position(), body.rotation()}; }

    void drop() {
        visit({5, 0}, 3);
        visit({0, 0}, 3);
    }

    /// Loses a life, and runs until the curtain is about to lift on the level put back.
    void loseALife() {
        send(&find<KXMapSlots>(), KXMapSlots::In::SaveHere);
        send(&find<KXMapSlots>(), KXMapSlots::In::FallFromScreen);
        const Ref<KXMap> before = context().CurrentMap();
        ASSERT_TRUE(runUntil([&] {
            return !before && context().CurrentMap() &&
                   KXMenuLoading::shared()->state() == KXMenuLoading::State::afterLoading;
        }));
    }

    static void expectAt(const Pose& pose, const Pose& expected) {
        EXPECT_THAT(pose.position, IsNear(expected.position, 0.01f));
        EXPECT_NEAR(pose.rotation, expected.rotation, 0.5f);
    }
};

TEST_F(PutDownTest, ABodyLetFallLiesWhereItCameToRestFromTheFirstFrame) {
    const struct {
        const char* body;
        const char* prefab;
        const char* fields;  ///< Besides hanging until the plate lets it go.
        const char* ground;
        float height = 5;  ///< At which it hangs.
    } cases[] = {
        {"a boulder", "boulder", "", ""},
        {"a crate", "crate", "", ""},
        {"a crate left sunk 0.1 into the ground", "crate", "", "", 0.4f},
        {"a boulder left sunk 0.3 into the ground", "boulder", "", "", 0.4f},
        {"a door taller than wide", "wooden_block",
         ", BoxCollider: {size: [0.9, 3], offset: [0, 1.5]}", ""},
        {"a plank over a dip, resting on its ends", "wooden_block",
         ", BoxCollider: {size: [4, 0.4]}", R"(
          - include: /Quillon/Terrain/rock
            set: {KXLayer: {points: [[9.5, 1], [10.5, 1], [10.5, 0], [9.5, 0]]}}
          - include: /Quillon/Terrain/rock
            set: {KXLayer: {points: [[13.5, 1], [14.5, 1], [14.5, 0], [13.5, 0]]}})"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.body);
        playWithPlate(fmt::format(R"(
          - include: /Quillon/Machines/{}
            id: block
            position: [12, {}]
            set: {{Body: {{kind: Kinematic}}{}}}{})",
                                  each.prefab, each.height, each.fields, each.ground));
        drop();
        EXPECT_LT(glm::length(block().velocity()), 0.01f) << "it has not come to rest";
        const Pose rested = poseOf(block());

        loseALife();
        expectAt(poseOf(block()), rested);
        ASSERT_TRUE(runUntilCurtainHasGone());
        play(1);
        expectAt(poseOf(block()), rested);
    }
}

TEST_F(PutDownTest, AWalkerBackWhereABodyCameDownStandsClearOfItAndOfTheWalls) {
    const struct {
        const char* room;
        const char* prefab;
        float hangs;      ///< Over a pit whose left wall stands at 10.8.
        float rightWall;  ///< The beetle, 0.9 wide, comes back at 12.
        Vec2 lies;        ///< Put back.
        bool beside;      ///< Otherwise on top, where it walks the crate about as in play.
    } cases[] = {
        {"beside it", "boulder", 11.5f, 16, {11.5f, 0.705f}, true},
        {"beside it once it has moved over", "boulder", 11.7f, 13.3f, {11.51f, 0.705f}, true},
        {"nowhere beside a crate at a wall", "crate", 11.3f, 12.2f, {11.3f, 0.515f}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.room);
        playWithPlate(fmt::format(R"(
          - include: /Quillon/Terrain/rock
            set: {{KXLayer: {{points: [[6, 2], [10.8, 2], [10.8, 0], [6, 0]]}}}}
          - include: /Quillon/Terrain/rock
            set: {{KXLayer: {{points: [[{1}, 2], [20, 2], [20, 0], [{1}, 0]]}}}}
          - include: /Quillon/Machines/{0}
            id: block
            position: [{2}, 6]
            set: {{Body: {{kind: Kinematic}}}}
          - {{include: /Quillon/Enemies/beetle, position: [12, 0.1]}})",
                                  each.prefab, each.rightWall, each.hangs));
        drop();
        loseALife();
        EXPECT_NEAR(block().position().x, each.lies.x, 1e-3f);
        EXPECT_NEAR(block().position().y, each.lies.y, 0.01f);
        const auto solid = engine::physics::QueryFilter::solid(layers::walkableMask);
        EXPECT_THAT(engine::physics::overlapBodyAll(beetle(), solid), testing::IsEmpty());
        EXPECT_EQ(beetle().position().y > 1, !each.beside);

        const Vec2 lying = block().position();
        ASSERT_TRUE(runUntilCurtainHasGone());
        play(1);
        if (each.beside) {
            EXPECT_THAT(block().position(), IsNear(lying, 0.02f));
        } else {
            EXPECT_LT(block().position().y, 1) << "it has been shoved out of the pit";
        }
    }
}

}  // namespace

}  // namespace quillon
