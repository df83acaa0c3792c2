/*
 * Runs the book as a small state machine: setVisible opens or closes it, startTurnPage lifts the
 * leaf and endTurnPage lets it fall, and each step hands its ending to the action manager as a
 * timed callback. eachFrame advances those callbacks, so the state moves on only while frames run.
 * Two faces lie open at a time, and currentPage_ counts such spreads, so spread n shows faces 2n
 * and 2n + 1. Turning, picking a video and the closing animation all require State::open.
 */
#include "hud/story_book/story_book.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/story_book/book_page.hpp"

namespace quillon {

namespace {

constexpr int inputPriority = 1;
constexpr int leftFace = 0;
constexpr int rightFace = 1;

}  // namespace

void KXStoryBook::setVisible(bool visible, bool animation) {
    // Pending endings go first; otherwise the end of an earlier opening could set the state to
    // open after the book was told to close.
    actionManager_.stopAllActions();
    if (visible) {
        // The closing clip plays only from the open state. A book that is still opening or has its
        // leaf in the air is hidden at once, even when animation is asked for.
        open(animation);
    } else if (animation && state_ == State::open) {
        state_ = State::closing;
        playClip(closeAnim, akClose, bind(&KXStoryBook::finishClosing));
    } else {
        finishClosing();
    }
}

bool KXStoryBook::startTurnPage(bool positive) {
    if (state_ != State::open || !(positive ? hasRight() : hasLeft())) {
        return false;
    }
    post(akPageUp);
    state_ = State::turningPage;
    startProgress_ = positive ? 0.0f : 1.0f;
    // The same four faces are in play whichever way the leaf goes. Forward from spread 1 and back
    // from spread 2 both give 1 here: face 2 lies on the left, 3 and 4 are on the leaf, and 5 lies
    // on the right. Only the starting progress differs, 0 or 1.
    turnStartPage_ = positive ? currentPage_ : currentPage_ - 1;
    middlePage->startAnim(positive ? BookVisuals::PageDirection::Right2Left
                                   : BookVisuals::PageDirection::Left2Right);
    middlePage->setPageProgress(startProgress_);

    const int first = 2 * turnStartPage_;
    faceVisuals[leftFace].setFace(faceAt(first), storyTitleWidth);
    faceVisuals[rightFace].setFace(faceAt(first + 3), storyTitleWidth);
    middleFaceVisuals[0].setFace(faceAt(first + 1), storyTitleWidth);
    middleFaceVisuals[1].setFace(faceAt(first + 2), storyTitleWidth);
    middlePage->applyUVS();
    return true;
}

// The movement is relative to where the leaf was lifted. On a backward turn the start is 1, so a
// movement of -0.3 puts the leaf at 0.7.
void KXStoryBook::setPageProgress(float moved) {
    middlePage->setPageProgress(engine::clamp01(startProgress_ + moved));
}

void KXStoryBook::endTurnPage(bool positive) {
    if (state_ != State::turningPage) {
        return;
    }
    post(akPageDown);
    // The fall passes absolute progress through setPageProgress, which adds startProgress_; left
    // at 1 after a backward lift, it would pin the leaf at 1.
    startProgress_ = 0.0f;
    const float from = middlePage->pageProgress();
    const float to = positive ? 1.0f : 0.0f;
    const auto fall = [=, this](float progress) {
        setPageProgress(engine::lerp(from, to, progress));
    };
    // The landing side alone decides the new spread. A leaf lifted backward from spread 2 has
    // turnStartPage_ 1: dropped to the left it lands on 2 again, dropped to the right on 1. The
    // page is captured by value when the fall begins.
    const auto land = [this, page = turnStartPage_ + (positive ? 1 : 0)] {
        currentPage_ = page;
        updateFaces();
        state_ = State::open;
        middlePage->endAnim();
    };
    // The time shrinks with the distance left: from 0.6 to 1 at 0.35 seconds a turn takes 0.14
    // seconds. The state stays turningPage until landing, so no second lift can start meanwhile.
    actionManager_.doTimedAction(std::abs(to - from) * turnPageTime, bind(fall), bind(land));
}

void KXStoryBook::reflection_turnPage(bool right) {
    if (startTurnPage(right)) {
        endTurnPage(right);
    }
}

void KXStoryBook::reflectionButtonClicked(int buttonIndex) {
    const int perFace = faceVisuals[leftFace].UICount();
    // With four slots to a face, button 5 is slot 1 of the right face. An index beyond both faces
    // makes at() throw.
    const FaceVisuals& face = faceVisuals.at(buttonIndex / perFace);
    const int slot = buttonIndex % perFace;
    if (state_ == State::open && face.showsThumbnail(slot)) {
        playVideo(face.currentFace->videos.at(slot));
        post(akVideoSelect);
    }
}

std::string KXStoryBook::StoryTitle(int world, int level, EntryType type) {
    const std::string key = storyTitleKey(world, level, type);
    const Ref<NVLocalizationStrings> strings = NVLocalizationStrings::Shared();
    // Without a selected language the title is quietly empty; only a key missing from a loaded
    // table is logged.
    if (!strings || !strings->selected()) {
        return {};
    }
    if (std::optional<std::string> title = strings->tryGetString(key)) {
        return *std::move(title);
    }
    // A damaged text table costs the title, not the book.
    engine::log::error("{}: there is no text \"{}\", the title of a story video",
                       strings->logName(), key);
    return {};
}

std::string KXStoryBook::getAkVideoName(const std::optional<LevelPath>& path, EntryType type) {
    // This comes before the path is read, so the opening video may have none. For a start or end
    // video an empty path makes value() throw. World 0, level 1 with StartVideo gives
    // "CS_W1_2_Entrance".
    if (type == EntryType::PreGame) {
        return "CS_Game_entrance";
    }
    if (type == EntryType::CinematicLevel) {
        return {};
    }
    return fmt::format("CS_W{}_{}_{}", path.value().world + 1, path.value().level + 1,
                       type == EntryType::StartVideo ? "Entrance" : "Exit");
}

void KXStoryBook::whenCreated() {
    for (FaceVisuals& face : faceVisuals) {
        face.init();
    }
    for (MiddlePage& side : middleFaceVisuals) {
        // The leaf borrows its locked look from the first flat slot, read here before open() puts
        // any entries on the faces.
        side.init(*middlePage, faceVisuals[leftFace].videoVisuals.at(0).image->sprite);
    }
    menuControl_.controlTypeCanged.add(bind(&KXStoryBook::updateArrows));
}

void KXStoryBook::eachFrame() {
    // The book's shade lies over the whole map; the map painted already shaded costs a screen less.
    engine::screen::foldShade();
    const bool inputUsed = menuControl_.Update();
    actionManager_.Update(engine::time::delta());
    // Back closes the book only if the menu control did not already use this frame's input.
    if (!inputUsed && input_.MenuBack()) {
        hud->storyCloseAction();
    }
}

void KXStoryBook::open(bool animation) {
    // Collected at the first opening and kept. The flat faces and the leaf hold pointers into this
    // vector, so changing it while they are shown would leave them dangling.
    if (faces_.empty()) {
        faces_ = collectStoryFaces(*thubailsPairs, faceVisuals[leftFace].UICount());
    }
    object().setActive(true);

    const Callback<> showFaces = bind([this] {
        // Borrowing turningPage for the fade keeps page turns and video clicks out until fadeTime
        // has passed, as both ask for State::open.
        state_ = State::turningPage;
        actionManager_.doTimedAction(fadeTime, nullptr, bind([this] { state_ = State::open; }));
    });
    if (animation) {
        state_ = State::opening;
        playClip(openAnim, akOpen, showFaces);
    } else {
        showFaces();
    }

    input_.setPriority(inputPriority);
    const engine::ui::Image& first = *faceVisuals[leftFace].videoVisuals.at(0).image;
    menuControl_.Start(first.component<engine::ui::Selectable>(), input_);
    // The faces are filled right away, even while the opening clip still plays. currentPage_ is
    // not reset, so the book reopens at the spread where it was left.
    updateFaces();
}

void KXStoryBook::finishClosing() {
    object().setActive(false);
    state_ = State::closed;
    input_.setToMinPriority();
    menuControl_.End();
}

void KXStoryBook::playClip(const std::string& clip, engine::audio::Id sound, Callback<> then) {
    post(sound);
    // The callback is timed by the clip's length and is not tied to the clip itself, so
    // stopAllActions can cancel it.
    actionManager_.doTimedAction(anim->play(clip)->length(), nullptr, std::move(then));
}

// Null past the end becomes a blank page. Five faces make three spreads, and the last asks for
// faces 4 and 5, of which 5 does not exist.
const StoryFace* KXStoryBook::faceAt(int index) const {
    return index < std::ssize(faces_) ? &faces_.at(index) : nullptr;
}

void KXStoryBook::updateFaces() {
    faceVisuals[leftFace].setFace(faceAt(2 * currentPage_), storyTitleWidth);
    faceVisuals[rightFace].setFace(faceAt(2 * currentPage_ + 1), storyTitleWidth);
    updateArrows();
}

// Depends on both the spread and the kind of input, so it runs after updateFaces and again
// whenever the control type changes.
void KXStoryBook::updateArrows() {
    // Fingers and the mouse drag the pages.
    const bool drags =
        (KXInput::LastControllerType() & (KXInput::TouchScreen | KXInput::Mouse)) != 0;
    leftButton->interactable = !drags && hasLeft();
    rightButton->interactable = !drags && hasRight();
}

void KXStoryBook::playVideo(const VideoEntry& entry) {
    // A cinematic level has no video to play; it is started through the level select by its path.
    if (entry.entryType == EntryType::CinematicLevel) {
        hud->menuUI()->fireLevelSelect(entry.unlockPath);
    } else {
        KXMapData::playVideo(*entry.subtitleManager, entry.assetName, nullptr,
                             getAkVideoName(entry.unlockPath, entry.entryType), nullptr);
    }
}

void KXStoryBook::post(engine::audio::Id sound) const {
    engine::audio::postEvent(sound, object());
}

void KXStoryBook::describe(engine::TypeBuilder<KXStoryBook>& type) {
    using Self = KXStoryBook;
    type.field("faceVisuals", &Self::faceVisuals)
        .field("middleFaceVisuals", &Self::middleFaceVisuals)
        .field("anim", &Self::anim)
        .field("openAnim", &Self::openAnim)
        .field("closeAnim", &Self::closeAnim)
        .field("middlePage", &Self::middlePage)
        .field("fadeTime", &Self::fadeTime)
        .field("turnPageTime", &Self::turnPageTime)
        .field("thubailsPairs", &Self::thubailsPairs)
        .field("akOpen", &Self::akOpen)
        .field("akClose", &Self::akClose)
        .field("akPageUp", &Self::akPageUp)
        .field("akPageDown", &Self::akPageDown)
        .field("akVideoSelect", &Self::akVideoSelect)
        .field("storyTitleWidth", &Self::storyTitleWidth)
        .field("leftButton", &Self::leftButton)
        .field("rightButton", &Self::rightButton)
        .method("reflection_turnPage", &Self::reflection_turnPage)
        .method("reflectionButtonClicked", &Self::reflectionButtonClicked);
}
ENGINE_REGISTER(KXStoryBook);

}  // namespace quillon
