// What a lesson shows: its text, its pictures and their fades, and its clip.

#include "engine/animation/clip_player.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/time_scale.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resources.hpp"
#include "hud/overlays/joypad_tutorial_ui.hpp"
#include "menus/components/localizable_text.hpp"
#include "menus/gui/safe_area.hpp"

namespace quillon {

// Sets up the chosen variant with its pictures still transparent; fadeIn() then brings them up. If
// the text key is not found, the text keeps the key it had.
void KXJoypadTutorialUI::showPictures() {
    const StateData& variant = shown();
    if (NVLocalizationStrings::Shared()->tryGetString(variant.textKey)) {
        text->setKey(variant.textKey);
    }
    // Equal minimum and maximum anchors pin the text to one point instead of stretching it.
    textTr->setAnchorMin(variant.textAnchor);
    textTr->setAnchorMax(variant.textAnchor);
    textTr->setPosition(variant.textPos);

    // All pictures are reset first, since the last lesson may have used others. The new selection
    // starts at alpha 0, and an index outside the list throws.
    for (const ImageInfo& image : images) {
        image.setActive(false);
        image.setAlpha(0.0f);
    }
    selectedImages_.clear();
    for (const int index : variant.usedImages) {
        images.at(index).setActive(true);
        selectedImages_.push_back({.index = index});
    }
}

void KXJoypadTutorialUI::refreshSafeArea() {
    // Falls back to 0 for other variants and devices, so a raise from an earlier lesson does not
    // linger.
    const float raise =
        shown().effectedByIpadOffset && KXResources::isTablet() ? tabletBottomOffset : 0.0f;
    for (const Ref<engine::ui::Box>& area : safeAreas) {
        Norvak::UI::ScreenSafeArea::fit(*area, area->parentBox()->rect(), raise);
    }
}

void KXJoypadTutorialUI::fadeIn(Callback<> onFinish) {
    fading_ = true;
    visibility_ = Visibility::FadingIn;
    // Game time slows as the pictures appear: at progress 0.25 it runs at 0.75, at the end it
    // stands still. showOkButton_ is read at each step, so lessons without an OK button leave time
    // alone.
    const auto slowDown = [this](float progress) {
        if (showOkButton_) {
            TimeScaleManager::SetTimeScale(KXTimeLevel::Tutorial, 1.0f - progress);
            setOkAlpha(progress);
        }
    };
    // onFinish runs while the state still says FadingIn; fadeOut() does it the other way round and
    // settles its state first.
    fadePictures(1.0f, bind(slowDown), bind([this, onFinish] {
                     onFinish();
                     fading_ = false;
                     visibility_ = Visibility::Visible;
                 }));
}

void KXJoypadTutorialUI::fadeOut(Callback<> onFinish) {
    fading_ = true;
    visibility_ = Visibility::FadingOut;
    anim->stop();
    fadePictures(0.0f, {}, bind([this, onFinish] {
                     fading_ = false;
                     visibility_ = Visibility::Hidden;
                     onFinish();
                 }));
}

// Starts from the level each picture has now, so a fade that was cut short continues without a
// jump: from 0.6, a fade to 0 is at 0.3 halfway. The steps read selectedImages_ as they run, which
// is why play() stops them before the list is replaced.
void KXJoypadTutorialUI::fadePictures(float target, Callback<void(float)> alongside,
                                      Callback<> onFinish) {
    for (SelectedImage& picture : selectedImages_) {
        picture.startAlpha = picture.alpha;
    }
    const auto step = [this, target, alongside](float progress) {
        for (SelectedImage& picture : selectedImages_) {
            picture.alpha = engine::lerp(picture.startAlpha, target, progress);
            const ImageInfo& image = images[picture.index];
            // The level runs from 0 to 1 and is scaled only on output: 0.5 with a maximum of 0.8
            // shows as 0.4.
            image.setAlpha(picture.alpha * image.maxAlpha);
            image.setActive(true);
        }
        alongside(progress);
    };
    actionManager_.doTimedAction(FADE_TIME, bind(step), std::move(onFinish));
}

// Works on the OK pictures directly, without touching the levels kept in selectedImages_. At level
// 0 they are switched off, not just transparent.
void KXJoypadTutorialUI::setOkAlpha(float level) {
    for (const int index : okButtonImageIndexes) {
        const ImageInfo& image = images.at(index);
        image.setAlpha(level * image.maxAlpha);
        image.setActive(level > 0.0f);
    }
}

void KXJoypadTutorialUI::setOkButtonsEnabled(bool enabled) {
    for (const int index : okButtonImageIndexes) {
        // Some OK pictures may have no button; those are skipped.
        if (const auto button = images.at(index).image->component<engine::ui::Button>()) {
            button->setEnabled(enabled);
        }
    }
}

// Starts the clip but holds it still, so that the move does not run while the pictures are fading
// in. playClip() lets it go.
void KXJoypadTutorialUI::freezeClip() {
    if (const Ref<engine::ClipState> clip = anim->play(shown().stateName)) {
        clip->speed = 0.0f;
    }
}

void KXJoypadTutorialUI::playClip() {
    if (const Ref<engine::ClipState> clip = anim->play(shown().stateName)) {
        clip->speed = 1.0f;
    }
}

}  // namespace quillon
