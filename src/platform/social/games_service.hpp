#pragma once

#include <atomic>
#include <map>
#include <memory>

#include "foundation/core.hpp"

namespace quillon::Norvak::SocialPlatforms {

/// A service for sign-in, achievements and leaderboards, in its own ids.
class GamesService {
public:
    /// Told whether the call succeeded. May be empty.
    using Listener = Callback<void(bool)>;

    virtual ~GamesService() = default;

    virtual void authenticate(Listener listener) = 0;
    virtual bool isAuthenticated() = 0;
    virtual std::string getId() = 0;
    virtual std::string getServerAuthCode() = 0;
    virtual void displayLoginDialogIfNecessary(bool forceVisual, Listener listener) = 0;

    virtual void reportProgress(const std::string& achievementId, double percent) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId) = 0;

    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
    virtual void showLeaderboardUI(const std::string& leaderboardId, int timeScope) = 0;
    virtual void hideUI() = 0;

    /// A screen of the service has opened, or closed.
    Event<bool> uiOpenChanged;
};

/// Keeps the best scores and the furthest progress in a file of the data folder, and a damaged one
/// aside as `.games_service.json.damaged` (see `engine::files::keepAside`). A file that cannot be
/// opened is not damaged: it is named, left as it is and not written over in this run, whose
/// changes hold in memory only; so is one that is another file of the game's (see
/// `engine::files::readDataFile`). Its screens are the game's: see `Screen`.
class LocalGamesService : public GamesService, public engine::Object {
public:
    enum class Page { achievements, leaderboards };

    /// Shows what the service holds, over whatever the game shows. The game provides it.
    class Screen {
    public:
        virtual ~Screen() = default;

        /// Also while it shows, to turn to another page. `leaderboard` is the id of the board to
        /// point out, or empty.
        virtual void show(LocalGamesService& service, Page page,
                          const std::string& leaderboard) = 0;
        /// It goes, and then calls `screenClosed`, as it must whenever it goes.
        virtual void hide() = 0;
    };

    static constexpr const char* fileName = "games_service.json";
    /// A file that holds more bytes than this is damaged, and is not read. The game's take a few
    /// KB: one entry for each achievement and leaderboard.
    static constexpr std::size_t fileCeiling = 1024 * 1024;
    /// The preference that says how sign-in goes: "yes" (by default), "no" or "silent".
    static constexpr const char* signInSetting = "games service sign-in";
    /// As the log and the failure notice name it.
    static constexpr const char* storeName = "the games service";

    LocalGamesService();

    /// Finds or makes the screen. The game sets it as each runtime starts; without one, or when it
    /// answers none, a screen closes as soon as it has opened.
    static Callback<Ref<Screen>()>& screenMaker();

    void authenticate(Listener listener) override;
    bool isAuthenticated() override { return authenticated_; }
    std::string getId() override;
    std::string getServerAuthCode() override { return getId(); }
    void displayLoginDialogIfNecessary(bool forceVisual, Listener listener) override;

    void reportProgress(const std::string& achievementId, double percent) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId) override;

    void showAchievementsUI() override { showScreen(Page::achievements, {}); }
    void showLeaderboardUI() override { showScreen(Page::leaderboards, {}); }
    void showLeaderboardUI(const std::string& leaderboardId, int) override {
        showScreen(Page::leaderboards, leaderboardId);
    }
    void hideUI() override;
    /// The screen has gone.
    void screenClosed();

    /// Percentages by achievement id. An achievement keeps the most that has been reported.
    std::map<std::string, double> achievements;
    /// By leaderboard id. The game's boards are times, so a board keeps its lowest score.
    std::map<std::string, std::int64_t> scores;

private:
    void showScreen(Page page, std::string leaderboard);
    void saveSoon();
    /// On the storage thread, owed while the system refuses it, and told to the handler of failed
    /// writes as a save of the stores is (see `Storage::queueOwedWrite`).
    void queueWrite(const std::filesystem::path& file, std::string text);
    /// Moves the damaged file aside, or, where it cannot, keeps from writing over it.
    void refuse(const std::filesystem::path& file);

    /// The file is there but could not be read, is another file of the game's, or could not be kept
    /// aside: no change is written.
    bool untouchable_ = false;
    /// A change has been withheld for that, and named.
    bool withheldNamed_ = false;
    /// Set on the storage thread where a write found the file become another's, and named it.
    std::shared_ptr<std::atomic<bool>> withheldAtWrite_ = std::make_shared<std::atomic<bool>>();
    bool authenticated_ = false;
    bool screenOpen_ = false;
    Ref<Screen> screen_;
    bool saveQueued_ = false;
};

}  // namespace quillon::Norvak::SocialPlatforms
