#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "characters/mounts/mount.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/walking_character.hpp"
#include "engine/input/inject.hpp"
#include "physics/movers/feet.hpp"
#include "support/game/hero_test.hpp"

namespace quillon {

namespace {

namespace inject = engine::input::inject;

constexpr float gravity = 25;

/// What a body stands on, at rest, before it is told to walk.
struct Ground {
    const char* name;
    float rise = 0.0f;  ///< For each unit to the right.
    const char* layer = "ground";
    Vec2 velocity{};  ///< Of a platform that carries it.

    Vec2 along() const { return engine::normalized(Vec2(1, rise)); }
    float heightAt(float x) const { return rise * x; }
};

const std::vector<Ground> grounds{{"floor"},
                                  {"thin ground", 0, "thinGround"},
                                  {"a slope", 0.3f},
                                  {"a platform", 0, "ground", {1.5f, 0}}};

/// Commands after the stick's dead zone: from just past the walk's own dead zone to full.
constexpr std::array commands{0.12f, 0.25f, 0.43f, 0.5f, 0.75f, 1.0f};

/// Walks each body from a standstill with a command of part of its walking speed.
class PartialWalkTest : public HeroTest {
protected:
    using Walker = NVWalkingGameCharacter;
    /// Makes the level, and answers the body that is to walk there.
    using Arrival = std::function<Walker&(const Ground&)>;
    using Command = std::function<void(Walker&, float)>;

    /// The hero, from the stick of a gamepad.
    static void lean(Walker&, float command) {
        const float raw =
            command == 0.0f ? 0.0f : engine::sign(command) * (0.2f + 0.7f * std::abs(command));
        inject::padStick(engine::input::Stick::Left, {raw, 0});
    }
    /// Any other body, as its brain does.
    static void steer(Walker& walker, float share) {
        if (share == 0.0f) {
            walker.controller->stop();
        } else {
            walker.controller->walkWithDirection(walker.walkSpeed, share);
        }
    }

    Walker& enterOn(const Ground& ground, std::vector<std::string> things = {}) {
        things.push_back(
            ground.velocity == Vec2()
                ? HeroTest::ground(fmt::format("[[-40, {}], [40, {}], [40, {}], [-40, {}]]",
                                               ground.heightAt(-40), ground.heightAt(40),
                                               ground.heightAt(40) - 1, ground.heightAt(-40) - 1),
                                   ground.layer)
                : "{id: lift, position: [0, -0.5], components: [Body: {kind: "
                  "Kinematic}, BoxCollider: {size: [200, 1]}]}");
        enter(things);
        if (const auto lift = engine::findObject("lift")) {
            lift->component<engine::Body>()->setVelocity(ground.velocity);
        }
        inject::attachGamepad();
        play(0.5f);
        return hero().character();
    }

    Walker& mount(const Ground& ground, std::string_view kind) {
        enterOn(ground, {fmt::format("{{include: /Quillon/Mounts/{}}}", kind)});
        EXPECT_TRUE(hero().rider->activeAction());
        return *engine::findComponent<NVWCMount>()->character;
    }

    /// Of the enemies' common body, away from the hero.
    Walker& beast(const Ground& ground) {
        const float x = -25;
        enterOn(ground, {fmt::format("{{include: /Quillon/Enemies/Bodies/creature, id: beast, "
                                     "position: [{}, {}]}}",
                                     x, ground.heightAt(x))});
        return *engine::findObject("beast")->component<Walker>();
    }

    /// Its speed along the ground, relative to it, the way that it is told to go.
    static float speed(Walker& walker, const Ground& ground, float side) {
        const Vec2 relative = walker.controller->rb().velocity() - ground.velocity;
        return glm::dot(relative, ground.along()) * side;
    }

