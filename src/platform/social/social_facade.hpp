#pragma once

#include "platform/social/social_platform.hpp"

namespace quillon {

struct LevelPath;

/// The game's one way to the games service. What is posted waits for sign-in, and is dropped when
/// that fails. While a screen of the service is open, the game gets no input.
class KXSocial : public engine::Component {
public:
    /// Work whose success is remembered, and which is started again after a failure.
    class Operation {
    public:
        enum class State { Waiting, Dead, Ready };

        /// `readyCheck`, if given, is asked before an earlier success is trusted.
        Operation(Callback<> execute, Callback<bool()> readyCheck)
            : execute_(std::move(execute)), readyCheck_(std::move(readyCheck)) {}

        void executeIfDead();
        void result(Callback<void(bool)> onFinish);
        void finish(bool success);
        bool ready() const { return state_ == State::Ready; }

    private:
        std::vector<Callback<void(bool)>> onFinish_;
        Callback<> execute_;
        State state_ = State::Dead;
        Callback<bool()> readyCheck_;
    };

    /// The game's controls, as a screen of the service holds them.
    class ScreenInput {
    public:
        /// Above that of every screen of the game. A screen of the service that reads controls
        /// of its own reads them at this one.
        static constexpr int priority = 30;

        virtual ~ScreenInput() = default;

        /// While it is open, the game hears none of its controls.
        virtual void setScreenOpen(bool open) = 0;
        /// The player asks to leave the screen.
        virtual bool backPressed() const = 0;
    };

    /// Starts to sign in when first used.
    static Ref<KXSocial> Shared();
    /// Makes the facade's controls. The game sets it as each runtime starts.
    static Callback<std::shared_ptr<ScreenInput>()>& screenInputMaker();

    Ref<Norvak::SocialPlatforms::ISocialPlatform> social() const { return social_; }
    void ensureAuthenticate();

    void postScore(const LevelPath& path, std::int64_t score);
    /// 1 is complete. The callback only ever hears of a failed sign-in.
    void postAchievement(const std::string& name, float progress, Callback<void(bool)> result = {});
    /// Answers an empty token when sign-in fails.
    void RequestUserToken(Callback<void(const std::string&)> result);
    void clearAchievements();

    /// None shows all leaderboards.
    void showLeaderboard(const std::optional<LevelPath>& path);
    void showMenu();

    static std::string LeaderboardID(const LevelPath& path);
    static std::string addPrefixToAchievement(std::string name) { return name; }
    static std::string addPrefixToLeaderboard(std::string name) { return name; }
    static void _testPrint(const std::string& message);

private:
    void eachFrame() override;

    void init();
    void signIn();
    void screenChanged(bool open);

    std::optional<Operation> authOperation_;
    Ref<Norvak::SocialPlatforms::ISocialPlatform> social_;
    std::shared_ptr<ScreenInput> screenInput_;
    bool screenOpen_ = false;
};

}  // namespace quillon
