/*
 * Walks the hero through the workshop level, where each bay shows some level nodes at work, and
 * checks what they do by object names, places and label texts. The methods for the groups of bays
 * share his position and run in the order the bays stand, as each walks on from the last. Waits go
 * through expectSoon, which also photographs the result. The other tests cover the loft, the touch
 * tutorials, a lost life and the level being closed outside test mode.
 */
#include <regex>

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/data/asset_sources.hpp"
#include "engine/input/inject.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/video/video.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/camera/camera_nodes.hpp"
#include "level_objects/tutorials/gesture_tutorial.hpp"
#include "logic/level/label.hpp"
#include "logic/values/value_lists.hpp"
#include "platform/social/achievements.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "playthroughs/playthrough.hpp"
#include "terrain/background/move_forever.hpp"

namespace quillon::playthroughs {
namespace {

using engine::audio::postCount;

class Workshop : public Playthrough {
protected:
    // Test mode has to be on before the launch, or the level is refused, as the last test here
    // shows.
    void enter() {
        options.testMode = true;
        launchLevel("workshop");
    }

    /// Stops on the plate of that bay.
    void visit(const std::string& bay) {
        walkTo(placeOf(bay).x - 0.3f);
        wait(0.4f);
        photograph(bay);
    }

    // `what` names both the wait and the photograph, which is taken only once the thing has been
    // seen. Four seconds is the limit.
    void expectSoon(std::string_view what, Condition seen) {
        waitUntil(what, seen, 4.0f);
        photograph(std::string(what));
    }

    static bool isShown(std::string_view objectName) {
        return engine::findObject(objectName) != nullptr;
    }

    void expectEffect(std::string_view name) {
        expectSoon(name, [&] { return isShown(name); });
    }

    // Reads the number after the first line break, so "Score\n2" gives 2. Without a break, find
    // returns npos, and adding 1 wraps it to 0, so the whole text is read. An empty label counts
    // as 0.
    static float readout(std::string_view name) {
        const std::string& text =
            engine::findObject(name)->component<NVMapLabel>()->runtimeText()->text;
        return text.empty() ? 0.0f : std::stof(text.substr(text.find('\n') + 1));
    }

    bool leavesFall() const {
        return level()
            .componentInChildren<KXFollowCamera>()
            ->componentRes.as<engine::ParticleSystem>()
            ->isPlaying();
    }

    void seeWiring() {
        visit("numbers");
        // The roll is random, so it is held to its range, and the doubled value to whatever was
        // rolled.
        EXPECT_THAT(readout("rolled"), ::testing::AllOf(::testing::Ge(1), ::testing::Le(6)));
        EXPECT_EQ(readout("doubled"), 2 * readout("rolled"));

        visit("routing");
        expectEffect("confetti");
        EXPECT_EQ(postCount("Bell_Ring"), 4);

        visit("vectors");
        // The target is read from the label, so the movers are held to the value the level itself
        // shows. The stone gets no wait of its own: it has to be there by the time the firefly is.
        const float goal = readout("x_shown");
        EXPECT_GT(goal, feet().x + 3);
        expectSoon("the firefly", [&] { return std::abs(placeOf("follower").x - goal) < 0.01f; });
        EXPECT_NEAR(placeOf("hopping_stone").x, goal, 0.01f);
    }

    /// In the sky bay the clouds turn with the camera, and drift on within what their root allows.
    void seeTheSky() {
        visit("sky");
        const engine::Transform& background = *level().backgroundRoot();
        EXPECT_EQ(std::ranges::count(background.children(), "rounded background anchor",
                                     &engine::Transform::name),
                  1);
        const auto clouds =
            background.find("rounded background anchor")->componentsInChildren<SBMoveForever>();
        ASSERT_FALSE(clouds.empty());
        std::vector<float> drifted;
        for (const Ref<SBMoveForever>& cloud : clouds) {
            // Local places are compared, so that a turn or shift of the root above the clouds is
            // not taken for drift.
            drifted.push_back(cloud->transform().localPosition().x);
        }
        wait(1.0f);
        photograph("the drift");
        for (std::size_t index = 0; index < clouds.size(); ++index) {
            const SBMoveForever& cloud = *clouds[index];
            const float x = cloud.transform().localPosition().x;
            EXPECT_NE(x, drifted[index]);
            // A cloud may pass each limit by its own width: with limits of -10 and 10 and a width
            // of 3, x may run from -13 to 13.
            EXPECT_GE(x, cloud.xlimits.x - cloud.width);
            EXPECT_LE(x, cloud.xlimits.y + cloud.width);
        }
    }

