#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "hud/story_book/face_visuals.hpp"
#include "input/input.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

class KXLevelSelectHud;

/// The book on the map in which the story's videos can be watched again, once they have been
/// reached. Its pages turn by dragging or by the arrow buttons.
class KXStoryBook : public engine::Component {
public:
    using EntryType = StoryEntryType;
    using Face = StoryFace;
    using VideoEntry = StoryEntry;

    /// `turningPage` also covers the moment after opening in which the faces come up.
    enum class State { closed, closing, open, opening, turningPage };

    std::array<FaceVisuals, 2> faceVisuals;       ///< Left and right.
    std::array<MiddlePage, 2> middleFaceVisuals;  ///< The leaf's right-hand side, and its other.
    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;
    Ref<BookVisuals::BookPage> middlePage;
    float fadeTime = 0.2f;
    float turnPageTime = 0.35f;  ///< For a whole turn.
    Ref<KXStoryVideoThubnails> thubailsPairs;
    engine::audio::Id akOpen;
    engine::audio::Id akClose;
    engine::audio::Id akPageUp;
    engine::audio::Id akPageDown;
    engine::audio::Id akVideoSelect;
    float storyTitleWidth = 5.0f;
    Ref<engine::ui::Button> leftButton;
    Ref<engine::ui::Button> rightButton;
    Ref<KXLevelSelectHud> hud;

    void setVisible(bool visible, bool animation);
    State state() const { return state_; }
    bool readyToClose() const { return state_ == State::open; }

    int currentPage() const { return currentPage_; }
    int pageCount() const { return (static_cast<int>(faces_.size()) + 1) / 2; }
    bool hasLeft() const { return currentPage_ > 0; }
    bool hasRight() const { return currentPage_ + 1 < pageCount(); }

    /// Lifts the leaf, toward the next spread when `positive`. False when it cannot.
    bool startTurnPage(bool positive);
    /// By how much of a turn the leaf has moved since it was lifted.
    void setPageProgress(float moved);
    /// Lets the leaf fall to the left when `positive`, whichever side it came from.
    void endTurnPage(bool positive);
    void reflection_turnPage(bool right);
    /// The slots of the left face, and then those of the right.
    void reflectionButtonClicked(int buttonIndex);

    /// Localized. Empty, after logging, when the texts lack it.
    static std::string StoryTitle(int world, int level, EntryType type);
    /// The sound event that goes with a video; empty for a cinematic level.
    static std::string getAkVideoName(const std::optional<LevelPath>& path, EntryType type);

    static void describe(engine::TypeBuilder<KXStoryBook>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void open(bool animation);
    void finishClosing();
    void playClip(const std::string& clip, engine::audio::Id sound, Callback<> then);
    const Face* faceAt(int index) const;
    void updateFaces();
    void updateArrows();
    void playVideo(const VideoEntry& entry);
    void post(engine::audio::Id sound) const;

    NVActionManager actionManager_;
    State state_ = State::closed;
    KXInput input_;
    KXMenuControlWithoutCursor menuControl_;
    std::vector<Face> faces_;
    int currentPage_ = 0;
    int turnStartPage_ = 0;  ///< The spread to the left of the leaf.
    float startProgress_ = 0.0f;
};

}  // namespace quillon
