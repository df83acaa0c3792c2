#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon::Norvak::SocialPlatforms {

class GamesService;

enum class TimeScope { Today, Week, AllTime };

/// Sign-in, achievements and leaderboards, by the names that the game uses.
class ISocialPlatform {
public:
    using Result = Callback<void(bool)>;

    /// The player, as the service sees them.
    class LocalUser {
    public:
        explicit LocalUser(ISocialPlatform& platform) : platform_(platform) {}

        bool authenticated() const { return platform_.isAuthenticated(); }
        std::string id() const { return platform_.userId(); }
        bool isFriend() const { return false; }
        void Authenticate(Result result) const { platform_.Authenticate(std::move(result)); }
        /// Also answers the user's id, as it is once sign-in is over.
        void AuthenticateWithId(Callback<void(bool, const std::string&)> result) const;

    private:
        ISocialPlatform& platform_;
    };

    virtual ~ISocialPlatform() = default;

    LocalUser localUser() { return LocalUser(*this); }
    virtual void Authenticate(Result result) = 0;
    /// A code by which a server can act for the user.
    virtual std::string userToken() = 0;
    virtual void DisplayLoginDialogIfNecessary(bool forceVisual, Result result = {}) = 0;

    virtual void ReportProgress(const std::string& achievement, double percent, Result result) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboard, Result result) = 0;
    virtual bool ResetAllAchievements(Result result) = 0;

    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboard, TimeScope scope) = 0;
    virtual void HideUI() = 0;
    virtual bool achievementsUIHasLeaderboard() const { return false; }

    /// A screen of the service has opened, or closed.
    Event<bool> UIOpenStateChanged;

private:
    virtual bool isAuthenticated() = 0;
    virtual std::string userId() = 0;
};

/// The service's ids for the game's achievements and leaderboards.
class SocialData : public engine::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "norvak social data";

    using KeyDictionary = std::map<std::string, std::string>;

    static Ref<SocialData> load();

    KeyDictionary googleAchievementsIds;
    KeyDictionary googleLeaderboardIds;
    std::string googleWebClientId;
    std::vector<std::string> googleGameScopes;

    static void describe(engine::TypeBuilder<SocialData>& type);
};

/// The platform over a GamesService, which is the local one unless another is set. The service
/// tells nothing of how a report went, so those results are never called.
class SocialPlatformAndroid : public engine::Component, public ISocialPlatform {
public:
    static Ref<SocialPlatformAndroid> Instance();

    GamesService& NativeClass() const { return *socialImpl_; }
    void setNativeClass(std::shared_ptr<GamesService> service);

    /// A name that has no id goes as it is.
    std::string getAchievementId(const std::string& name) const;
    std::string getLeaderboardId(const std::string& name) const;

    void Authenticate(Result result) override;
    std::string userToken() override;
    void DisplayLoginDialogIfNecessary(bool forceVisual, Result result = {}) override;
    void ReportProgress(const std::string& achievement, double percent, Result result) override;
    void ReportScore(std::int64_t score, const std::string& leaderboard, Result result) override;
    /// The service cannot do it.
    bool ResetAllAchievements(Result) override { return false; }
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void ShowLeaderboardUI(const std::string& leaderboard, TimeScope scope) override;
    void HideUI() override;

private:
    bool isAuthenticated() override;
    std::string userId() override;
    void fireUIEvent(bool open) { UIOpenStateChanged(open); }

    Ref<SocialData> data_;
    std::shared_ptr<GamesService> socialImpl_;
};

namespace Social {

/// The platform in use.
Ref<ISocialPlatform> Active();
Ref<ISocialPlatform> create();

/// Works with no service at all: signs in at once, remembers reports for the run and has no
/// screens.
class DummyPlatform : public ISocialPlatform {
public:
    void Authenticate(Result result) override;
    std::string userToken() override { return {}; }
    void DisplayLoginDialogIfNecessary(bool, Result = {}) override {}
    void ReportProgress(const std::string& achievement, double percent, Result result) override;
    void ReportScore(std::int64_t score, const std::string& leaderboard, Result result) override;
    bool ResetAllAchievements(Result result) override;
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    void ShowLeaderboardUI(const std::string&, TimeScope) override {}
    void HideUI() override {}

    std::map<std::string, double> achievements;
    std::map<std::string, std::int64_t> scores;

private:
    bool isAuthenticated() override { return authenticated_; }
    std::string userId() override { return authenticated_ ? "local" : ""; }

    bool authenticated_ = false;
};

}  // namespace Social

}  // namespace quillon::Norvak::SocialPlatforms
