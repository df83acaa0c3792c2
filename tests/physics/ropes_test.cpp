/*
 * Checks ropes from their geometry up to the things built on them: climbing, clotheslines,
 * winches, traps, rivers and the nodes that tie and hide them. Small tests spawn a bare NVRope and
 * look at its pieces, strip and colliders. The others load a mechanic into a level, place the hero
 * or move a peg, and read the pieces after some seconds. Several of them turn on rest: a rope may
 * lie still until something grabs it, moves its peg or brings it into view, and must then behave
 * like a swinging chain.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "physics/ropes/line_drawer.hpp"
#include "physics/ropes/river.hpp"
#include "physics/ropes/rope_climber.hpp"
#include "physics/ropes/rope_winch.hpp"
#include "physics/ropes/trap_rope.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"

namespace quillon {
namespace {

using engine::Body;
using engine::input::Key;

class RopesTest : public GameTest {
protected:
    // The settings are pasted into the braces of NVRope after the resource ID, so they must be
    // YAML flow pairs without braces of their own.
    Ref<NVRope> rope(std::string_view settings) {
        return spawn<NVRope>(
            fmt::format("components: [NVRope: {{ropeResourceID: 0, {}}}]", settings));
    }

    static NVRopeClimber& climber() { return *hero().componentInChildren<NVRopeClimber>(); }
};

TEST_F(RopesTest, GapsAreFilledPastTheirEndUnlessTheModeKeepsThePoints) {
    // Each case pairs settings with the number of pieces they must give. With NoColliders the
    // points stay as they are, so three points make two pieces, even though one of them is 5 long.
    // A single point leaves no gap and gives no piece.
    const std::pair<std::string_view, int> cases[] = {
        {"startingPoints: [[0, 0], [1, 0]]", 3},
        {"startingPoints: [[0, 0], [0, -0.2]]", 1},
        {"startingPoints: [[0, 0], [0, -1], [0, -1.5]]", 3},
        {"startingPoints: [[0, 0], [5, 0], [5, 1]], mode: NoColliders", 2},
        {"startingPoints: [[0, 0]]", 0},
    };
    for (const auto& [settings, count] : cases) {
        EXPECT_EQ(rope(settings)->pieceCount(), count) << settings;
    }
}

TEST_F(RopesTest, TheStripAndThePolygonsFollowThePiecesRoundACorner) {
    // Runs 2 to the right and then 2 up. With a width of 1 the edges lie 0.5 to each side, so the
    // strip starts at (0, 0.5) and ends at (2.5, 2).
    const Ref<NVRope> bent = rope(
        "startingPoints: [[0, 0], [2, 0], [2, 2]], mode: OnlyPolygonCollider, colliderWidth: 1, "
        "width: 1, textureScale: 1");
    const std::vector<Vec3> strip = bent->Skin()->skinnedVertices();
    EXPECT_THAT(strip.front(), IsNear(Vec2(0, 0.5f), 1e-4f));
    EXPECT_THAT(strip.back(), IsNear(Vec2(2.5f, 2), 1e-4f));
    EXPECT_NEAR(bent->Skin()->mesh->uvs.front().y, 0, 1e-5f);
    // The first point is 0.3 off the lower side and the second 0.3 off the upright one, both
    // within 0.5. The point (1, 1) below is 1 away from either side and must hit nothing.
    EXPECT_EQ(bent->indexOf(engine::physics::overlapPoint({1, 0.3f})->transform()), 0);
    EXPECT_EQ(bent->indexOf(engine::physics::overlapPoint({2.3f, 1.5f})->transform()), 1);
    EXPECT_FALSE(engine::physics::overlapPoint({1, 1}));

    bent->setMode(NVRope::Mode::OnlyColliders);
    bent->setPieceLength(0.505f);
    EXPECT_EQ(bent->PieceLength(), 0.5f);
    bent->setPieceLength(1);
    runFrames();
    // Each side is 2 long, so pieces of length 1 give two for a side and four in all, counted
    // after a frame has run.
    EXPECT_EQ(bent->transform().childCount(), 4);
}

TEST_F(RopesTest, TheHeroGrabsARopeClimbsToItsMarginAndJumpsOff) {
    playLevel("  - {include: /Quillon/Mechanics/rope, position: [4, 9]}");
    // Output 1 is heard when he takes hold and output 2 when he leaves.
    const Ref<Probe> heard = listenTo(&find<KXRopeComponent>(), {1, 2});
    placeHero({4, 1.8f});
    play(0.5f);
    EXPECT_EQ(heard->heard(), "1");

    hold(Key::Up, 3);
    ASSERT_TRUE(hero().climbing());
    // The rope hangs from 9 down to 2. The hand stops 3.2 below the top, at 5.8, and 0.5 above the
    // bottom, at 2.5, however long the key is held.
    EXPECT_NEAR(climber().HandRb()->position().y, 9 - 3.2f, 0.15f);
    hold(Key::Down, 3);
    EXPECT_NEAR(climber().HandRb()->position().y, 2 + 0.5f, 0.15f);
    EXPECT_NEAR(hero().rb().rotation(), 0, 15);

    // Stays pressed through the jump and the flight after it, which is what carries him from x = 4
    // past 8.
    engine::input::inject::key(Key::Right, true);
    tap(Key::Space);
    play(2);
    EXPECT_EQ(heard->heard(), "2");
    EXPECT_GT(heroPosition().x, 8);
}

TEST_F(RopesTest, TheHeroGoesAlongAClothesline) {
    playLevel("  - {include: /Quillon/Mechanics/clothesline, position: [1, 5]}");
    // Resting until he takes hold; the later check wants it awake while he hangs there.
    EXPECT_TRUE(find<NVRope>().isResting());
    placeHero({2.5f, 3.6f});
    play(0.5f);
    hold(Key::Right, 3);
    EXPECT_TRUE(hero().climbing());
    EXPECT_FALSE(find<NVRope>().isResting()) << "it hangs weightless under him";
    EXPECT_NEAR(climber().HandRb()->position().x, 7.6f, 0.4f);
}

TEST_F(RopesTest, ARopeSlungBetweenTwoPegsStartsStillInTheCurveItHangsIn) {
    const Vec2 start{1, 5};
    // Its chain is 7.5 long: a little slack between pegs level, more between one and a lower one.
    for (const Vec2& far : {Vec2(7.4f, 0), Vec2(6, -3)}) {
        SCOPED_TRACE(fmt::format("the far peg at {}, {}", far.x, far.y));
        playLevel(
            fmt::format("  - {{include: /Quillon/Mechanics/clothesline, position: [{}, {}], "
                        "set: {{far: {{position: [{}, {}]}}}}}}",
                        start.x, start.y, far.x, far.y));
        // Of the 7.5 of chain, pegs 7.4 apart leave 0.1 of slack, while the lower peg is about
        // 6.71 away and leaves about 0.79.
        const NVRope& line = find<NVRope>();
        const Vec2 end = start + far;
        EXPECT_THAT(line.getStartRealPos(), IsNear(start, 1e-3f));
        EXPECT_THAT(line.getEndRealPos(), IsNear(end, 1e-3f));
        const Vec2 middle = line.pieces.at(line.pieces.size() / 2).tr->position();
        // The mix gives the height of the straight line between the pegs at the middle piece's x.
        // The piece has to hang at least 0.3 below it.
        EXPECT_LT(middle.y, glm::mix(start.y, end.y, (middle.x - start.x) / far.x) - 0.3f)
            << "it does not sag";

        // Noted before any frame has been played, so the comparison below shows whether the
        // starting curve was already the one the rope settles in.
        std::vector<Vec3> laid;
        for (const NVRope::Piece& piece : line.pieces) {
            laid.push_back(piece.tr->position());
        }
        play(2.0f);
        // A rope out of view does not swing, so the stillness checked below means something only
        // while this one is visible.
        EXPECT_TRUE(line.Skin()->isVisible());
        for (std::size_t i = 0; i < laid.size(); ++i) {
            EXPECT_THAT(line.pieces[i].tr->position(), IsNear(laid[i], 0.005f)) << "piece " << i;
        }
    }
}

TEST_F(RopesTest, ARopeAtRestSwingsFromWhatItHangsFromOnceThatMoves) {
    playLevel(
        "  - {include: /Quillon/Mechanics/rope, position: [4, 9], set: {top.Body: {kind: "
        "Kinematic}}}");
    const NVRope& line = find<NVRope>();
    // Beside the rope and not on it, so that he does not grab it and wake it.
    placeHero({1, 0.2f});
    play(1.0f);
    ASSERT_TRUE(line.isResting());
    Body& top = *find<KXRopeComponent>().startConnection.obj->rb;
    // Carries the top 2 to the right in 25 small moves over a second, so the rope is dragged along
    // and not torn away.
    for (int step = 0; step < 25; ++step) {
        top.moveTo(top.position() + Vec2(0.08f, 0));
        play(0.04f);
    }
    EXPECT_FALSE(line.isResting());
    const Body& tip = *line.pieces.back().rb;
    // The tip lags behind the top at first and has to swing past it, which a rope still frozen at
    // rest could not do.
    EXPECT_TRUE(runUntil([&] { return tip.position().x > top.position().x; }))
        << "its end stays behind, at " << tip.position().x;
}

TEST_F(RopesTest, AClotheslineWhosePegHasMovedIsNotHeldInItsOldCurveWhenLetGo) {
    playLevel(
        "  - {include: /Quillon/Mechanics/clothesline, position: [1, 5], "
        "set: {far.Body: {kind: Kinematic}}}");
    const NVRope& line = find<NVRope>();
    std::vector<Vec2> laid;
    for (const NVRope::Piece& piece : line.pieces) {
        laid.push_back(piece.rb->position());
    }
    placeHero({2.5f, 3.6f});
    play(0.5f);
    ASSERT_TRUE(hero().climbing());
    // Moved while he holds on, and then let go of.
    Body& far = *find<KXRopeComponent>().endConnection.obj->rb;
    // Shifts the far peg by -0.5 and 1 in all while he keeps the rope awake.
    for (int step = 0; step < 25; ++step) {
        far.moveTo(far.position() + Vec2(-0.02f, 0.04f));
        play(0.04f);
    }
    hero().cancelClimb();
    play(3);
    ASSERT_EQ(line.climberCount, 0);
    EXPECT_THAT(line.getEndRealPos(), IsNear(far.position(), 0.05f)) << "it lets go of its peg";
    float furthest = 0.0f;
    // Looks at the half on the side of the peg that stayed. The other half would have moved with
    // its own peg in any case.
    for (std::size_t i = 0; i < laid.size() / 2; ++i) {
        furthest = std::max(furthest, glm::distance(line.pieces[i].rb->position(), laid[i]));
    }
    EXPECT_GT(furthest, 0.2f) << "it is held where it hung between the old places of its pegs";
}

TEST_F(RopesTest, ARopeSwingsOnlyWhileItIsSeen) {
    playLevel("  - {include: /Quillon/Mechanics/vine, position: [60, 9]}");
    Body& tip = *find<NVRope>().pieces.back().rb;
    const Vec2 rest = tip.position();
    // The hero is far away, so this push must not move the tip at all for a second. It is not
    // repeated below, so the rope has to keep it until he comes near.
    tip.setVelocity({30, 0});
    play(1);
    EXPECT_EQ(tip.position(), rest);
    placeHero({56, 0});
    EXPECT_TRUE(runUntil([&] { return tip.position().x > rest.x + 0.5f; }));
}

TEST_F(RopesTest, AWinchHaulsItsClimberUpAndRunsOutAgain) {
    playLevel("  - {include: /Quillon/Mechanics/winch, position: [4, 12]}");
    const Ref<Probe> left = listenTo(&find<KXRopeComponent>(), {0});
    runFrames();
    EXPECT_EQ(left->heard(), "0:11.999");
    placeHero({4, 2});
    play(3.5f);
    EXPECT_TRUE(hero().climbing());
    EXPECT_NEAR(heroPosition().y, 8, 0.6f);
    // Two full turns backwards. The body's rotation is not wrapped at 360, so the turns can be
    // counted.
    EXPECT_NEAR(find<KXRopeComponent>().transform().find("wheel")->component<Body>()->rotation(),
                -720, 10);

    // Takes him away and off the rope, which then has to run out by itself until its end is back
    // at 2.
    placeHero({20, 0});
    hero().cancelClimb();
    play(5);
    EXPECT_NEAR(find<NVRope>().getEndRealPos().y, 2, 0.6f);
}

TEST_F(RopesTest, AWinchKeepsToItsRopeWhateverItIsAsked) {
    // Pairs of maxPiece and limitForce. With a positive force the winch ends at 3.999 and the
    // first piece is no longer simulated, even when maxPiece is 50, far more than the rope has.
    // With a negative force it stays at 0 and the piece stays simulated.
    for (const auto& [maxPiece, limitForce] : {std::pair(0, 99.0f), {50, 5.0f}, {0, -3.0f}}) {
        const Ref<NVRope> line =
            rope("mode: HasPhysicsNoSleep, startingPoints: [[0, 0], [0, -1.5]]");
        const auto winch =
            NVRopeEngine::construct(nullptr, *line, nullptr, maxPiece, 2.5f, limitForce, nullptr);
        run(2);
        EXPECT_FLOAT_EQ(winch->getPosition(), limitForce > 0 ? 3.999f : 0);
        EXPECT_EQ(line->pieces[0].rb->simulated(), limitForce < 0);
    }
}

TEST_F(RopesTest, ATrapReelsTheHeroInAndEatsHim) {
    playLevel("  - {include: /Quillon/Mechanics/rope_trap, position: [4, 8]}");
    auto& trap = find<KXTrapRopeBody>();
    // Held separately so that the same object can be asked whether it is still active once the
    // trap has eaten it.
    const Ref<KXCharacter2> victim = hero();
    EXPECT_EQ(trap.winch->rope->pieceCount(), 13);
    placeHero({4, 2});
    play(1);
    EXPECT_EQ(trap.animController->idleAnimIndex, KXTrapRopeBody::pullGroup);
    // Measured only once the pull is under way, so the difference below is the steady hauling
    // speed of about 1.3 per second.
    const float before = heroPosition().y;
    play(1);
    EXPECT_NEAR(heroPosition().y - before, 1.3f, 0.1f);

    ASSERT_TRUE(runUntil([&] { return trap.cathed; }));
    EXPECT_EQ(trap.animController->idleAnimIndex, KXTrapRopeBody::eatGroup);
    play(0.45f);
    EXPECT_FALSE(victim->object().isActive());
}

TEST_F(RopesTest, ACurvedRopeFollowsWhatItIsTiedTo) {
    playLevel(
        "  - {include: /Quillon/Mechanics/garland, position: [-3, 4], set: {NVRopeBezier: "
        "{springFrequency: -1}}}");
    const NVRope& line = find<NVRope>();
    EXPECT_THAT(line.pieces[5].tr->position(), IsNear(Vec2(0, 2.875f), 1e-3f));
    // Moves the far end and allows a single frame: piece 5 must already have gone 1 to the right
    // at an unchanged height.
    find<KXRopeComponent>().endConnection.rb()->setPosition({5, 4});
    runFrames();
    EXPECT_THAT(line.pieces[5].tr->position(), IsNear(Vec2(1, 2.875f), 1e-3f));
}

TEST_F(RopesTest, AStiffRopeStraightensItself) {
    playLevel(R"(
  - position: [3, 1]
    layer: ropes
    components: [NVRope: {ropeResourceID: 1, startingPoints: [[0, 0], [0, 2]]}, KXRopeIK: {rope: self}])");
    const NVRope& stalk = find<NVRope>();
    // Fixes the foot, so that it is the tip that returns and not the stalk that drifts. The points
    // end at y = 3, but the last piece goes past them, which is why the end belongs at 3.5.
    stalk.pieces.front().rb->setKinematic(true);
    stalk.pieces.back().rb->setPosition({4, 2.5f});
    play(8);
    EXPECT_THAT(stalk.getEndRealPos(), IsNear(Vec2(3, 3.5f), 0.05f));
}

TEST_F(RopesTest, ARiverCarriesBodiesAtItsSpeedAndForgetsThemAfterwards) {
    playLevel(R"(
  - include: /Quillon/Mechanics/river
    position: [-4, 3]
    set: {bed.NVRiver: {startingPoints: [[0, 0], [9, 0]], flowSpeed: -2}}
  - components: [NVRiver: {ropeResourceID: 3, mode: NoColliders, startingPoints: [[0, 0], [1, 0]]}])");
    auto& river = find<NVRiver>();
    const auto crate =
        spawn<Body>("{position: [-3, 3.7], components: [Body: {mass: 3}, BoxCollider]}");
    play(2);
    // A flow speed of -2 carries the crate to the right at 2, along the direction of the points,
    // despite its mass of 3.
    EXPECT_NEAR(crate->velocity().x, 2, 0.05f);
    EXPECT_EQ(river.collisions.size(), 1u);

    // A river at a standstill must not put a value that is not finite into the physics, which
    // would show in the log.
    river.flowSpeed = 0;
    play(0.2f);
    EXPECT_FALSE(logged("not finite"));
    // Lifts the crate out of the river, whose list has to drop it without the crate being
    // destroyed.
    crate->setPosition({20, 1});
    play(0.3f);
    EXPECT_TRUE(river.collisions.empty());
}

TEST_F(RopesTest, TheHeroSlidesDownARiver) {
    playLevel("  - {include: /Quillon/Mechanics/river, position: [2, 3]}");
    placeHero({3, 3.5f});
    // No key is pressed, so the river alone has to take him from 3 past 14.
    EXPECT_TRUE(runUntil([] { return heroPosition().x > 14; }, 2));
}

TEST_F(RopesTest, TheLineDrawerReusesItsMeshesInTheNextFrame) {
    const Ref<engine::Material> material = engine::createAsset<engine::Material>();
    // Draws 33 lines over three frames. With the meshes taken up again in the next frame, the
    // count stays at the 11 that one frame needs.
    for (int frame = 0; frame < 3; ++frame) {
        for (int line = 0; line < 11; ++line) {
            NVLineDrawer::drawRope({}, {1, line, 0}, *material, Color::white(), {1, 1});
        }
        runFrames();
    }
    EXPECT_EQ(NVLineDrawer::meshCount(), 11);
}

TEST_F(RopesTest, ARopeIsTiedAtRunTimeAndHiddenInAPuffFromItsStrip) {
    // The particles start without speed and so stay where they were born, which lets their
    // position tell where they were emitted. The effect does not play by itself, so the 20
    // particles come from the Hide below.
    writeContent("puff.yaml",
                 "components: [ParticleSystem: {playOnEnable: false, startSpeed: 0, bursts: "
                 "[count: 20]}, NVFEParticleSystem]");
    playLevel(R"(
  - position: [3, 6]
    components: [KXRopeComponentPlus: {rope: line, effects: {deactivateEffect: /puff}}]
    children:
      - {id: line, layer: ropes, components: [NVRope: {ropeResourceID: 0, startingPoints: [[0, 0], [0, -1.5]]}]}
      - {id: hook, position: [1, 0], components: [Body: {kind: Kinematic}]})");
    auto& node = find<KXRopeComponentPlus>();
    const Ref<Body> hook = node.transform().find("hook")->component<Body>();
    // Noted before the hook is tied on, since tying must not let the start of the rope drop.
    const float height = node.rope->getStartRealPos().y;
    send(&node, KXRopeComponent::In::ConnectStart, hook);
    play(1);
    EXPECT_NEAR(node.rope->getStartRealPos().y, height, 0.02f);

    send(&node, KXRopeComponentPlus::PlusIn::Hide);
    play(0.1f);
    EXPECT_FALSE(node.rope->object().isActive());
    const Ref<engine::ParticleSystem> puff =
        map().transform().find("puff")->component<engine::ParticleSystem>();
    ASSERT_EQ(puff->particleCount(), 20);
    // The rope is 1.5 long and hangs down from this height, so a particle born on its strip lies
    // within 1.1 of a point 1 below the start.
    EXPECT_THAT(puff->particles().front().position, IsNear(Vec2(3, height - 1), 1.1f));
    play(3);
    // Once the puff is over, it must have let go of the strip it was emitted from.
    EXPECT_FALSE(puff->emitterSurface);
}

TEST_F(RopesTest, ARopeThatStartsHiddenHangsFromItsPegOnceShown) {
    playLevel(R"(
  - position: [3, 6]
    components: [KXRopeComponentPlus: {rope: line, startConnection: {obj: peg}, effects: {}}]
    children:
      - {id: peg, include: /Quillon/Mechanics/ropes/peg}
      - id: line
        active: false
        layer: ropes
        components: [NVRope: {ropeResourceID: 0, startingPoints: [[0, 0], [2, 0]]}])");
    auto& node = find<KXRopeComponentPlus>();
    play(0.2f);
    send(&node, KXRopeComponentPlus::PlusIn::Show);
    // The rope is laid out level at y = 6, so its end gets below 4 only by falling and swinging.
    // The start must meanwhile stay at the peg, which shows that the tie was made although the
    // rope was inactive at first.
    EXPECT_TRUE(runUntil([&] { return node.rope->getEndRealPos().y < 4; }, 3));
    EXPECT_THAT(node.rope->getStartRealPos(), IsNear(Vec2(3, 6), 0.05f));
}

TEST_F(RopesTest, TheNodeTintsFreezesAndSwitchesTheTipsOfItsRope) {
    using In = KXRopeComponent::In;
    playLevel("  - {include: /Quillon/Mechanics/clothesline, position: [1, 5]}");
    auto& node = find<KXRopeComponent>();
    const NVRope& line = *node.rope;
    EXPECT_THAT(line.StartTip()->position(), IsNear(Vec2(line.getStartRealPos()), 0.05f));

    send(&node, In::SwitchTip, 2.5f);
    send(&node, In::SwitchTip, 4);
    EXPECT_TRUE(line.StartTip()->object().isActive());
    EXPECT_FALSE(line.EndTip()->object().isActive());

    send(&node, In::SetColor, Color::black());
    // The colour has to reach all vertices of the strip, not just those of the first piece.
    EXPECT_THAT(line.Skin()->mesh->colors, testing::Each(Color::black()));
    send(&node, In::PhysicsOff);
    EXPECT_FALSE(line.pieces.back().rb->simulated());
}

}  // namespace
}  // namespace quillon
