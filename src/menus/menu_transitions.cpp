/*
 * Takes the player into and out of levels behind the loading curtain. A journey is an object whose
 * isFinished the curtain polls once a frame until it returns true. LevelOpening goes by the frame
 * number: it clears the menu, plays a video if there is one and then requests the level.
 * ReturnToMap is a state machine that leaves the level, plays its end video and ends at a jump
 * level, the title or the map. Both wait on loadingLevel_, which requestLevel sets and its
 * callback clears.
 */
#include "menus/menu_manager.hpp"

#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "hud/story_book/story_book.hpp"
#include "menus/loading_curtain.hpp"
#include "platform/storage/data_list.hpp"

namespace quillon {

namespace {

const KXMapData::LevelInfo& mainLevelOf(const LevelPath& path) {
    return KXMapData::Shared()->getLevelInfo(path.world, path.level);
}

void playStoryVideo(const KXMapData::Video& video, const LevelPath& path,
                    KXStoryBook::EntryType entry, KXMapData::VideoFinished onFinish) {
    video.play(KXMapData::Shared()->DefaultGame(), {}, std::move(onFinish),
               KXStoryBook::getAkVideoName(path, entry));
}

/// The curtain keeps `work` for as long as it polls it.
template <class Work>
void runBehindCurtain(std::shared_ptr<Work> work, int scheme) {
    // The curtain gets no action, only something to poll, so the work happens inside isFinished.
    // If load refuses, the journey is let go without having been polled.
    KXMenuLoading::shared()->load({}, {[work](int frame) { return work->isFinished(frame); }},
                                  scheme);
}

}  // namespace

/// What happens behind the curtain on the way into a level.
class KXMenuManager::LevelOpening : public engine::Object {
public:
    Ref<KXMenuManager> manager;
    LevelPath path;
    bool playsVideo = false;
    Callback<> requestLevel;

    // Relies on the frame rising by one from 0. Without a video it clears the menu at 0, counts
    // the video as watched at 1, sets loadFrame_ to 4 at 2, requests the level at 4 and can finish
    // from 5 on. With a video it waits in the third branch until the callback has come, and the
    // two extra frames count from there.
    bool isFinished(int frame) {
        if (frame == 0) {
            manager->removeCurrentMenu();
        } else if (frame == 1) {
            startVideo();
        } else if (!loadFrame_) {
            loadFrame_ = videoWatched_ ? std::optional(frame + framesAfterVideo) : std::nullopt;
        } else if (frame == *loadFrame_) {
            requestLevel();
        } else {
            // Also reached between setting loadFrame_ and the request. loadingLevel_ is not yet
            // set then, so testing it alone would open the curtain too early.
            return frame > *loadFrame_ && !manager->loadingLevel_;
        }
        return false;
    }

private:
    static constexpr int framesAfterVideo = 2;

    void startVideo() {
        videoWatched_ = !playsVideo;
        if (playsVideo) {
            playStoryVideo(mainLevelOf(path).PreVideo, path, KXStoryBook::EntryType::StartVideo,
                           bind([this] { videoWatched_ = true; }));
        }
    }

    bool videoWatched_ = false;
    // Empty until the video has been watched; once set, it closes the waiting branch for good.
    std::optional<int> loadFrame_;
};

/// What happens behind the curtain on the way out of a level: its end video, and then the map, the
/// level that it jumps to, or the title screen.
class KXMenuManager::ReturnToMap : public engine::Object {
public:
    enum class ShowMenuState {
        Beginning,
        WaitingMapUnloadEnd,
        WatchingVideo,
        LoadingJumpLevel,
        Syncing,
        LoadingLevelSelectMenu,
        WaitingForLevelLoading,
        LoadingMainMenu,
        Spinning,
    };

    // Settles the route up front. Without a path, or with a level not completed, there is neither
    // a jump nor the title, and the journey leads to the map. The title takes precedence over a
    // jump level.
    ReturnToMap(KXMenuManager& manager, std::optional<LevelPath> path,
                LevelCompletition completition, bool resync, Callback<> afterVideo)
        : manager_(manager),
          path_(path),
          newlyCompleted_(completition == LevelCompletition::NewlyCompleted),
          resync_(resync),
          afterVideo_(std::move(afterVideo)) {
        if (!path || !completed(completition)) {
            return;
        }
        const KXMapData::LevelInfo& level = mainLevelOf(*path);
        endVideo_ = level.PostVideo;
        toTitle_ = level.JumpsToMainMenu();
        if (level.hasJumpLevel() && !toTitle_) {
            jump_ = level.jumpToLevel;
        }
    }

