/*
 * Fills a face of the story book with its world's name and its stories' pictures and titles.
 * `AFaceVisuals::setFace` walks through the slots and leaves the drawing to the subclasses:
 * `FaceVisuals` uses UI images and texts, and `MiddlePage` uses tiles of the turning leaf. Both
 * `init` methods record starting looks that the later calls depend on, so they must run before
 * `setFace`. The leaf's new texture coordinates still have to be sent with `BookPage::applyUVS`,
 * which isn't called here.
 */
#include "hud/story_book/face_visuals.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/catalogue/map_data.hpp"
#include "hud/story_book/book_page.hpp"
#include "hud/story_book/story_book.hpp"
#include "hud/text/string_operations.hpp"

namespace quillon {

namespace {
constexpr int backgroundTile = 0;
}

// A null face clears the world's name and disables the slots. With 2 stories and 3 slots, slot 2
// is disabled; stories beyond `UICount()` are left out. A locked story keeps its slot, but gets a
// null sprite and an empty title.
void AFaceVisuals::setFace(const StoryFace* face, float textWidth) {
    currentFace = face;
    worldTextUi->text =
        face ? KXMapData::Shared()->DefaultGame().getWorld(face->worldIndex).Name() : "";
    for (int slot = 0; slot < UICount(); ++slot) {
        const bool used = face && slot < std::ssize(face->videos);
        setVideoEabled(slot, used);
        if (!used) {
            continue;
        }
        const StoryEntry& entry = face->videos[slot];
        const LevelPath& path = entry.unlockPath;
        const bool unlocked = entry.isUnlocked();
        setSprite(slot, unlocked ? entry.thubnail : nullptr);
        setText(slot,
                unlocked ? KXStoryBook::StoryTitle(path.world, path.level, entry.entryType) : "",
                textWidth);
    }
}

void AFaceVisuals::describe(engine::TypeBuilder<AFaceVisuals>& type) {
    type.field("worldTextUi", &AFaceVisuals::worldTextUi);
}

void FaceVisuals::init() {
    // The first title's scale serves as the upper limit for all slots. It has to be read before
    // `setText` shrinks that title.
    maxTextScale_ = videoVisuals.at(0).title->transform().localScale();
}

bool FaceVisuals::showsThumbnail(int slot) const {
    const engine::ui::Image& image = *videoVisuals.at(slot).image;
    return image.shownSprite() != image.sprite;
}

void FaceVisuals::setVideoEabled(int slot, bool enabled) {
    videoVisuals.at(slot).image->object().setActive(enabled);
}

void FaceVisuals::setSprite(int slot, Ref<engine::Sprite> sprite) {
    videoVisuals.at(slot).image->overrideSprite = std::move(sprite);
}

void FaceVisuals::setText(int slot, const std::string& text, float width) {
    engine::ui::Text& title = *videoVisuals.at(slot).title;
    title.text = text;
    // Measured after the new text is set. If the text is too wide, the title shrinks to fit, and
    // the sign of x keeps a mirrored title mirrored: a limit of (-1, 1, 1), width 200 and
    // preferred width 400 give (-0.5, 0.5, 0.5).
    const float fitting = width / title.preferredWidth();
    title.transform().setLocalScale(maxTextScale_.y > fitting
                                        ? Vec3(engine::sign(maxTextScale_.x), 1.0f, 1.0f) * fitting
                                        : maxTextScale_);
}

void FaceVisuals::VideoVisual::describe(engine::TypeBuilder<VideoVisual>& type) {
    type.field("image", &VideoVisual::image)
        .field("title", &VideoVisual::title)
        .field("titleBg", &VideoVisual::titleBg);
}

void FaceVisuals::describe(engine::TypeBuilder<FaceVisuals>& type) {
    type.base<AFaceVisuals>().field("videoVisuals", &FaceVisuals::videoVisuals);
}

void MiddlePage::init(BookVisuals::BookPage& leaf, Ref<engine::Sprite> lockedLook) {
    leaf_ = leaf;
    lockedLook_ = std::move(lockedLook);
    // Must read the tiles before `showBackground` overwrites their sprite and flip, as these
    // values are used to bring the pictures back.
    for (MiddleVideoVisual& visual : visuals) {
        visual.flipped = leaf.tiles.at(visual.middleTilePos).flipped;
        visual.coverSprite = leaf.tiles.at(visual.textBgTilePos).sprite;
        visual.initialScale = visual.title->transform().localScale();
    }
}

// Enabling restores just the title; the pictures follow from the `setSprite` call that `setFace`
// makes next. Disabling makes both tiles look like the background, since a tile can't be switched
// off by itself.
void MiddlePage::setVideoEabled(int slot, bool enabled) {
    const MiddleVideoVisual& visual = visuals.at(slot);
    visual.title->setEnabled(enabled);
    if (!enabled) {
        showBackground(visual.middleTilePos);
        showBackground(visual.textBgTilePos);
    }
}

void MiddlePage::setSprite(int slot, Ref<engine::Sprite> sprite) {
    const MiddleVideoVisual& visual = visuals.at(slot);
    // A locked story arrives as null and gets the locked look.
    showPicture(visual.middleTilePos, sprite ? sprite : lockedLook_, visual.flipped);
    showPicture(visual.textBgTilePos, visual.coverSprite, std::nullopt);
}

void MiddlePage::setText(int slot, const std::string& text, float width) {
    const MiddleVideoVisual& visual = visuals.at(slot);
    visual.title->text = text;
    engine::Transform& place = visual.title->transform();
    // Dividing by the parent's scale turns the width into the title's local units. Width 3 under a
    // parent at 0.5 is 6; a text 12 wide then fits at 0.5, and an initial scale of 0.8 is
    // multiplied by 0.625. The factor never exceeds 1, and `abs` lets a mirrored title keep its
    // sign.
    const float fitting =
        width / place.parent()->localScale().x / StringOperations::getLocalWidth(*visual.title);
    place.setLocalScale(visual.initialScale *
                        std::min(1.0f, fitting / std::abs(visual.initialScale.x)));
}

void MiddlePage::showPicture(int tile, Ref<engine::Sprite> sprite, std::optional<bool> flipped) {
    // `dontScaleUV` also tells that the tile is showing the background. The corners are refreshed
    // before `setSprite`, which computes the texture coordinates from them.
    if (BookVisuals::TileInfo& info = leaf_->tiles.at(tile); info.dontScaleUV) {
        info.dontScaleUV = false;
        info.flipped = flipped.value_or(info.flipped);
        info.refreshCorners(*leaf_);
    }
    leaf_->setSprite(tile, std::move(sprite));
}

// Gives the tile the background's sprite and flip, stretched over the whole page, so that it shows
// the part of the picture that belongs at its place.
void MiddlePage::showBackground(int tile) {
    const BookVisuals::TileInfo& background = leaf_->tiles.at(backgroundTile);
    if (BookVisuals::TileInfo& info = leaf_->tiles.at(tile); !info.dontScaleUV) {
        info.dontScaleUV = true;
        info.flipped = background.flipped;
        info.refreshCorners(*leaf_);
    }
    leaf_->setSprite(tile, background.sprite);
}

void MiddlePage::MiddleVideoVisual::describe(engine::TypeBuilder<MiddleVideoVisual>& type) {
    type.field("middleTilePos", &MiddleVideoVisual::middleTilePos)
        .field("textBgTilePos", &MiddleVideoVisual::textBgTilePos)
        .field("title", &MiddleVideoVisual::title);
}

void MiddlePage::describe(engine::TypeBuilder<MiddlePage>& type) {
    type.base<AFaceVisuals>().field("visuals", &MiddlePage::visuals);
}

}  // namespace quillon