    /// On every ground, both ways, and for each command from rest, the body must come within a
    /// second to the speed that the walk force gives for that share, hold it, and go faster for a
    /// greater command.
    void expectEachShare(const Arrival& arrive, const Command& command) {
        for (const Ground& ground : grounds) {
            Walker& walker = arrive(ground);
            const float walkSpeed = walker.walkSpeed;
            std::map<float, float> slower{{1.0f, 0.0f}, {-1.0f, 0.0f}};
            for (const float share : commands) {
                for (const float side : {1.0f, -1.0f}) {
                    SCOPED_TRACE(fmt::format("{} at {} of the speed, {}", ground.name, share,
                                             side > 0 ? "right" : "left"));
                    ASSERT_NEAR(speed(walker, ground, side), 0, 0.01f * walkSpeed);
                    command(walker, side * share);
                    play(1);
                    float least = engine::infinity;
                    float most = -engine::infinity;
                    for (int frame = 0; frame < 10; ++frame) {
                        runFrames();
                        least = std::min(least, speed(walker, ground, side));
                        most = std::max(most, speed(walker, ground, side));
                    }
                    // Up a slope the walk force also bears the weight.
                    const float weight = gravity * ground.along().y * side;
                    const float wanted =
                        walkSpeed * (share - weight / walker.controller->walkForce);
                    EXPECT_NEAR(least, wanted, 0.03f * walkSpeed);
                    EXPECT_LT(most - least, 0.01f * walkSpeed);
                    EXPECT_GT(least, slower[side]);
                    slower[side] = most;
                    command(walker, 0);
                    play(0.4f);
                }
            }
            inject::detachGamepad();
        }
    }
};

TEST_F(PartialWalkTest, TheHeroWalksAtEachShareOfHisSpeed) {
    expectEachShare([&](const Ground& ground) -> Walker& { return enterOn(ground); }, lean);
}

TEST_F(PartialWalkTest, EachMountWalksAtEachShareOfItsSpeed) {
    for (const char* kind : {"hare", "dandelion"}) {
        SCOPED_TRACE(kind);
        expectEachShare([&](const Ground& ground) -> Walker& { return mount(ground, kind); }, lean);
    }
}

TEST_F(PartialWalkTest, TheEnemiesBodyWalksAtEachShareOfItsSpeed) {
    expectEachShare([&](const Ground& ground) -> Walker& { return beast(ground); }, steer);
}

TEST_F(PartialWalkTest, ASlowWalkSettlesAtItsSpeed) {
    for (const Ground& ground : {grounds[0], grounds[1]}) {
        Walker& walker = beast(ground);
        for (const float speed : {0.1f, -0.3f, 0.6f, -0.9f}) {
            SCOPED_TRACE(fmt::format("{} at {}", ground.name, speed));
            walker.controller->walk(speed);
            play(0.5f);
            for (int frame = 0; frame < 10; ++frame) {
                runFrames();
                ASSERT_NEAR(walker.controller->rb().velocity().x, speed, 0.01f);
            }
        }
    }
}

TEST_F(PartialWalkTest, TheGripStillHoldsWhatStandsOrWalksIntoAWall) {
    const std::vector<std::pair<Arrival, Command>> bodies{
        {[&](const Ground& ground) -> Walker& { return enterOn(ground); }, lean},
        {[&](const Ground& ground) -> Walker& { return mount(ground, "hare"); }, lean},
        {[&](const Ground& ground) -> Walker& { return beast(ground); }, steer}};
    // After a walk part way up a slope, each stands still on it.
    for (const auto& [arrive, command] : bodies) {
        Walker& walker = arrive(grounds[2]);
        SCOPED_TRACE(walker.object().name());
        command(walker, 0.25f);
        play(0.5f);
        command(walker, 0);
        play(0.5f);
        const Vec2 rest = walker.controller->rb().position();
        play(2);
        EXPECT_THAT(walker.controller->rb().position(), IsNear(rest, 0.03f));
        EXPECT_TRUE(walker.controller->feet->groundColliderEnabled());
        inject::detachGamepad();
    }

    // A shove does not carry off what stands.
    engine::Body& body = beast(grounds[0]).controller->rb();
    body.setVelocity({3, 0});
    play(1);
    EXPECT_LT(body.position().x, -24.7f);

    // Into a wall, at any share, he stands still in his idle pose, held by the grip.
    for (const float share : {0.25f, 1.0f}) {
        SCOPED_TRACE(share);
        enterOn(grounds[0], {ground("[[1, 0], [2, 0], [2, 3], [1, 3]]")});
        lean(hero().character(), share);
        play(1);
        const float pressed = position().x;
        for (int frame = 0; frame < 60; ++frame) {
            runFrames();
            ASSERT_NEAR(position().x, pressed, 0.005f);
        }
        EXPECT_GT(pressed, 0.5f);
        EXPECT_TRUE(hero().feet().groundColliderEnabled());
        EXPECT_EQ(hero().animController().idleAnimIndex, anim_groups::idle);
        inject::detachGamepad();
    }
}

}  // namespace

}  // namespace quillon
