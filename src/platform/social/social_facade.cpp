/*
 * Holds posts to the games service back until sign-in is settled, then sends or drops them. Each
 * post gives a callback to the sign-in Operation, which answers at once while the user is signed
 * in and otherwise queues it, starting an attempt if none runs. signIn lets the service's answer
 * race a timer, and finish passes the outcome to all who wait. Screens are opened without that
 * wait.
 */
#include "platform/social/social_facade.hpp"

#include "foundation/actions/wait_sec.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/singleton.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

namespace {

constexpr float signInTimeout = 5.0f;  ///< Seconds of game time.

struct ScreenInputMaker {
    Callback<std::shared_ptr<KXSocial::ScreenInput>()> make;
};

}  // namespace

void KXSocial::Operation::executeIfDead() {
    if (state_ == State::Dead) {
        // Set before the work starts, because finish throws in any other state and the work may
        // finish at once.
        state_ = State::Waiting;
        execute_();
    }
}

void KXSocial::Operation::result(Callback<void(bool)> onFinish) {
    // An earlier success is not enough: if readyCheck_ now says no, the state goes from Ready back
    // to Waiting and the work runs again.
    if (ready() && (!readyCheck_ || readyCheck_())) {
        onFinish(true);
        return;
    }
    // Queued before the work starts, so that work which finishes at once still answers this
    // caller.
    onFinish_.push_back(std::move(onFinish));
    // Three callers during one attempt start the work once and are all answered by it.
    if (std::exchange(state_, State::Waiting) != State::Waiting) {
        execute_();
    }
}

void KXSocial::Operation::finish(bool success) {
    if (state_ != State::Waiting) {
        throw std::logic_error(
            "Finish method is called unexpectedly. Operation was not waiting for such event.");
    }
    // A callback may ask again, and then gets the same answer.
    while (!onFinish_.empty()) {
        // The list is taken out first, so a callback that calls result adds to the emptied member
        // and not to the list being walked. The state is still Waiting then, so no new attempt
        // starts, and the outer loop answers the newcomer.
        for (const Callback<void(bool)>& waiting : std::exchange(onFinish_, {})) {
            waiting(success);
        }
    }
    state_ = success ? State::Ready : State::Dead;
}

ENGINE_REGISTER(KXSocial);

Ref<KXSocial> KXSocial::Shared() {
    if (!sharedRef<KXSocial>()) {
        // createShared stores the object before init runs, so a call to Shared from within init
        // finds it and makes no second one.
        createShared<KXSocial>("kx_social")->init();
    }
    return sharedRef<KXSocial>();
}

Callback<std::shared_ptr<KXSocial::ScreenInput>()>& KXSocial::screenInputMaker() {
    return engine::shared<ScreenInputMaker>().make;
}

void KXSocial::init() {
    social_ = Norvak::SocialPlatforms::Social::Active();
    screenInput_ = screenInputMaker()();
    social_->UIOpenStateChanged.add(bind(&KXSocial::screenChanged));
    authOperation_.emplace(bind(&KXSocial::signIn),
                           bind([this] { return social_->localUser().authenticated(); }));
    ensureAuthenticate();
}

void KXSocial::ensureAuthenticate() {
    authOperation_->executeIfDead();
}

/// Whichever comes first, the service's answer or the time-out, settles the attempt.
void KXSocial::signIn() {
    // Shared by both callbacks of this attempt. An answer after the time-out is dropped, as finish
    // would throw once the state is no longer Waiting.
    const auto fired = std::make_shared<bool>(false);
    const auto settle = [this, fired](bool success, std::string_view source) {
        if (!std::exchange(*fired, true)) {
            _testPrint(fmt::format("social auth callback is called by {}", source));
            authOperation_->finish(success);
        }
    };
    const auto wait =
        WaitSec::ExecureDelayed(signInTimeout, bind([settle] { settle(false, "timeout"); }));
    social_->localUser().Authenticate(bind([settle, wait](bool success) {
        settle(success, "sdk");
        wait->stop();
    }));
}

void KXSocial::postScore(const LevelPath& path, std::int64_t score) {
    // The id is built now and kept by value, as the path is only a reference and sign-in may
    // settle much later.
    authOperation_->result(bind([this, leaderboard = LeaderboardID(path), score](bool signedIn) {
        if (signedIn) {
            social_->ReportScore(score, addPrefixToLeaderboard(leaderboard), {});
        }
    }));
}

void KXSocial::postAchievement(const std::string& name, float progress,
                               Callback<void(bool)> result) {
    authOperation_->result(bind([this, name, progress, result](bool signedIn) {
        if (signedIn) {
            // The platform takes percentages: 0.2 is reported as 20.
            social_->ReportProgress(addPrefixToAchievement(name), progress * 100.0, result);
        } else {
            result(false);
        }
    }));
}

void KXSocial::RequestUserToken(Callback<void(const std::string&)> result) {
    authOperation_->result(
        bind([this, result](bool signedIn) { result(signedIn ? social_->userToken() : ""); }));
}

void KXSocial::clearAchievements() {
    authOperation_->result(bind([this](bool signedIn) {
        if (signedIn) {
            social_->ResetAllAchievements({});
        }
    }));
}

void KXSocial::showLeaderboard(const std::optional<LevelPath>& path) {
    if (path) {
        social_->ShowLeaderboardUI(LeaderboardID(*path),
                                   Norvak::SocialPlatforms::TimeScope::AllTime);
    } else {
        social_->ShowLeaderboardUI();
    }
}

void KXSocial::showMenu() {
    social_->ShowAchievementsUI();
}

std::string KXSocial::LeaderboardID(const LevelPath& path) {
    // Worlds and levels count from 0 in the path: world 0, level 4 gives TimeW1L5.
    return fmt::format("TimeW{}L{}", path.world + 1, path.level + 1);
}

void KXSocial::_testPrint(const std::string& message) {
    NorvakPlugin::NativeLog(message);
}

void KXSocial::screenChanged(bool open) {
    screenOpen_ = open;
    if (screenInput_) {
        screenInput_->setScreenOpen(open);
    }
}

void KXSocial::eachFrame() {
    if (screenOpen_ && screenInput_ && screenInput_->backPressed()) {
        // screenOpen_ is not cleared here; it changes when the platform reports the screen closed,
        // through screenChanged.
        social_->HideUI();
    }
}

}  // namespace quillon
