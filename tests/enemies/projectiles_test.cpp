/*
 * Throws bullets in a running level and checks their flight, their end and their return to the
 * pool. A test that needs its own kind of bullet writes the template before the level starts; then
 * an enemy's attack, a thrower or fire() takes instances of it from the pool. As instances are
 * reused, several tests fire again and check that nothing of the last flight is left. bullets()
 * lists those in flight, so an empty list means that all have ended.
 */
#include "enemies/attacks/aimed_shot.hpp"
#include "enemies/attacks/throwers.hpp"
#include "enemies/projectiles/arrow.hpp"
#include "enemies/projectiles/event_shooter.hpp"
#include "enemies/projectiles/guardian_bullets.hpp"
#include "enemy_test.hpp"

namespace quillon {
namespace {

// Adds a configurable bullet and a way to fire it without any enemy.
class ProjectilesTest : public EnemyTest {
protected:
    // Replaces the "/bullet" template, so it has to run before anything loads it. An empty `body`
    // leaves the bullet its weight, which a lob needs.
    void defineBullet(std::string_view kind, std::string_view settings,
                      std::string_view body = "gravityScale: 0") {
        // Doubled braces stand for single ones in the YAML. The blast circle is switched off and
        // matters only to a kind that names it, as the bomb does.
        writeContent("bullet.yaml", fmt::format(R"(
            layer: damage
            components:
              - Body: {{{}}}
              - CircleCollider: {{trigger: true, radius: 0.1}}
              - CircleCollider: {{id: blast, trigger: true, radius: 3, enabled: false}}
              - {}: {{rb: self, side: 1, {}}})",
                                                body, kind, settings));
    }

    // Needs a level that is running. The bullet may be one that has flown before, so its velocity
    // is set anew.
    static Ref<KXBasicBullet> fire(Vec2 from, Vec2 velocity) {
        const auto bullet = KXBasicBullet::takeFromPool(*engine::load<KXBasicBullet>("bullet"),
                                                        &map().transform(), engine::toVec3(from));
        bullet->setVelocity(velocity);
        return bullet;
    }