    void seeMachines() {
        visit("bodies");
        expectSoon("the swing", [&] { return placeOf("pendulum").x > placeOf("pulley").x + 1; });

        seeTheSky();

        visit("movers");
        // Places are measured from the bay's own plate, so moving the whole bay does not upset the
        // numbers.
        expectSoon("the swap",
                   [&] { return placeOf("swapped crate").x > placeOf("movers").x + 6.9f; });
        expectSoon("the skater", [&] { return placeOf("skater").x > placeOf("movers").x + 7; });

        visit("damage");
        // The flail's score has to stand at 2 before he strikes, so that a higher one can be put
        // down to his blow.
        expectSoon("the flail", [&] { return readout("score") == 2; });
        walkTo(placeOf("dummy").x - 1.5f);
        tap(Move::Attack);
        expectSoon("the blow", [&] { return readout("score") > 2; });

        visit("items");
        EXPECT_EQ(engine::findObject("shrinking_stump")->transform().localScale().x, 0);
        expectSoon("the slide", [&] { return placeOf("pendant").x < placeOf("items").x + 5.1f; });
    }

    void seeEffects() {
        visit("effects");
        // The effects are looked for one after another, so each has to be there at some moment
        // after the one before it was seen.
        for (const char* name : {"rocket", "sprout", "ram"}) {
            expectEffect(name);
        }
        expectSoon("the ram's rise", [&] { return placeOf("ram_head").y > 0.5f; });
        expectEffect("fern_in_the_face");
        wait(0.3f);
        photograph("fern");
        expectEffect("frost");

        visit("emitters");
        expectEffect("spores");
        expectEffect("embers");

        visit("ground");
        // Checked first, because the wait for it to vanish would also be met by a halo that was
        // never there.
        EXPECT_TRUE(isShown("halo"));
        expectSoon("the landing", [&] { return !isShown("halo"); });
        walkTo(placeOf("ground").x + 7.2f);
        tap(Move::Jump);
        expectEffect("confetti");
        // Brings him down on the spot, so that the walk to the next bay starts from the ground.
        landAt(feet().x);

        visit("cameras");
        // The camera's material and the falling leaves are both on here, and seeHeroNodes expects
        // them off once he has run on to the stable.
        EXPECT_TRUE(KXCamera::Shared()->cam()->postMaterial);
        EXPECT_TRUE(leavesFall());
        expectSoon("the second view", [&] {
            return std::abs(placeOf("second_view").y - (placeOf("perch").y - 5)) < 0.05f;
        });
    }

