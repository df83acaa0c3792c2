#pragma once

#include "characters/player/player.hpp"
#include "platform/storage/level_path.hpp"
#include "playthroughs/hands.hpp"
#include "support/engine_test.hpp"

namespace quillon {
class KXLevelSelectMenuUI;
class KXMap;
class KXMenuManager;
}  // namespace quillon

namespace quillon::playthroughs {

/// Plays the real game as a person would: it looks at where things are, and acts only through its
/// hands. A step that does not come off in time throws, saying where the hero stood.
///
/// Set QUILLON_FILM to a folder to get a picture every 1.5 seconds, and one of each failure.
class Playthrough : public ContentTest {
public:
    using Condition = engine::FunctionRef<bool()>;
    static constexpr float patience = 12.0f;

    // Starting.
    /// As `quillon` alone does, with the saves that are there.
    void launch();
    /// As `quillon --level` does; returns once the hero can be steered.
    void launchLevel(const std::string& level);
    // Reloading at the last checkpoint. Each returns on the first frame of play after it, as the
    // curtain starts to lift.
    /// As the pause menu's give-up does.
    void loseALife();
    /// Quits, launches again, and leaves the title into the level that was left.
    void quitAndResume();
    template <class Kind>
    void use() {
        hands_ = std::make_unique<Kind>();
    }

    // Looking.
    KXMenuManager& menus() const;
    KXMap& level() const;
    KXCharacter2& hero() const;
    Vec2 feet() const { return hero().worldBottomPos(); }
    /// A level is shown, and the curtain is open.
    bool inLevel() const;
    /// The position of the first active object of that name.
    Vec2 placeOf(std::string_view objectName) const;

    // Single inputs.
    void lean(int x, int y = 0) { hands_->lean({x, y}); }
    void tap(Move move);
    void hold(Move move, bool held) { hands_->hold(move, held); }
    void wait(float seconds);
    /// Runs frames until `done`, which may itself steer.
    void waitUntil(std::string_view what, Condition done, float seconds = patience);

    // Getting about. They fail if the hero dies, and leave the stick as it was last needed.
    /// Leans toward `x` until he has passed it.
    void runTo(float x);
    /// The same, ending at rest on the ground.
    void walkTo(float x);
    /// Jumps from where he is, steers to `x` and waits for the landing.
    void jumpTo(float x);
    /// The same, but rises straight up until his feet are above `y`.
    void jumpUpTo(float x, float y);
    /// Steers to `x` through the air until he stands or hangs on a rope.
    void landAt(float x);
    /// One frame's steering, for conditions of your own.
    void steerToward(float x);
    /// Leans that way until the level is completed.
    void runToExit(int direction = 1);

    // Menus, with any hands.
    bool onTitle() const;
    /// The map, once it takes input and shows a level's panel; otherwise none.
    Ref<KXLevelSelectMenuUI> worldMap() const;
    /// Touches a button, or moves the selection to it and confirms.
    void choose(engine::ui::Selectable& button);
    void choose(std::string_view buttonName);
    /// Waits for a dialog, and picks that option.
    void answer(int option);
    /// As `waitUntil`, but sits through videos, dismisses item presentations, and gives dialogs
    /// their last option, which is the no.
    void getThrough(std::string_view what, Condition done);
    /// From the launch to the map, or into the level that was left at a checkpoint.
    void passTitle();
    /// From the launch to the confirmation that leaves the title.
    void leaveTitle();
    /// From the map into the level at whose stone the hero stands.
    void playSelectedLevel();
    /// From a completed level to whatever follows: the map, another level or the title.
    void leaveResults();
    void pause();
    void resume();

    /// To QUILLON_FILM, when that is set.
    void photograph(const std::string& label);

protected:
    Playthrough();

    /// Every frame of the driver goes through here, so that a benchmark can time it.
    virtual void runGameFrame() { runFrames(); }

private:
    void frame();
    void survive(std::string_view what, Condition done);
    /// Until a level other than `before` shows, with its curtain lifting.
    void awaitTheCurtainLifting(const Ref<KXMap>& before);
    void takeOff();
    void confirmAt(engine::ui::Selectable& button, Vec2 pixel);
    void moveSelectionTo(engine::ui::Selectable& button);

    std::unique_ptr<Hands> hands_;
    int pictures_ = 0;
    float nextPictureTime_ = 0.0f;
};

}  // namespace quillon::playthroughs
