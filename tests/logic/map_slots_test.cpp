/*
 * Plays a level described by a single KXMapSlots and sends it commands by input number, then
 * checks what each does to the hero, the controls, the camera, the game's speed or the way the
 * level ends. Every test calls open() before its first command, since command() looks the
 * component up in the level being played. Some inputs read their payload, and some answer with a
 * value that the test goes on to use.
 */
#include "logic/level/map_slots.hpp"

#include "engine/physics/body.hpp"
#include "game/level/completion_info.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "support/game/wired_level_test.hpp"

namespace quillon {

namespace {

using engine::input::Key;

/// Inputs go by number here, as they do in a level's wires.
class MapSlotsTest : public testing_support::WiredLevelTest {
protected:
    void open() {
        playLevel("  - components: [KXMapSlots]");
        play(0.2f);
    }

    static Value command(int input, const Value& payload = {}) {
        return send(&find<KXMapSlots>(), input, payload);
    }

    static KXBaseControl& controls() { return *context().GrowthManager(); }
};

TEST_F(MapSlotsTest, SwitchesGoOffAndOn) {
    struct Switch {
        int off;
        int on;
        bool (*isOn)();
    };
    // Where both numbers are the same, the payload decides: 0.4 must switch off and 0.6 on. The
    // other rows get the same payloads, though there the number alone tells off from on. The
    // lambdas capture nothing, as only then do they convert to plain function pointers.
    const Switch switches[] = {
        {0, 1, [] { return hero().object().isActive(); }},
        {2, 3, [] { return controls().ingameEnabled(); }},
        {4, 5, [] { return controls().isControlEnabled(KXBaseControl::MushroomJump); }},
        {12, 11, [] { return hero().doubleJumpEnabled; }},
        {13, 13, [] { return controls().isControlEnabled(KXBaseControl::Attack); }},
        {14, 14, [] { return controls().ingameEnabled(); }},
    };
    open();
    for (const auto& [off, on, isOn] : switches) {
        command(off, 0.4f);
        EXPECT_FALSE(isOn()) << off;
        command(on, 0.6f);
        EXPECT_TRUE(isOn()) << on;
    }
}

TEST_F(MapSlotsTest, OnlyTheHerosBodyIsHurtOrBounced) {
    open();
    // The answer stands for the hero's own body below; the map's body, sent first, must leave his
    // health alone.
    const Value body = command(18);
    const int health = hero().health();
    command(10, map().rb);
    command(9, map().rb);
    EXPECT_EQ(hero().health(), health);

    command(10, body);
    play(0.1f);
    EXPECT_GT(heroPosition().y, 0.3f);
    command(9, body);
    EXPECT_EQ(hero().health(), health - 1);
    EXPECT_EQ(command(27).asFloat(), 0);
}

TEST_F(MapSlotsTest, AShiftTakesTheCameraAlongWithTheHero) {
    open();
    play(1);
    const Vec3 camera = KXCamera::Shared()->position();
    command(17, Vec3(30, 0, 0));
    runFrames();
    EXPECT_THAT(heroPosition(), IsNear(Vec2(30, 0), 0.1f));
    EXPECT_NEAR(KXCamera::Shared()->position().x, camera.x + 30, 0.3f);
}

TEST_F(MapSlotsTest, WalksTheHeroUntilItInterruptsOrFreezesHim) {
    open();
    // Input 2 takes the controls away for the walk, and 3 gives them back before the freeze, so
    // that only the freeze holds him against the D key.
    command(2);
    command(23, Vec3(50, 0, 0));
    play(1);
    EXPECT_GT(heroPosition().x, 3);

    command(19, 100);
    play(0.5f);
    const Vec2 stop = heroPosition();
    command(3);
    command(8, 1);
    hold(Key::D, 0.5f);
    EXPECT_THAT(heroPosition(), IsNear(stop, 0.1f));
}

TEST_F(MapSlotsTest, SlowsTheGameUntilTheLevelIsReopened) {
    open();
    const float usual = KXGameValues::Shared()->gamePlayTimeScale;
    command(7, 0.5f);
    EXPECT_FLOAT_EQ(engine::time::scale(), usual / 2);
    command(6);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_FLOAT_EQ(engine::time::scale(), usual);
}

TEST_F(MapSlotsTest, FinishesTheLevelInTheWayThatItIsAsked) {
    using Finish = KXMap::FinishArgs;
    for (const auto& [input, expected] :
         {std::pair{15, Finish::Dance}, {22, Finish::DontTouchCharacter}, {26, Finish::Imediate}}) {
        open();
        // Stays empty if the event never fires, and an empty optional equals none of the expected
        // values.
        std::optional<Finish> how;
        map().completed.add([&how](const CompletitionInfo& info) { how = info.finishArgs; });
        command(input, 2);
        EXPECT_EQ(how, expected) << input;
    }
}

}  // namespace

}  // namespace quillon