    // A way to the title uses the video scheme even when there is no end video.
    int scheme() const { return endVideo_.exists() || toTitle_ ? KXMenuLoading::videoScheme : 0; }

    // Ignores the curtain's frame number and counts calls per state instead: step_ is 1 on the
    // first call in a state.
    bool isFinished(int /*frame*/) {
        ++step_;
        switch (state_) {
            case ShowMenuState::Beginning:
                KXLevelContext::Shared()->loadMap(std::nullopt, OpeningReason::OpenFromEditor);
                enter(ShowMenuState::WaitingMapUnloadEnd);
                return false;
            case ShowMenuState::WaitingMapUnloadEnd:
                return !KXLevelContext::Shared()->loadingLevel() &&
                       continueWith(ShowMenuState::WatchingVideo);
            case ShowMenuState::WatchingVideo:
                return watchVideo();
            case ShowMenuState::LoadingJumpLevel:
                return loadJumpLevel();
            case ShowMenuState::Syncing:
                sync();
                return false;
            case ShowMenuState::LoadingLevelSelectMenu:
                return showMap();
            case ShowMenuState::WaitingForLevelLoading:
                // The level was requested before this state began, so a cleared flag means that it
                // is set up.
                return step_ >= actingStep && !manager_->loadingLevel_;
            case ShowMenuState::LoadingMainMenu:
                if (step_ == actingStep) {
                    manager_->showMainMenu();
                }
                return settled();
            case ShowMenuState::Spinning:
                break;
        }
        return false;
    }

private:
    /// Each state lets a frame pass before its heavy work.
    static constexpr int actingStep = 2;

    void enter(ShowMenuState state) {
        state_ = state;
        step_ = 0;
    }

    // Runs the new state in the same frame, so states with nothing to do cost none. With no video,
    // no jump and no resync, a single call goes from the end of the unloading to the request in
    // sync.
    bool continueWith(ShowMenuState state) {
        enter(state);
        return isFinished(0);
    }

    // The menus are shown at step 2, so this holds from step 3 at the earliest.
    bool settled() const { return step_ > actingStep && !manager_->loadingLevel_; }

    bool watchVideo() {
        if (!endVideo_.exists()) {
            afterVideo_();
            return continueWith(ShowMenuState::LoadingJumpLevel);
        }
        // Tests for equality so that the video starts once while step_ goes on counting. The
        // callback moves the state on.
        if (step_ == actingStep) {
            playStoryVideo(endVideo_, *path_, KXStoryBook::EntryType::EndVideo, bind([this] {
                               enter(ShowMenuState::LoadingJumpLevel);
                               afterVideo_();
                           }));
        }
        return false;
    }

    bool loadJumpLevel() {
        if (!jump_) {
            return continueWith(ShowMenuState::Syncing);
        }
        if (step_ == actingStep) {
            manager_->requestLevel(*jump_, OpeningReason::LevelSelect, 0, {});
            enter(ShowMenuState::WaitingForLevelLoading);
        }
        return false;
    }

    // Asks once, then stays in this state until the callback moves it on. A cloud sync is
    // requested at step 2; otherwise the wait for the data lists is requested at step 1.
    void sync() {
        const auto synced = bind([this] { enter(ShowMenuState::LoadingLevelSelectMenu); });
        if (resync_ && step_ == actingStep) {
            KXLevelContext::Shared()->syncWithCloud(synced);
        } else if (!resync_ && step_ == 1) {
            Norvak::Storage::DataList::notifyWhenDatalistsFinishLoading(synced);
        }
    }

    bool showMap() {
        if (toTitle_) {
            enter(ShowMenuState::LoadingMainMenu);
            // Counts this frame as the first of the title state, so the title is shown on the next
            // poll.
            ++step_;
            return false;
        }
        if (step_ == actingStep) {
            manager_->levelSelectMenu->prepare(
                path_ ? std::optional(path_->mainLevel()) : std::nullopt, newlyCompleted_);
            manager_->showMenu(manager_->levelSelectMenu);
        }
        return settled();
    }

