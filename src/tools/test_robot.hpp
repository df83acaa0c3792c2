#pragma once

#include "foundation/core.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXMap;

/// Plays the game unattended: from the title screen through a list of levels, and then quits.
/// It pulls the hero's body along a script, and keeps his health full meanwhile.
class KXTestRobot : public engine::Component {
public:
    enum class LevelAction { Attack, Move, DownSlam, Wait };

    /// Well over what the longest of the game's own routes takes.
    static constexpr float defaultTimeLimit = 120.0f;

    /// Authored as a record, or as [x, y, speed] for a move.
    struct LevelActionBlock {
        LevelAction action = LevelAction::Move;
        Vec3 pos;            ///< Where the centre of mass goes.
        float speed = 0.0f;  ///< Units a second; for a wait, seconds.

        void readFrom(const engine::Node& node, engine::Reader& reader);
        static void describe(engine::TypeBuilder<LevelActionBlock>& type);
    };

    /// One level to play.
    struct State {
        std::string name;
        LevelPath levelPath;
        std::vector<LevelActionBlock> actions;
        /// Unscaled seconds from asking for the level to its end screen, past which the route is
        /// taken never to get there, and the run ends with a failure.
        float timeLimit = defaultTimeLimit;

        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<State>& type);
    };

    enum class StateMode {
        MainMenu,
        InitialLevelSelectMenu,
        PlayLevel,
        BetweenLevelSelectMeu,
        GameOverScreen,
    };

    /// How far a level's script has come.
    class actionProgress {
    public:
        void reset(KXMap& map);
        /// One physics step. False once all blocks are done.
        bool updateProgress(const std::vector<LevelActionBlock>& blocks);
        /// True the first time, if the level is still there.
        bool finish();
        bool finishReported() const { return !map_; }
        /// How many of the level's blocks are done.
        std::size_t blocksDone() const { return nextAction_; }

    private:
        engine::Body& CharRb() const;
        void pullToward(const LevelActionBlock& block);
        void nextAction();

        std::size_t nextAction_ = 0;
        Vec2 currentPos_;
        Ref<KXMap> map_;
        float startTime_ = 0.0f;  ///< When the last block was completed, in any level.
    };

    std::vector<State> States;
    // Unscaled seconds to stay on each screen.
    float mainMenuTime = 0.0f;
    float initialLevelSelectMenuTime = 0.0f;
    float betweenLevelSelectMenuTime = 0.0f;
    float gameOverDuration = 0.0f;

    StateMode mode() const { return mode_; }
    static void log(std::string_view message);

    static void describe(engine::TypeBuilder<KXTestRobot>& type);

private:
    void whenStarted() override;
    void eachPhysicsStep() override;

    /// Starts the timer once the screen shows, and answers true once `duration` has passed.
    bool hasStayed(bool screenShows, float duration);
    void startTimer();
    void updateMainMenu();
    void updateLevelSelect(float duration);
    void updateLevelActions();
    void updateGameOver();
    void startLevelState();
    /// Whether all routes can be followed as written, having named each fault.
    bool canBeFollowed() const;
    /// Ends the run where the route under way has had its time and not reached its level's end.
    bool hasOverrun();
    void endFailing();

    std::size_t nextLevelState_ = 0;
    /// The route under way, and when its level was asked for.
    std::size_t route_ = 0;
    float routeStart_ = 0.0f;
    float startTime_ = 0.0f;
    bool started_ = false;
    bool failed_ = false;
    StateMode mode_ = StateMode::MainMenu;
    actionProgress actionProgress_;
};

}  // namespace quillon
