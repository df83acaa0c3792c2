/*
 * Passes the game's sign-in, achievement and leaderboard calls on to a GamesService, swapping the
 * game's names for the service's ids on the way where the loaded SocialData has them. Instance
 * builds the shared platform on first use and gives it its data and a service, and both Active and
 * create hand out that platform. Calls go straight through socialImpl_, so a service has to be set
 * before them. DummyPlatform answers from its own members instead.
 */
#include "platform/social/social_platform.hpp"

#include "platform/singleton.hpp"
#include "platform/social/games_service.hpp"

namespace quillon::Norvak::SocialPlatforms {

namespace {

// A name without an entry comes back unchanged: with the one entry "win" to "id7", "win" gives
// "id7" and "lose" stays "lose".
std::string translate(const SocialData::KeyDictionary& ids, const std::string& name) {
    const auto entry = ids.find(name);
    return entry == ids.end() ? name : entry->second;
}

}  // namespace

void ISocialPlatform::LocalUser::AuthenticateWithId(
    Callback<void(bool, const std::string&)> result) const {
    // The callback holds a copy of this LocalUser, since the original may be gone when the answer
    // comes. The copy still refers to the platform without owning it, so the platform must outlive
    // the sign-in.
    Authenticate([user = *this, result](bool success) { result(success, user.id()); });
}

void SocialData::describe(engine::TypeBuilder<SocialData>& type) {
    type.field("googleAchievementsIds", &SocialData::googleAchievementsIds)
        .field("googleLeaderboardIds", &SocialData::googleLeaderboardIds)
        .field("googleWebClientId", &SocialData::googleWebClientId)
        .field("googleGameScopes", &SocialData::googleGameScopes);
}
ENGINE_REGISTER(SocialData);

Ref<SocialData> SocialData::load() {
    return engine::load<SocialData>(RESOURCE_PATH);
}

ENGINE_REGISTER(SocialPlatformAndroid);

Ref<SocialPlatformAndroid> SocialPlatformAndroid::Instance() {
    if (!sharedRef<SocialPlatformAndroid>()) {
        const auto made = createShared<SocialPlatformAndroid>("norvak_social");
        made->data_ = SocialData::load();
        made->setNativeClass(std::make_shared<LocalGamesService>());
    }
    return sharedRef<SocialPlatformAndroid>();
}

void SocialPlatformAndroid::setNativeClass(std::shared_ptr<GamesService> service) {
    socialImpl_ = std::move(service);
    // The service is used at once, so it must not be null. Its open and close signals pass through
    // fireUIEvent to UIOpenStateChanged.
    socialImpl_->uiOpenChanged.add(bind(&SocialPlatformAndroid::fireUIEvent));
}

std::string SocialPlatformAndroid::getAchievementId(const std::string& name) const {
    return data_ ? translate(data_->googleAchievementsIds, name) : name;
}

std::string SocialPlatformAndroid::getLeaderboardId(const std::string& name) const {
    return data_ ? translate(data_->googleLeaderboardIds, name) : name;
}

void SocialPlatformAndroid::Authenticate(Result result) {
    socialImpl_->authenticate(std::move(result));
}

bool SocialPlatformAndroid::isAuthenticated() {
    return socialImpl_->isAuthenticated();
}

std::string SocialPlatformAndroid::userId() {
    return socialImpl_->getId();
}

std::string SocialPlatformAndroid::userToken() {
    return socialImpl_->getServerAuthCode();
}

void SocialPlatformAndroid::DisplayLoginDialogIfNecessary(bool forceVisual, Result result) {
    socialImpl_->displayLoginDialogIfNecessary(forceVisual, std::move(result));
}

void SocialPlatformAndroid::ReportProgress(const std::string& achievement, double percent, Result) {
    socialImpl_->reportProgress(getAchievementId(achievement), percent);
}

void SocialPlatformAndroid::ReportScore(std::int64_t score, const std::string& leaderboard,
                                        Result) {
    socialImpl_->reportScore(score, getLeaderboardId(leaderboard));
}

void SocialPlatformAndroid::ShowAchievementsUI() {
    socialImpl_->showAchievementsUI();
}

void SocialPlatformAndroid::ShowLeaderboardUI() {
    socialImpl_->showLeaderboardUI();
}

void SocialPlatformAndroid::ShowLeaderboardUI(const std::string& leaderboard, TimeScope scope) {
    // The scope travels as its position in the enum, 0 for Today, 1 for Week and 2 for AllTime, so
    // reordering TimeScope changes what the service is asked for.
    socialImpl_->showLeaderboardUI(getLeaderboardId(leaderboard), static_cast<int>(scope));
}

void SocialPlatformAndroid::HideUI() {
    socialImpl_->hideUI();
}

namespace Social {

Ref<ISocialPlatform> Active() {
    return create();
}

Ref<ISocialPlatform> create() {
    return SocialPlatformAndroid::Instance();
}

void DummyPlatform::Authenticate(Result result) {
    authenticated_ = true;
    result(true);
}

void DummyPlatform::ReportProgress(const std::string& achievement, double percent, Result result) {
    achievements[achievement] = percent;
    result(true);
}

void DummyPlatform::ReportScore(std::int64_t score, const std::string& leaderboard, Result result) {
    // The latest score replaces the one before it, even if it is lower.
    scores[leaderboard] = score;
    result(true);
}

bool DummyPlatform::ResetAllAchievements(Result result) {
    result(false);
    return false;
}

}  // namespace Social

}  // namespace quillon::Norvak::SocialPlatforms