    Ref<KXMenuManager> manager_;
    std::optional<LevelPath> path_;
    bool newlyCompleted_;
    bool resync_;
    Callback<> afterVideo_;
    KXMapData::Video endVideo_;
    std::optional<LevelPath> jump_;
    bool toTitle_ = false;
    ShowMenuState state_ = ShowMenuState::Beginning;
    int step_ = 0;
};

void KXMenuManager::loadMapWithLoadingScreen(const LevelPath& path, bool playPrevVideo,
                                             OpeningReason openingReason, int checkpointProgress,
                                             Callback<void(KXMap*)> beforeShowHud,
                                             bool silentMode) {
    // The threads read the level's files while the curtain comes down.
    KXLevelContext::Shared()->prefetchLevel(path);
    const bool hasVideo = playPrevVideo && mainLevelOf(path).PreVideo.exists();
    const auto opening = std::make_shared<LevelOpening>();
    opening->manager = this;
    opening->path = path;
    opening->playsVideo = hasVideo;
    // Captures copies, because the request runs frames after this method has returned and its
    // reference parameters may be gone.
    opening->requestLevel =
        bind([=, this] { requestLevel(path, openingReason, checkpointProgress, beforeShowHud); });
    // The bits add up to the scheme's index: a silent opening with a video gives 2 + 1 = 3.
    runBehindCurtain(opening, (hasVideo ? KXMenuLoading::videoScheme : 0) +
                                  (silentMode ? KXMenuLoading::silentScheme : 0));
}

void KXMenuManager::requestLevel(const LevelPath& path, OpeningReason reason, int checkpoint,
                                 Callback<void(KXMap*)> beforeShowHud) {
    // Set before the call, so that a load which reports back at once still leaves the flag
    // cleared. Set afterwards, it would stay up and the curtain would not open.
    loadingLevel_ = true;
    const auto loaded = [this, beforeShowHud](KXMap* map) {
        loadingLevel_ = false;
        beforeShowHud(map);
    };
    KXLevelContext::Shared()->loadMapFromMenu(path, reason, bind(loaded), checkpoint);
}

void KXMenuManager::openLevelFromMenu(const LevelPath& path, int checkpointProgress) {
    if (KXLevelContext::Shared()->areResourcesReadyForLevel(path, true)) {
        loadMapWithLoadingScreen(path, true, OpeningReason::LevelSelect, checkpointProgress, {},
                                 false);
    } else {
        showLevelDownloadError();
    }
}

void KXMenuManager::goFromGameToMap(LevelCompletition completition, Callback<> afterVideo) {
    // A level left unfinished asks for a cloud sync, a completed one does not.
    showLevelSelectMenu(KXLevelContext::Shared()->LevelProgress().CurrentPath(), completition,
                        !completed(completition), std::move(afterVideo));
}

void KXMenuManager::showLevelSelectMenu(std::optional<LevelPath> levelPath,
                                        LevelCompletition mapCompletition, bool resyncWithCloud,
                                        Callback<> afterVideo) {
    const auto journey = std::make_shared<ReturnToMap>(*this, levelPath, mapCompletition,
                                                       resyncWithCloud, std::move(afterVideo));
    runBehindCurtain(journey, journey->scheme());
}

void KXMenuManager::playFromTitle() {
    if (mainMenuPlayAction_) {
        // The replacement runs as the curtain's own action, with the default progress that is
        // finished at once.
        KXMenuLoading::shared()->load(mainMenuPlayAction_);
        return;
    }
    const auto saved = KXLevelContext::Shared()->LevelProgress().prepareForOpeningSavedLevel();
    // A saved state must come with a path, which is dereferenced below. The level then opens at
    // its checkpoint and without its opening video; with no state the map is shown.
    if (saved.state) {
        loadMapWithLoadingScreen(*saved.path, false, OpeningReason::GoToCheckpointFromEditor,
                                 saved.state->checkpoint, {}, false);
    } else {
        showLevelSelectMenu(saved.path, LevelCompletition::NotCompleted, false);
    }
}

}  // namespace quillon
