/*
 * Shows a boss's health as a row of image pairs that fade as hits arrive. A modifier drives it: an
 * input other than a hit shows the bar and fills it, a hit takes one point, and either way the
 * health left is reported. The bar is updated per frame only while something is moving: setVisible
 * and decreaseHpByOne enable it, and eachFrame disables it once the action manager is empty.
 */
#include "hud/overlays/boss_health_bar.hpp"

#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "hud/in_level/game_hud.hpp"
#include "menus/menu_manager.hpp"

namespace quillon {

namespace {

constexpr float appearSeconds = 0.4f;
constexpr float hitSeconds = 0.3f;

// Keeps the alpha, or a half that has faded would reappear with the new colour.
void tint(engine::ui::Image& image, Color color) {
    image.setColor(color.withAlpha(image.alpha()));
}

}  // namespace

void KXBossHPBarHPPair::describe(engine::TypeBuilder<KXBossHPBarHPPair>& type) {
    type.field("leftImage", &KXBossHPBarHPPair::leftImage)
        .field("rightImage", &KXBossHPBarHPPair::rightImage)
        .field("tr", &KXBossHPBarHPPair::tr);
}
ENGINE_REGISTER(KXBossHPBarHPPair);

void KXBossHPBarUI::ensure() {
    if (!pairs.empty()) {
        return;
    }
    // Switched off before it is copied, so the copies start switched off too. It is itself the
    // first pair: with maxPairCount 10, nine copies are made.
    pairRes->object().setActive(false);
    pairs.push_back(pairRes);
    while (std::ssize(pairs) < maxPairCount) {
        pairs.push_back(engine::instantiate(pairRes, pairRes->transform().parent()));
    }
    setEnabled(false);
    object().setActive(false);
}

void KXBossHPBarUI::setVisible(bool visible, int pairCount, bool usePairs,
                               Ref<engine::Sprite> ownFace) {
    if (!visible) {
        object().setActive(false);
        return;
    }
    ensure();
    if (pairCount > std::ssize(pairs)) {
        throw std::out_of_range(
            fmt::format("the boss bar has room for {} pairs, not {}", pairs.size(), pairCount));
    }
    if (face) {
        face->overrideSprite = std::move(ownFace);
    }
    // A fade left from an earlier showing would go on changing the colours and alpha that are
    // reset here.
    actionManager_.stopAllActions();
    canvasGroup->alpha = 0.0f;
    actionManager_.doTimedAction(appearSeconds, canvasGroup->bind(&engine::ui::Group::setAlpha));
    setEnabled(true);
    object().setActive(true);
    usingPairs_ = usePairs;
    leftHp_ = maxHp_ = usePairs ? 2 * pairCount : pairCount;
    arrangePairs(pairCount);
}

void KXBossHPBarUI::arrangePairs(int count) {
    const float width = tr->size().x;
    for (int i = 0; i < std::ssize(pairs); ++i) {
        KXBossHPBarHPPair& pair = *pairs[i];
        pair.object().setActive(i < count);
        if (i >= count) {
            continue;
        }
        // At width 300 with 3 pairs the pitch is 100 and the pairs stand at 100, 0 and -100. Hits
        // take the highest index first, so the row empties from the negative end.
        const float pitch = width / count;
        const Vec3 scale = pair.transform().localScale();
        pair.leftImage->setColor(hpColor.evaluate(0.0f));
        pair.rightImage->setColor(hpColor.evaluate(0.0f));
        pair.transform().setLocalPosition({(width - pitch) / 2.0f - i * pitch, 0.0f, -0.01f});
        pair.transform().setLocalScale({pitch / pairRes->tr->size().x, scale.y, scale.z});
    }
}

void KXBossHPBarUI::decreaseHpByOne() {
    if (leftHp_ <= 0) {
        return;
    }
    --leftHp_;
    // Three pairs hold 6 points: the first hit leaves 5 and fades the left half of pair 2, the
    // next leaves 4 and fades its right half. Without pairs each hit fades both halves of one.
    const int hit = usingPairs_ ? leftHp_ / 2 : leftHp_;
    const bool fadesRight = !usingPairs_ || leftHp_ % 2 == 0;
    const bool fadesLeft = !usingPairs_ || !fadesRight;
    // The right half of the first pair fades with the last hit, so until then it carries the row's
    // current colour.
    const Color from = pairs.front()->rightImage->color();
    // Runs from 0 at full health to 1 at the last point: 5 left of 6 gives 0.2. With 0 left the
    // fixed 1.0 is used, which also spares a bar of one point a division by zero.
    const Color to =
        hpColor.evaluate(leftHp_ > 1 ? 1.0f - (leftHp_ - 1.0f) / (maxHp_ - 1.0f) : 1.0f);

    actionManager_.doTimedAction(
        hitSeconds, bind([=, this](float progress) {
            if (fadesLeft) {
                pairs[hit]->leftImage->setAlpha(1.0f - progress);
            }
            if (fadesRight) {
                pairs[hit]->rightImage->setAlpha(1.0f - progress);
            }
            for (int i = 0; i <= hit; ++i) {
                tint(*pairs[i]->leftImage, engine::lerp(from, to, progress));
                tint(*pairs[i]->rightImage, engine::lerp(from, to, progress));
            }
        }));
    setEnabled(true);
}

void KXBossHPBarUI::eachFrame() {
    if (actionManager_.count() == 0) {
        setEnabled(false);
    } else {
        actionManager_.Update(engine::time::delta());
    }
}

void KXBossHPBarUI::describe(engine::TypeBuilder<KXBossHPBarUI>& type) {
    type.field("canvasGroup", &KXBossHPBarUI::canvasGroup)
        .field("tr", &KXBossHPBarUI::tr)
        .field("pairRes", &KXBossHPBarUI::pairRes)
        .field("maxPairCount", &KXBossHPBarUI::maxPairCount)
        .field("hpColor", &KXBossHPBarUI::hpColor)
        .field("face", &KXBossHPBarUI::face);
}
ENGINE_REGISTER(KXBossHPBarUI);

Value KXBossHPBarModifier::handleInput(int port, const Value& /*payload*/) {
    KXBossHPBarUI& bar = *KXLevelContext::Shared()->menuManager->gameHud->bossHealthBar;
    if (static_cast<In>(port) == In::Hit) {
        bar.decreaseHpByOne();
    } else {
        bar.setVisible(true, hpPairCount, hasPairs, face);
    }
    // Sent after a hit on an empty bar too, with 0 again.
    fireTrigger(Out::HealthLeft, static_cast<float>(bar.leftHealt()));
    return {};
}

void KXBossHPBarModifier::describe(engine::TypeBuilder<KXBossHPBarModifier>& type) {
    type.base<KXModifierPos>()
        .field("hpPairCount", &KXBossHPBarModifier::hpPairCount)
        .field("hasPairs", &KXBossHPBarModifier::hasPairs)
        .field("face", &KXBossHPBarModifier::face);
}
ENGINE_REGISTER(KXBossHPBarModifier);

}  // namespace quillon
