/*
 * Runs three overlays in a live scene and reads back what they show: the boss bar's pictures, the
 * opacity of the credits and the slots that floating texts take. Each test spawns its overlay,
 * changes its input and lets time or frames pass before it looks, because the overlays react over
 * time.
 */
#include "engine/render/text_mesh.hpp"
#include "hud/overlays/boss_health_bar.hpp"
#include "hud/overlays/credits.hpp"
#include "hud/overlays/text_notification.hpp"
#include "support/game/menu_test.hpp"

namespace quillon {
namespace {

using OverlaysTest = MenuTest;

/// The pictures that still show, from the left.
std::string pipsOf(const KXBossHPBarUI& bar) {
    std::string pips;
    // The first pair in the list is the rightmost on screen, so the walk goes backwards to read
    // from the left.
    for (auto pair = bar.pairs.rbegin(); pair != bar.pairs.rend(); ++pair) {
        if ((*pair)->object().activeSelf()) {
            pips += (*pair)->leftImage->alpha() > 0.5f ? '#' : '.';
            pips += (*pair)->rightImage->alpha() > 0.5f ? '#' : '.';
        }
    }
    return pips;
}

TEST_F(OverlaysTest, TheBossBarEmptiesFromTheLeftAndStopsAtZero) {
    const auto bar = spawn<KXBossHPBarUI>(
        "{components: [ui.Canvas], children: [{include: /Quillon/Menus/Overlays/boss_bar}]}");
    const auto hit = [&](int times) {
        for (int i = 0; i < times; ++i) {
            bar->decreaseHpByOne();
            run(0.4f);
        }
    };
    // The bar has been given no health yet, so this hit must leave 0 and not -1.
    hit(1);
    EXPECT_EQ(bar->leftHealt(), 0);

    // With true a hit empties half a pair: four pairs make eight pips, and three hits leave five.
    // With false, further down, one hit empties a whole pair.
    bar->setVisible(true, 4, true);
    hit(1);
    EXPECT_NEAR(bar->pairs[0]->rightImage->color().r, bar->hpColor.evaluate(1.0f / 7.0f).r, 0.001f);
    hit(2);
    EXPECT_EQ(pipsOf(*bar), "...#####");
    // Four equal pairs put the last centre at 7/8 of the width, which is 3/8 to the right of the
    // middle.
    EXPECT_NEAR(bar->pairs[0]->transform().localPosition().x, bar->tr->size().x * 3 / 8, 0.01f);

    bar->setVisible(true, 2, false);
    hit(1);
    EXPECT_EQ(pipsOf(*bar), "..##");
    hit(3);
    EXPECT_EQ(bar->leftHealt(), 0);
}

TEST_F(OverlaysTest, CreditsShowOnlyNearTheCameraEvenAfterAJump) {
    const auto roll = spawn<KXCreditsUI>(R"(
        components: [{KXCreditsUI: {entries: [a, b, c], lengthTiers: [{length: 10, fadeLength: 2}]}}]
        children:
          - {id: a, position: [5, 0], components: &entry [TextMesh, {KXCreditsEntryUI: {textItems: [{textMesh: self}]}}]}
          - {id: b, position: [15, 0], components: *entry}
          - {id: c, position: [25, 0], components: *entry}
    )");
    // No alpha is negative, so -1 tells an entry that is switched off from one that is active at
    // alpha 0, as the last one is at 99.
    constexpr float off = -1.0f;
    // An entry is solid within 5 of the camera and fades over the next 2. At 18.5 entry c is 6.5
    // away and shows (7 - 6.5) / 2 = 0.25.
    const std::pair<float, std::array<float, 3>> rows[] = {
        {-1.0f, {0.5f, off, off}}, {25.0f, {off, off, 1.0f}},   {11.0f, {0.5f, 1.0f, off}},
        {15.0f, {off, 1.0f, off}}, {18.5f, {off, 1.0f, 0.25f}}, {99.0f, {off, off, 0.0f}},
    };
    for (const auto& [x, alphas] : rows) {
        camera->setPosition({x, 0, -10});
        runFrames(2);
        for (int i = 0; i < 3; ++i) {
            const KXCreditsEntryUI& entry = *roll->entries[i];
            EXPECT_FLOAT_EQ(entry.object().activeSelf() ? entry.textItems[0].ItemColor().a : off,
                            alphas[i])
                << "entry " << i << " at " << x;
        }
    }
}

TEST_F(OverlaysTest, FloatingTextsTakeAlternatingSlotsAndFreeThem) {
    const auto host = spawn<KXSimpleTextNotification>("include: /Quillon/Menus/text_notification");
    const auto slots = [&] {
        std::vector<int> found;
        for (const auto& text : engine::findComponents<engine::TextMesh>()) {
            found.push_back(engine::roundToInt(text->transform().position().y / host->textHeight));
        }
        return found;
    };
    // Game time stands still from here, yet the texts must go on ageing while run() passes.
    engine::time::setScale(0.0f);
    KXSimpleTextNotification::showText("first");
    run(1.0f);
    KXSimpleTextNotification::showText("second");
    KXSimpleTextNotification::showText("third");
    EXPECT_THAT(slots(), testing::ElementsAre(0, -1, 1));

    // The first text is now 3.1 seconds old and gone, the other two are 2.1 and stay, so the
    // fourth takes the freed slot 0.
    run(2.1f);
    KXSimpleTextNotification::showText("fourth");
    EXPECT_THAT(slots(), testing::ElementsAre(-1, 1, 0));
    run(3.1f);
    EXPECT_TRUE(slots().empty());
    EXPECT_FALSE(host->enabled());
}

}  // namespace
}  // namespace quillon
