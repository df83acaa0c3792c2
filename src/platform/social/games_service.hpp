#pragma once

#include <map>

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

/// Keeps the latest scores and progress in a file of the data folder, and a damaged one aside as
/// `.games_service.json.damaged` (see `engine::files::keepAside`). A file that cannot be opened is
/// not damaged: it is named, left as it is and not written over in this run, whose changes hold in
/// memory only. It has no screens: they close as soon as they have opened.
class LocalGamesService : public GamesService, public engine::Object {
public:
    static constexpr const char* fileName = "games_service.json";
    /// A file that holds more bytes than this is damaged, and is not read. The game's take a few
    /// KB: one entry for each achievement and leaderboard.
    static constexpr std::size_t fileCeiling = 1024 * 1024;
    /// The preference that says how sign-in goes: "yes" (by default), "no" or "silent".
    static constexpr const char* signInSetting = "games service sign-in";

    LocalGamesService();

    void authenticate(Listener listener) override;
    bool isAuthenticated() override { return authenticated_; }
    std::string getId() override;
    std::string getServerAuthCode() override { return getId(); }
    void displayLoginDialogIfNecessary(bool forceVisual, Listener listener) override;

    void reportProgress(const std::string& achievementId, double percent) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId) override;

    void showAchievementsUI() override { showScreen(); }
    void showLeaderboardUI() override { showScreen(); }
    void showLeaderboardUI(const std::string&, int) override { showScreen(); }
    void hideUI() override;

    std::map<std::string, double> achievements;
    std::map<std::string, std::int64_t> scores;

private:
    void showScreen();
    void saveSoon();
    /// Moves the damaged file aside, or, where it cannot, keeps from writing over it.
    void refuse(const std::filesystem::path& file);

    /// The file is there but could not be read, or could not be kept aside: no change is written.
    bool untouchable_ = false;
    /// A change has been withheld for that, and named.
    bool withheldNamed_ = false;
    bool authenticated_ = false;
    bool screenOpen_ = false;
    bool saveQueued_ = false;
};

}  // namespace quillon::Norvak::SocialPlatforms