    // Null when none appears before runUntil() gives up.
    Ref<KXBasicBullet> firstBullet() {
        return runUntil([] { return !bullets().empty(); }) ? bullets().front() : nullptr;
    }
};

TEST_F(ProjectilesTest, AThrowerLobsAtTheHeroAndItsBulletGoesBackToThePool) {
    defineBullet("KXBasicBullet", "life: 5", "");
    meet(4.5f,
         "KXWalkingCharacterThrower: {id: lob, character: self, bulletRes: /bullet, detectRadius: "
         "6, maxVel: 20, animGroupIndex: 2, throwOffset: [0, 0.7], throwDelay: 0.2}",
         "lob");
    const Ref<KXBasicBullet> bullet = firstBullet();
    ASSERT_TRUE(runUntil([] { return hero().health() == 2; }));
    EXPECT_TRUE(bullets().empty());
    play(0.5f);
    // Puts the hero back in reach. The pointer shows that the second throw reuses the first
    // bullet.
    placeHero({0, 0});
    EXPECT_EQ(firstBullet(), bullet);

    engine::physics::setGravity({0, -9.81f});
    const auto& thrower = find<KXWalkingCharacterThrower>();
    // The throw rises 0.7 for each 1 ahead, and the speed is fitted to the distance: 2 * 8.37 *
    // 5.86 / 9.81 = 10. A point on the other side gives the same result, as only the distance
    // counts.
    EXPECT_THAT(thrower.bulletVel({-10, 0}), IsNear(Vec2(-8.37f, 5.86f), 0.01f));
    EXPECT_THAT(thrower.bulletVel({10, 0}), IsNear(Vec2(-8.37f, 5.86f), 0.01f));
    // A point 4 up and 5 ahead lies above the slope of 0.7, so no speed reaches it, and the throw
    // still gets a finite velocity.
    EXPECT_THAT(thrower.bulletVel({-5, 4}), IsNear(Vec2(-6, 4.2f), 0.01f));
}

TEST_F(ProjectilesTest, ASpreadOfOneThrowsAtItsFirstAngle) {
    for (const int count : {1, 3}) {
        meet(20,
             fmt::format("KXWCSpreadThrower: {{character: self, bulletRes: /bullet, count: {}, "
                         "minAngle: 0, maxAngle: 90, maxVel: 2, animGroupIndex: 2, throwOffset: "
                         "[0, 3], throwDelay: 0.2}}",
                         count),
             "");
        send(&find<KXWCSpreadThrower>(), 0);
        EXPECT_THAT(firstBullet()->velocity(), IsNear(Vec2(2, 0), 1e-4f));
        ASSERT_EQ(std::ssize(bullets()), count);
        // Three bullets leave at 0, 45 and 90 degrees, so the last goes straight up at 2. A single
        // one has no step between angles and must leave at minAngle.
        EXPECT_NEAR(bullets().back()->velocity().y, count == 1 ? 0 : 2, 1e-4f);
    }
}

TEST_F(ProjectilesTest, AnAimedShotGoesTowardAnUnreachablePointNeedsItsTargetAndCanBeTakenBack) {
    defineBullet("KXBasicBullet", "life: 9", "gravityScale: 0.01");
    meet(20,
         "NVWCRangeAttackWithBulletList: {character: self, bulletRes: /bullet, velocity: 4, angle: "
         "60, animGroupIndex: 2, throwOffset: [0, 3], throwDelay: 0.1}",
         "");
    auto& attack = find<NVWCRangeAttackWithBulletList>();
    // The point is 27 above the throw and 1 beside it, too steep for 60 degrees. The bullet still
    // goes to its side at that angle, as 1.732 / 1 is the tangent of 60 degrees.
    send(&attack, NVWCSimpleRangeAttack::In::AtWorldPoint, Vec2(19, 30));
    EXPECT_THAT(firstBullet()->velocity(), IsNear(Vec2(-1, 1.732f), 0.01f));
    play(1.1f);

    // The attack starts again, but without a new point it throws nothing; the one bullet still
    // there is the first, whose life is 9.
    EXPECT_TRUE(attack.handleAction());
    play(0.5f);
    EXPECT_EQ(bullets().size(), 1u);
    send(&attack, NVWCRangeAttackWithBulletList::INPUT_START_ID);
    EXPECT_TRUE(bullets().empty());
}

TEST_F(ProjectilesTest, ABulletDiesAtTheSecondStepAfterMeetingTheGround) {
    playLevel();
    // At speed 5 the bullet falls 0.1 in a step of 0.02 s. It is still in flight after two steps
    // and gone after the third.
    fire({20, 0.15f}, {0, -5});
    runFrames(2);
    EXPECT_EQ(bullets().size(), 1u);
    runFrames();
    EXPECT_TRUE(bullets().empty());
}

TEST_F(ProjectilesTest, AnArrowRidesWhatItHitAndForgetsThatWhenItIsReused) {
    defineBullet("KXArrow", "life: 0.5, stayOnGroundTime: 1");
    playLevel();
    const auto wall = spawn<engine::Body>(
        "{position: [22, 3], components: [Body: {kind: Kinematic}, BoxCollider]}");
    const Ref<KXArrow> arrow = fire({20, 3}, {10, 0}).as<KXArrow>();
    float opacity = 1;
    arrow->opacityEvent.add([&](float value) { opacity = value; });
    // The wall's near side is 1.5 away, so the arrow sticks after about 0.15 s. It then follows
    // the wall up to 6 and stays past its life of 0.5 s, because stayOnGroundTime counts now.
    play(0.3f);
    wall->setPosition({22, 6});
    play(0.7f);
    EXPECT_NEAR(arrow->Tr().position().y, 6, 1e-3f);
    EXPECT_LT(opacity, 0.9f);
    play(0.3f);
    EXPECT_TRUE(bullets().empty());

    // The same arrow flies again and meets nothing, so its life of 0.5 s ends it. Had it kept the
    // wall, it would stay longer.
    ASSERT_EQ(fire({10, 3}, {1, 0}), arrow.get());
    play(0.56f);
    EXPECT_TRUE(bullets().empty());

    // A hit without a collider gives it nothing to ride on, so it ends at the next step.
    fire({10, 3}, {1, 0})->handleHit({});
    runFrames();
    EXPECT_TRUE(bullets().empty());
}

TEST_F(ProjectilesTest, AnArrowThatIsTakenBackWhileStuckFliesAgain) {
    defineBullet("KXArrow", "life: 5, stayOnGroundTime: 1");
    playLevel();
    spawn("{position: [22, 3], components: [BoxCollider]}");
    const Ref<KXBasicBullet> arrow = fire({20, 3}, {10, 0});
    play(0.5f);
    // The arrow goes back to the pool while it still hangs in the wall. The next flight must move:
    // 10 + 10 * 0.5 = 15.
    arrow->destroy();

    ASSERT_EQ(fire({10, 3}, {10, 0}), arrow.get());
    play(0.5f);
    EXPECT_NEAR(arrow->Tr().position().x, 15, 0.5f);
}

TEST_F(ProjectilesTest, ABombPushesBodiesInItsAreaByTheirMass) {
    defineBullet("KXBomb", "life: 0.5, effectArea: blast");
    playLevel();
    const auto crate = [&](int x, float mass) {
        return spawn<engine::Body>(fmt::format(
            "{{position: [{}, 5], components: [Body: {{gravityScale: 0, mass: {}}}, BoxCollider]}}",
            x, mass));
    };
    const std::array crates{crate(22, 4), crate(18, 0.5f), crate(25, 1)};
    fire({20, 5}, {});
    ASSERT_TRUE(runUntil([] { return bullets().empty(); }));
    // The push of 18 is divided by the mass, 18 / 4 = 4.5. The crate of 0.5 leaves at 18 and not
    // at 36, so a mass below 1 gives no extra speed. The crate 5 away is outside the radius of 3.
    EXPECT_EQ(crates[0]->velocity(), Vec2(4.5f, 0));
    EXPECT_EQ(crates[1]->velocity(), Vec2(-18, 0));
    EXPECT_EQ(crates[2]->velocity(), Vec2());
}

TEST_F(ProjectilesTest, AnEventShooterHearsOnlyTheHitsOfItsOwnFlights) {
    playLevel();
    const auto shooter = spawn<KXMultiBasicBulletShooter>(R"(
        position: [20, 5]
        scale: [-1, 1]
        components:
          - KXMultiBasicBulletShooter:
              {throwerRoot: self, velocityTransformMethod: Scale, throwDatas: [{res: /bullet, velocity: [4, 2], delay: 0.3}]})");
    int hits = 0;
    shooter->onHit.add([&] { ++hits; });
    // There is one entry in throwDatas, so index 1 throws nothing, even after the delay of 0.3 s.
    shooter->throwBullet(1);
    play(0.5f);
    EXPECT_TRUE(bullets().empty());

    shooter->throwBullet(0);
    // The shooter is mirrored by its scale, and Scale mirrors the velocity with it.
    EXPECT_EQ(firstBullet()->velocity(), Vec2(-4, 2));
    bullets().front()->handleHit({});
    // This bullet comes from the same pool but not from the shooter, so its hit is not heard.
    fire({20, 5}, {})->handleHit({});
    EXPECT_EQ(hits, 1);

    shooter->throwBullet(0);
    const Ref<KXBasicBullet> orphan = firstBullet();
    // The bullet outlives its shooter, and its hit must no longer reach the listener.
    engine::destroy(shooter->object());
    runFrames();
    orphan->handleHit({});
    EXPECT_EQ(hits, 1);
}

TEST_F(ProjectilesTest, AGuardianRingIsMirroredWithItsBodyAndClosesIn) {
    defineBullet("KXGuardianBullet", "life: 2, angularVelocity: 90");
    playLevel();
    const auto thrower = spawn<KXGuardianBulletThrower>(
        "{position: [20, 5], scale: [-1, 1], components: [Body: {kind: Kinematic}, "
        "KXGuardianBulletThrower: {res: /bullet, rb: self, bulletCount: 3}]}");
    thrower->doAction(thrower->fireAction);
    ASSERT_EQ(bullets().size(), 3u);
    // The ring starts with a radius of 2, and the mirrored body puts its first bullet on the left.
    // A quarter turn later it is on top with a radius of 1.5, after half of its life.
    EXPECT_THAT(bullets().front()->rb->position(), IsNear(Vec2(18, 5), 1e-3f));
    play(1);
    EXPECT_THAT(bullets().front()->rb->position(), IsNear(Vec2(20, 6.5f), 0.06f));
    thrower->doAction(thrower->stopAction);
    EXPECT_TRUE(bullets().empty());
}

TEST_F(ProjectilesTest, ASerialThrowerThrowsTwiceWhenItsCountRunsOut) {
    meet(20,
         "KXWCMultiSerialThrower: {character: self, bulletRes: /bullet, maxVel: -1, attackDelay: "
         "0.1, animGroupIndex: 2, throwOffset: [0, 3], throwDelay: 0.2}",
         "");
    for (const int throws : {1, 1, 2}) {
        send(&find<KXWalkingCharacterThrower>(), 0);
        // Leaves time for the clip of 1 s and for a second throw. The third attack is the one that
        // throws twice.
        play(1.5f);
        EXPECT_EQ(std::ssize(bullets()), throws);
        // bullets() returns a list of its own, so destroying them does not disturb the loop, and
        // the next count starts from none.
        std::ranges::for_each(bullets(), [](KXBasicBullet* bullet) { bullet->destroy(); });
    }
}

TEST_F(ProjectilesTest, AHoppingBulletKeepsItsSpeedOverTheGround) {
    writeContent("bullet.yaml",
                 "{layer: damage, components: [Body, CircleCollider, KXJumpingBulletContantX: {rb: "
                 "self, side: 1, life: 9}]}");
    playLevel();
    const Ref<KXBasicBullet> bullet = fire({20, 1}, {3, 0});
    play(3);
    // Bouncing must not slow it: 3 s at speed 3 take it from 20 to 29. Afterwards it still has to
    // rise above 2.2, higher than the 1 it was fired from.
    EXPECT_NEAR(bullet->rb->position().x, 29, 0.2f);
    EXPECT_TRUE(runUntil([&] { return bullet->rb->position().y > 2.2f; }, 1));
}

}  // namespace
}  // namespace quillon
