#include "platform/social/games_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon::Norvak::SocialPlatforms {

namespace {

void inNextFrame(Callback<> work) {
    Threading::EventQueue::MainEventQueue().post(std::move(work));
}

}  // namespace

LocalGamesService::LocalGamesService() {
    const std::filesystem::path file = engine::files::dataDir() / fileName;
    const engine::files::Reading reading = engine::files::readUpTo(file, fileCeiling);
    if (reading.failure) {
        engine::log::warning(
            "{} cannot be read ({}): achievements and scores start afresh, and are not saved while "
            "the game runs, so that it is not written over",
            file.string(), reading.failure.message());
        untouchable_ = true;
        return;
    }
    if (reading.oversized) {
        engine::log::warning("{}: it holds {} bytes, and the service's record no more than {}",
                             file.string(), *reading.oversized, fileCeiling);
        refuse(file);
    }
    if (!reading.bytes) {
        return;
    }
    try {
        const auto record = nlohmann::json::parse(*reading.bytes);
        // Both or neither, so that a damaged file gives no half of a record.
        auto readAchievements = record.at("achievements").get<decltype(achievements)>();
        auto readScores = record.at("scores").get<decltype(scores)>();
        achievements = std::move(readAchievements);
        scores = std::move(readScores);
    } catch (const nlohmann::json::exception& failure) {
        engine::log::warning("{}: {}", file.string(), failure.what());
        refuse(file);
    }
}

void LocalGamesService::refuse(const std::filesystem::path& file) {
    if (const std::optional<std::filesystem::path> copy = engine::files::keepAside(file)) {
        engine::log::info("{} is kept aside as {}", file.string(), copy->filename().string());
    } else {
        engine::log::warning("{} cannot be kept aside, and is not written over while the game runs",
                             file.string());
        untouchable_ = true;
    }
}

void LocalGamesService::authenticate(Listener listener) {
    const std::string answer = engine::preferences::getString(signInSetting, "yes");
    if (answer != "silent") {
        inNextFrame(bind([this, listener, accepted = answer == "yes"] {
            authenticated_ = accepted;
            listener(accepted);
        }));
    }
}

std::string LocalGamesService::getId() {
    return authenticated_ ? engine::device::id() : std::string();
}

void LocalGamesService::displayLoginDialogIfNecessary(bool, Listener listener) {
    authenticate(std::move(listener));
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent) {
    achievements[achievementId] = percent;
    saveSoon();
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId) {
    scores[leaderboardId] = score;
    saveSoon();
}

void LocalGamesService::showScreen() {
    inNextFrame(bind([this] {
        screenOpen_ = true;
        uiOpenChanged(true);
        hideUI();
    }));
}

void LocalGamesService::hideUI() {
    inNextFrame(bind([this] {
        if (std::exchange(screenOpen_, false)) {
            uiOpenChanged(false);
        }
    }));
}

/// The end of a level brings dozens of reports in one frame, which make one write.
void LocalGamesService::saveSoon() {
    if (untouchable_) {
        if (!std::exchange(withheldNamed_, true)) {
            engine::log::warning(
                "a change to the achievements and scores is not saved: {} is left as it is, and "
                "not written over while the game runs",
                (engine::files::dataDir() / fileName).string());
        }
        return;
    }
    if (std::exchange(saveQueued_, true)) {
        return;
    }
    inNextFrame(bind([this] {
        saveQueued_ = false;
        const nlohmann::json record = {{"achievements", achievements}, {"scores", scores}};
        DataListThread::AddAction(
            [file = engine::files::dataDir() / fileName, text = record.dump(2)] {
                engine::files::writeAtomically(file, text);
            });
    }));
}

}  // namespace quillon::Norvak::SocialPlatforms
