/*
 * Shows a video with its subtitles and reports the outcome through onFinish. playVideo checks that
 * the video is ready and hands it to a CutScene, whose load asks for two paths; arrived waits for
 * both, play starts the full screen player, and finish reports, cleans up and gives the input
 * back. Two actions on the main event queue do the waiting: one watches for a skip press, the
 * other releases the input shortly after the end. Nothing else owns the CutScene, so the waiting
 * callbacks hold shared pointers to it.
 */
#include "animation/sound/package_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/screen.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"
#include "input/input.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/popup.hpp"
#include "platform/assets/raw_assets_manager.hpp"
#include "platform/assets/subtitle_manager.hpp"
#include "platform/native/full_screen_video.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {
namespace {

using Norvak::Threading::EventQueue;

constexpr int inputPriority = 20;
/// Unscaled seconds for which the press that skipped a video is kept from the screen behind it.
constexpr float inputHoldTime = 0.15f;
constexpr int widestFittedAspect = 2;
constexpr const char* skipImage = "HoldrinQuillon/skip.png";

// Without a level context or preferences the answer is yes, and the test switch is not asked.
bool subtitlesWanted() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    if (!context || !context->userPreferences) {
        return true;
    }
    return context->userPreferences->globalPrefereces()->showSubtitles &&
           !KXGameValues::Shared()->testModeDisableSubtitles;
}

Ref<KXAkPackageManager> soundPackages() {
    return ResourceCash::Cash::Shared__soundPackageManager_asset_KXAkPackageManager();
}

/// One showing of a video. The callbacks that wait for it keep it alive.
class CutScene : public std::enable_shared_from_this<CutScene> {
public:
    explicit CutScene(KXMapData::VideoFinished onFinish) : onFinish_(std::move(onFinish)) {}

    void load(KXSubtitleManager& subtitles, Norvak::RawAssetsManager& videos,
              const std::string& assetName, KXMapData::LoadProgress progress) {
        // shared_from_this needs an owning shared_ptr already in place, which is why playVideo
        // builds the object with make_shared.
        const auto self = shared_from_this();
        subtitles.load(
            assetName, NVLocalizationStrings::Shared()->activeLanguage(),
            [self](const std::string& path) { self->arrived(self->subtitlePath_, path); },
            soundBank_);
        videos.load(
            assetName, [self](const std::string& path) { self->arrived(self->videoPath_, path); },
            std::move(progress));
    }

private:
    void arrived(std::optional<std::string>& which, const std::string& path) {
        which = path;
        // Either path may come first. The optionals tell a path that has not come from one that
        // came empty: an empty video path reports false, while an empty subtitle path still lets
        // the video play.
        if (!videoPath_ || !subtitlePath_) {
            return;
        }
        if (videoPath_->empty()) {
            onFinish_(false);
        } else {
            play();
        }
    }

    void play() {
        using Scaling = Norvak::FullScreenMovieScalingMode;
        input_.setPriority(inputPriority);
        if (!soundBank_.empty()) {
            soundPackages()->loadBank(soundBank_);
        }
        // 2400 by 1080 is about 2.2 and takes AspectFill; 1920 by 1080 is about 1.8 and takes
        // AspectFit.
        const bool isWide =
            engine::screen::width() / engine::screen::height() >= widestFittedAspect;
        const auto self = shared_from_this();
        const Norvak::FullScreenVideo::StopVideo stop =
            Norvak::FullScreenVideo::playFullScreenVideo(
                *videoPath_, Color::black(), Norvak::FullScreenMovieControlMode::CancelOnInput,
                isWide ? Scaling::AspectFill : Scaling::AspectFit,
                subtitlesWanted() ? *subtitlePath_ : "", skipImage, [self] { self->finish(); },
                [] { KXMapData::akPostVideoStartEvent(KXMapData::getAkVideoStartName()); });

        EventQueue::MainEventQueue().AddAction([self, stop] {
            // ended_ is asked first, so a video that has already finished is not stopped again.
            if (!self->ended_ && (self->input_.MenuForHud() || self->input_.Jump())) {
                stop();
            }
            return self->ended_;
        });
    }

    void finish() {
        onFinish_(true);
        KXMapData::akPostVideoEvent(KXMapData::getAkVideoSkipName());
        ended_ = true;
        if (!soundBank_.empty()) {
            soundPackages()->unloadBank(soundBank_);
        }
        // Unscaled time runs on even when the time scale is 0. A video that ends at 10 s gives the
        // input back at the first check from 10.15 s on.
        const float releaseTime = engine::time::unscaledNow() + inputHoldTime;
        EventQueue::MainEventQueue().AddAction([self = shared_from_this(), releaseTime] {
            const bool isDue = engine::time::unscaledNow() >= releaseTime;
            if (isDue) {
                self->input_.setToMinPriority();
            }
            return isDue;
        });
    }

    KXMapData::VideoFinished onFinish_;
    std::optional<std::string> videoPath_;
    std::optional<std::string> subtitlePath_;
    std::string soundBank_;
    KXInput input_;
    bool ended_ = false;
};

}  // namespace

void KXMapData::Video::readFrom(const engine::Node& node, engine::Reader& /*reader*/) {
    Path = node.isNull() ? "" : node.text();
}

// A game without video assets counts as not having the video, so the answer is then yes for a
// video that exists.
bool KXMapData::Video::existsAndNotDownloaded(const GameInfo& game) const {
    return exists() && !(game.videoAssets() && game.videoAssets()->isAssetReady(Path));
}

void KXMapData::Video::play(const GameInfo& game, LoadProgress progress, VideoFinished onFinish,
                            const std::string& audioEventName) const {
    if (exists()) {
        playVideo(*game.subtitleManager, Path, std::move(onFinish), audioEventName,
                  std::move(progress));
    } else {
        // Without a video the caller still hears back, at once and with false.
        onFinish(false);
    }
}

void KXMapData::playVideo(KXSubtitleManager& subtitles, const std::string& assetName,
                          VideoFinished onFinish, const std::string& /*audioEventName*/,
                          LoadProgress progress) {
    // The queue must be there before the CutScene adds its actions to it.
    EventQueue::EnsureMainEventQueue();
    Norvak::RawAssetsManager& videos = *subtitles.videoAssets->Current();
    if (!videos.isAssetReady(assetName)) {
        KXPopup::showDialog(localized("menu/levelselect/video_not_downloaded"),
                            {localized("menu/common/OK")}, {}, true);
        return;
    }
    std::make_shared<CutScene>(std::move(onFinish))
        ->load(subtitles, videos, assetName, std::move(progress));
}

void KXMapData::akPostVideoEvent(const std::string& eventName) {
    // The sound is posted on the camera's object, so a camera must be present.
    engine::audio::postEvent(eventName, KXCamera::Shared()->object());
}

}  // namespace quillon