    void seeHeroNodes() {
        runTo(placeOf("stable").x + 2);
        lean(0);
        EXPECT_FALSE(KXCamera::Shared()->cam()->postMaterial);
        EXPECT_FALSE(leavesFall());
        wait(0.5f);
        tap(Move::Jump);
        expectEffect("leaves");
        tap(Move::Attack);
        expectEffect("gust");
        runTo(placeOf("stable").x + 9);

        visit("usable");
        // Shows that the crate is not there beforehand, so that its coming is the work of the
        // attack.
        EXPECT_FALSE(isShown("placed_crate"));
        tap(Move::Attack);
        expectSoon("the crate", [&] { return isShown("placed_crate"); });
        wait(1.0f);
        EXPECT_NEAR(placeOf("placed_crate").x, feet().x + 2, 0.5f);
        // The crate now stands about 2 in front of him, so he has to jump over it to go on.
        jumpTo(feet().x + 5);

        visit("gestures");
        expectEffect("confetti");
    }
};

TEST_F(Workshop, EveryExhibitActsAndNothingIsRecorded) {
    enter();
    seeWiring();
    seeMachines();
    seeEffects();
    seeHeroNodes();

    visit("leftovers");
    tap(Move::LeverRight);
    EXPECT_TRUE(engine::video::isPlaying());
    waitUntil(
        "the film to end", [] { return !engine::video::isPlaying(); }, 30.0f);
    tap(Move::LeverLeft);
    expectSoon("the entrance", [this] { return feet().x < 2; });

    // The crate on the trampoline lands on whoever stands under it, so he goes by as it rises.
    walkTo(placeOf("bouncer").x - 3);
    float height = placeOf("bouncer").y;
    waitUntil("the bouncer's rise", [&] {
        // Stores the new height and hands back the last one, which tells rise from fall: from 2.4
        // to 2.6 passes, from 2.9 to 2.7 does not, though both end above 2.5.
        const float before = std::exchange(height, placeOf("bouncer").y);
        return height > before && height > 2.5f;
    });
    lean(1);
    waitUntil(
        "the chase", [this] { return feet().x > 295.5f; }, 60.0f);
    runToExit(0);
    waitUntil("the map", [] { return !KXLevelContext::Shared()->CurrentMap(); });
    // Leaves time for anything that would be recorded after the level has closed, so that the
    // empty list below means something.
    wait(3.0f);
    EXPECT_THAT(KXLevelContext::Shared()->progressData->getAllObjects(), ::testing::IsEmpty());
}

TEST_F(Workshop, TheLiftLeadsToTheLoftAndItsPens) {
    enter();
    use<GamepadHands>();  // In test mode the arrow keys fly him, which spoils his jumps.
    walkTo(-4.2f);
    wait(0.5f);
    hold(Move::LeverRight, true);
    waitUntil("the loft", [this] { return feet().y > 13.9f; });
    hold(Move::LeverRight, false);

    const auto crate =
        level().componentInChildren<NVColorSlots>()->component<NVAnimationController>();
    walkTo(26.7f);
    EXPECT_GT(crate->Color().b, crate->Color().r);
    photograph("dye");

    // He hops from pen to pen, and his wounds are mended as he goes.
    lean(1);
    waitUntil(
        "the end of the loft",
        [this] {
            hero().character().health.setCurrent(3.0f);
            // Jump is let go in the air and pressed anew on landing, so each touch of the ground
            // starts another hop.
            hold(Move::Jump, hero().onGround());
            return feet().x > 109;
        },
        40.0f);
}

TEST_F(Workshop, TheTouchTutorialsFollowOneAnotherAsTheirGesturesAreMade) {
    const std::string tuning = "Shared/GameValues.yaml";
    // The changed control type has to be in place before the level is entered, so this comes ahead
    // of enter().
    writeContent(tuning,
                 std::regex_replace(*engine::readContentFile(tuning),
                                    std::regex("controlType: Joypad"), "controlType: Mushroom"));
    enter();
    const Vec2 plate = placeOf("gestures");
    hero().tr().setPosition2D(plate);

    // Draws a stroke given in level units from the plate, in six steps. Each point is turned into
    // screen coordinates when it is sent, so the stroke follows the camera if that moves. For a
    // way of (1.5, 2.2), step 3 lies (0.75, 1.1) from the start. The finger then rests for
    // `holdSeconds` before it lifts.
    const auto stroke = [&](Vec2 from, Vec2 way, float holdSeconds) {
        const auto onScreen = [&](float progress) {
            return Vec2(KXCamera::Shared()->cam()->worldToScreen(
                engine::toVec3(plate + from + way * progress)));
        };
        engine::input::inject::touchDown(1, onScreen(0));
        for (int step = 1; step <= 6; ++step) {
            wait(0.01f);
            engine::input::inject::touchMove(1, onScreen(static_cast<float>(step) / 6));
        }
        wait(holdSeconds);
        engine::input::inject::touchUp(1);
    };
    const struct {
        Vec2 from;
        Vec2 way;
        float holdSeconds;
    } gestures[] = {{{}, {0, 2.5f}, 0.01f}, {{}, {1.5f, 2.2f}, 1.0f}, {{3, 4}, {0, -2.5f}, 0.01f}};

    const auto lessons = level().componentsInChildren<KXMapTutorial>();
    for (std::size_t index = 0; index < std::size(gestures); ++index) {
        wait(4.0f);
        photograph("hand");
        // The gestures have to stand in the order in which the level lists its lessons. This also
        // shows that a lesson waits for its own gesture and was not ended by the one before.
        ASSERT_EQ(lessons.at(index)->state(), KXMapTutorial::State::WaitingForInput);
        stroke(gestures[index].from, gestures[index].way, gestures[index].holdSeconds);
        expectSoon("the lesson's end",
                   [&] { return lessons[index]->state() == KXMapTutorial::State::Done; });
    }
}

TEST_F(Workshop, ALostLifeStartsItAgain) {
    enter();
    const Ref<KXMap> first = level();
    level().killCharacterFromMenu();
    // The Ref empties when the old level is gone. inLevel() alone could still be true of the level
    // he is about to lose.
    waitUntil("the new start", [&] { return !first && inLevel(); });
    EXPECT_EQ(std::ranges::count(level().transform().children(), "rb", &engine::Transform::name), 1)
        << "what is made at its creation is not there twice";
    walkTo(3.0f);
    EXPECT_EQ(KXLevelContext::Shared()->characterProgress()->getAchievementProgress(
                  achievementIds::death),
              1.0f);
}

TEST_F(Workshop, IsShutOutsideTestMode) {
    // The error is announced before the launch that raises it. Test mode is left unset, and the
    // level is asked for through the options, since no level is expected to start.
    expectError("there is no level workshop");
    options.level = "workshop";
    launch();
    wait(1.0f);
    EXPECT_FALSE(KXLevelContext::Shared()->CurrentMap());
}

}  // namespace
}  // namespace quillon::playthroughs
