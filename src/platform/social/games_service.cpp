#include "platform/social/games_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/json_text.hpp"
#include "engine/data/utf8.hpp"
#include "engine/net/binary_io.hpp"
#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/write_outcome.hpp"

namespace quillon::Norvak::SocialPlatforms {

namespace {

void inNextFrame(Callback<> work) {
    Threading::EventQueue::MainEventQueue().post(std::move(work));
}

struct ScreenMaker {
    Callback<Ref<LocalGamesService::Screen>()> make;
};

using Json = nlohmann::json;

/// Throws for what the service never writes: a score that is no whole number of 64 bits, which
/// would be cut to one.
std::map<std::string, std::int64_t> scoresOf(const Json& list) {
    std::map<std::string, std::int64_t> scores;
    for (const auto& [id, value] : list.get<std::map<std::string, Json>>()) {
        const bool whole =
            value.is_number_integer() &&
            (!value.is_number_unsigned() ||
             value.get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        if (!whole) {
            throw engine::ReadError(
                fmt::format("the score of \"{}\" is {}, which is no whole number of 64 bits", id,
                            value.dump()));
        }
        scores.emplace(id, value.get<std::int64_t>());
    }
    return scores;
}

/// The file's text, which may hold nothing after its one value.
Json recordOf(const std::string& text) {
    engine::refuseMisreadJson(text);
    return Json::parse(text);
}

/// The reader takes none of an id that is not UTF-8, nor a percentage that is not finite.
bool isWritable(const std::string& id, std::optional<double> percent = {}) {
    if (engine::firstNonUtf8(id) != std::string::npos) {
        engine::log::warning("the games service keeps nothing for \"{}\", which is not UTF-8", id);
        return false;
    }
    if (percent && !std::isfinite(*percent)) {
        engine::log::warning(
            "the achievement \"{}\" is not set to {}, which is no percentage: it stays as it was",
            id, *percent);
        return false;
    }
    return true;
}

}  // namespace

LocalGamesService::LocalGamesService() {
    const std::filesystem::path file = engine::files::dataDir() / fileName;
    const engine::files::Reading reading = engine::files::readDataFile(file, fileCeiling);
    if (engine::files::nameUnreadable(file, reading,
                                      ": achievements and scores start afresh, and are not saved "
                                      "while the game runs, so that it is not written over")) {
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
        const Json record = recordOf(*reading.bytes);
        // Both or neither, so that a damaged file gives no half of a record.
        auto readAchievements = record.at("achievements").get<decltype(achievements)>();
        auto readScores = scoresOf(record.at("scores"));
        achievements = std::move(readAchievements);
        scores = std::move(readScores);
    } catch (const std::exception& failure) {
        engine::log::warning("{}: {}", file.string(), failure.what());
        refuse(file);
    }
}

void LocalGamesService::refuse(const std::filesystem::path& file) {
    std::error_code whyNot;
    if (const std::optional<std::filesystem::path> copy = engine::files::keepAside(file, whyNot)) {
        engine::log::info("{} is kept aside as {}", file.string(), copy->filename().string());
    } else {
        engine::log::warning(
            "{} cannot be kept aside ({}): it stays where it is, and is not written over while the "
            "game runs",
            file.string(), whyNot.message());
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
    if (!isWritable(achievementId, percent)) {
        return;
    }
    // A service never takes back what it has granted, and the game may post less than before: its
    // seconds under a level's time are those of the level last finished.
    const auto [entry, added] = achievements.try_emplace(achievementId, percent);
    if (!added && !(percent > entry->second)) {
        return;
    }
    entry->second = percent;
    saveSoon();
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId) {
    if (!isWritable(leaderboardId)) {
        return;
    }
    const auto [entry, added] = scores.try_emplace(leaderboardId, score);
    if (!added && score >= entry->second) {
        return;
    }
    entry->second = score;
    saveSoon();
}

Callback<Ref<LocalGamesService::Screen>()>& LocalGamesService::screenMaker() {
    return engine::shared<ScreenMaker>().make;
}

void LocalGamesService::showScreen(Page page, std::string leaderboard) {
    inNextFrame(bind([this, page, leaderboard] {
        const Ref<Screen> screen = screenMaker()();
        if (!std::exchange(screenOpen_, true)) {
            uiOpenChanged(true);
        }
        if (!screen) {
            hideUI();
            return;
        }
        screen_ = screen;
        screen->show(*this, page, leaderboard);
    }));
}

void LocalGamesService::hideUI() {
    inNextFrame(bind([this] {
        if (screen_) {
            screen_->hide();
        } else {
            screenClosed();
        }
    }));
}

void LocalGamesService::screenClosed() {
    screen_ = nullptr;
    if (std::exchange(screenOpen_, false)) {
        uiOpenChanged(false);
    }
}

/// The end of a level brings dozens of reports in one frame, which make one write.
void LocalGamesService::saveSoon() {
    if (*withheldAtWrite_) {
        untouchable_ = true;
        withheldNamed_ = true;
    }
    if (untouchable_) {
        const std::string file = (engine::files::dataDir() / fileName).string();
        if (!std::exchange(withheldNamed_, true)) {
            engine::log::warning(
                "a change to the achievements and scores is not saved: {} is left as it is, and "
                "not written over while the game runs",
                file);
        }
        DataListThread::NoteLost(file);
        return;
    }
    if (std::exchange(saveQueued_, true)) {
        return;
    }
    inNextFrame(bind([this] {
        saveQueued_ = false;
        const nlohmann::json record = {{"achievements", achievements}, {"scores", scores}};
        std::string text = record.dump(2);
        const std::filesystem::path file = engine::files::dataDir() / fileName;
        // The next start would refuse it, and every achievement with it.
        if (text.size() > fileCeiling) {
            engine::log::warning(
                "a change to the achievements and scores is not saved: {} would hold {} bytes, "
                "and the service's record holds no more than {}",
                file.string(), text.size(), fileCeiling);
            DataListThread::NoteLost(file.string());
            return;
        }
        if (engine::files::withholdsWrite(file, "a change to the achievements and scores")) {
            untouchable_ = true;
            withheldNamed_ = true;
            DataListThread::NoteLost(file.string());
            return;
        }
        queueWrite(file, std::move(text));
    }));
}

/// As a store's record: the progress is the player's, so a write that the system refuses counts
/// as a failed save, and is owed until it lands or a later one of the file does.
void LocalGamesService::queueWrite(const std::filesystem::path& file, std::string text) {
    using Storage::WriteRefusal;
    Storage::WriteAttempt attempt = [file, text = std::move(text),
                                     withheld = withheldAtWrite_]() -> std::optional<WriteRefusal> {
        // Looked at again at each go, as one that is owed may be tried long after it was queued,
        // and the file may have become another's meanwhile.
        if (engine::files::withholdsWrite(file, "a change to the achievements and scores")) {
            *withheld = true;
            return WriteRefusal{{storeName, file, "it is left as it is"}};
        }
        return Storage::refusalOf(storeName, file,
                                  [&] { engine::files::writeAtomically(file, text); });
    };
    Storage::queueOwedWrite(std::move(attempt), Storage::WriteOutcome(file, storeName, {}));
}

}  // namespace quillon::Norvak::SocialPlatforms
