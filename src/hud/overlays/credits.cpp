/*
 * Shows the credits as the camera travels along them. At the start every entry is hidden and, if
 * there are any, a tracker adds up their lengths into start points. Each frame the camera's place
 * is converted to the roll's own space; the tracker finds the entries that show there, hides those
 * that have left and gives the rest an alpha, which each entry applies to the colours it recorded
 * when created.
 */
#include "hud/overlays/credits.hpp"

#include <algorithm>
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

Color KXCreditsEntryUI::TextItem::ItemColor() const {
    return textMesh->color;
}

void KXCreditsEntryUI::TextItem::setItemColor(Color color) {
    textMesh->color = color;
}

void KXCreditsEntryUI::TextItem::describe(engine::TypeBuilder<TextItem>& type) {
    type.field("textMesh", &TextItem::textMesh);
}

Color KXCreditsEntryUI::SpriteItem::ItemColor() const {
    return sprite->color;
}

void KXCreditsEntryUI::SpriteItem::setItemColor(Color color) {
    sprite->color = color;
}

void KXCreditsEntryUI::SpriteItem::describe(engine::TypeBuilder<SpriteItem>& type) {
    type.field("sprite", &SpriteItem::sprite);
}

void KXCreditsEntryUI::forAllItems(engine::FunctionRef<void(AItem&)> visit) {
    std::ranges::for_each(textItems, visit);
    std::ranges::for_each(spriteItems, visit);
}

void KXCreditsEntryUI::whenCreated() {
    // setAlpha() works from this recorded colour, not the live one, so calls do not compound: a
    // base alpha of 0.8 at 0.5 gives 0.4 every time.
    forAllItems([](AItem& item) { item.baseColor = item.ItemColor(); });
}

void KXCreditsEntryUI::setAlpha(float alpha) {
    forAllItems([alpha](AItem& item) {
        item.setItemColor(item.baseColor.withAlpha(item.baseColor.a * alpha));
    });
}

void KXCreditsEntryUI::describe(engine::TypeBuilder<KXCreditsEntryUI>& type) {
    type.field("textItems", &KXCreditsEntryUI::textItems)
        .field("spriteItems", &KXCreditsEntryUI::spriteItems)
        .field("effectLengthTierId", &KXCreditsEntryUI::effectLengthTierId);
}
ENGINE_REGISTER(KXCreditsEntryUI);

void KXCreditsUI::EffectLengthTier::describe(engine::TypeBuilder<EffectLengthTier>& type) {
    type.field("length", &EffectLengthTier::length)
        .field("fadeLength", &EffectLengthTier::fadeLength);
}

// Lengths 10 and 20 give start points 0, 10, 30. Entry 0 is switched on to match leftI_ and
// rightI_, which begin at 0; the roll must not be empty.
KXCreditsUI::RuntimeTracker::RuntimeTracker(KXCreditsUI& roll) : ui_(roll), startPoints_{0.0f} {
    for (int entry = 0; entry < std::ssize(roll.entries); ++entry) {
        startPoints_.push_back(startPoints_.back() + tierOf(entry).length);
    }
    roll.entries.at(0)->object().setActive(true);
}

const KXCreditsUI::EffectLengthTier& KXCreditsUI::RuntimeTracker::tierOf(int entry) const {
    return ui_->lengthTiers.at(ui_->entries.at(entry)->effectLengthTierId);
}

// With start points 0, 10, 30 and x = 12, two are passed, so entry 1 holds x; if entry 0 fades
// over 3, 12 < 13 and the result is {0, 1}. The clamp maps places off either end to the first or
// last entry. A negative fade never brings a neighbour in.
std::pair<int, int> KXCreditsUI::RuntimeTracker::findInterval(float x) const {
    const int last = static_cast<int>(ui_->entries.size()) - 1;
    const int passed =
        static_cast<int>(std::ranges::upper_bound(startPoints_, x) - startPoints_.begin());
    const int at = engine::clamp(passed - 1, 0, last);
    const bool previousShows = at > 0 && x < startPoints_[at] + tierOf(at - 1).fadeLength;
    const bool nextShows = at < last && startPoints_[at + 1] - tierOf(at + 1).fadeLength < x;
    return {at - previousShows, at + nextShows};
}

void KXCreditsUI::RuntimeTracker::update(float x) {
    const auto [left, right] = findInterval(x);
    // No entry outside the old range is active, so checking that range is enough.
    for (int entry = leftI_; entry <= rightI_; ++entry) {
        if (entry < left || entry > right) {
            ui_->entries[entry]->object().setActive(false);
        }
    }
    leftI_ = left;
    rightI_ = right;
    for (int entry = left; entry <= right; ++entry) {
        ui_->entries[entry]->object().setActive(true);
        ui_->entries[entry]->setAlpha(alphaOf(entry, x));
    }
}

// Takes the entry's local x as its middle. With length 10, a fade of 4 is full up to 5 away and
// half at 7; a fade of -4 is full up to 1 away and half at 3. With no fade the division gives
// infinity, and alpha drops straight to 0.
float KXCreditsUI::RuntimeTracker::alphaOf(int entry, float x) const {
    const EffectLengthTier& tier = tierOf(entry);
    const float fullReach = tier.length / 2.0f + std::min(tier.fadeLength, 0.0f);
    const float beyond =
        std::abs(x - ui_->entries[entry]->transform().localPosition().x) - fullReach;
    return beyond <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - beyond / std::abs(tier.fadeLength));
}

void KXCreditsUI::whenStarted() {
    for (const Ref<KXCreditsEntryUI>& entry : entries) {
        entry->object().setActive(false);
    }
    if (!entries.empty()) {
        tracker_.emplace(*this);
    }
}

void KXCreditsUI::eachFrame() {
    if (tracker_) {
        tracker_->update(transform().inverseTransformPoint(KXCamera::Shared()->position()).x);
    }
}

void KXCreditsUI::describe(engine::TypeBuilder<KXCreditsUI>& type) {
    type.field("entries", &KXCreditsUI::entries).field("lengthTiers", &KXCreditsUI::lengthTiers);
}
ENGINE_REGISTER(KXCreditsUI);

}  // namespace quillon
