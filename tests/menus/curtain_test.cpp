/*
 * Runs the loading curtain, its progress bar and the corner spinner frame by frame, and checks
 * when callbacks fire, what the time scale is and what the screen shows. A load closes the
 * curtain, does its work and polls until the poll answers true, then opens again; a second load
 * during that time is refused. Tests therefore wait for a state before they look or load again.
 */
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "foundation/time_scale.hpp"
#include "menus/loading_bar.hpp"
#include "support/game/menu_test.hpp"

namespace quillon {
namespace {

using CurtainTest = MenuTest;
using State = KXMenuLoading::State;
using testing::ElementsAre;

TEST_F(CurtainTest, ClosesOverAPauseHoldsTheGameAndOpensFiveFramesAfterTheLoad) {
    // The curtain must close in spite of this pause, so load puts the scale at 1 at once; during
    // the polls it is 0. The 1.25 set meanwhile shows once loading is over.
    TimeScaleManager::SetTimeScale(KXTimeLevel::Menu, 0.0f);
    std::vector<int> polled;
    int loadedAt = 0;
    const auto poll = [&](int frame) {
        EXPECT_EQ(engine::time::scale(), 0.0f);
        polled.push_back(frame);
        return frame == 2;
    };
    ASSERT_TRUE(curtain->load([&] { loadedAt = engine::time::frameCount(); }, {poll}));
    EXPECT_FALSE(curtain->load([] { ADD_FAILURE(); }));
    EXPECT_EQ(engine::time::scale(), 1.0f);

    TimeScaleManager::SetTimeScale(KXTimeLevel::Menu, 1.25f);
    ASSERT_TRUE(runUntil([&] { return curtain->state() == State::afterLoading; }));
    EXPECT_THAT(polled, ElementsAre(0, 1, 2));
    EXPECT_EQ(engine::time::frameCount() - loadedAt, 5);
    EXPECT_EQ(engine::time::scale(), 1.25f);
}

TEST_F(CurtainTest, QueuedWorkRunsInOrderOnceItHasGone) {
    std::vector<int> order;
    // Nothing is loading yet, so this runs at once; the next two are held back, and a -1 would
    // show that the curtain was still open.
    curtain->waitIfLoading([&] { order.push_back(0); });
    curtain->load({});
    curtain->waitIfLoading([&] { order.push_back(curtain->isOpen() ? -1 : 1); });
    curtain->waitIfLoading([&] { order.push_back(2); });
    EXPECT_THAT(order, ElementsAre(0));
    run(curtain->totalTime + 0.3f);
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
}

TEST_F(CurtainTest, EverySchemeHidesTheWholeScreenEvenAtALowFrameRate) {
    // The background has full blue, so a blue value of 150 or more in the sampled row means that
    // the curtain leaves a gap there.
    camera->cam()->backgroundColor = {1.0f, 0.0f, 1.0f};
    engine::screen::setSize({468, 200});
    frameTime = 0.19;
    for (int scheme = 0; scheme < 4; ++scheme) {
        curtain->load({}, {}, scheme);
        ASSERT_TRUE(runUntil([&] { return curtain->state() == State::loading; }));
        const engine::Image picture = engine::screen::capture();
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_LT(picture.pixel(x, 5)[2], 150) << "scheme " << scheme << " at " << x;
        }
        ASSERT_TRUE(runUntil([&] { return !curtain->isOpen(); }));
    }
}

TEST_F(CurtainTest, TheBarFillsSegmentBySegment) {
    curtain->anim->object().setActive(true);
    KXLoadingBar& bar = *curtain->loadingBar;
    bar.setProgress(0.25f);
    bar.setEnabled(true, true);
    ASSERT_TRUE(runUntil([&] { return bar.state() == KXLoadingBar::State::enabled; }));
    // At 0.25 the fill ends halfway through renderer 2, with renderer 1 full and renderer 3 still
    // empty.
    EXPECT_FLOAT_EQ(bar.renderers[1].state->time, 1.0f);
    EXPECT_FLOAT_EQ(bar.renderers[2].state->time, 0.5f);
    EXPECT_FLOAT_EQ(bar.renderers[3].state->time, 0.0f);

    bar.setEnabled(false, true);
    EXPECT_TRUE(runUntil([&] { return !bar.object().activeSelf(); }));
}

TEST_F(CurtainTest, ASecondSpinnerIsRefused) {
    const auto first = spawn<KXCornerLoading>("include: /Quillon/Menus/corner_spinner");
    expectError("multiple instances");
    spawn("include: /Quillon/Menus/corner_spinner");
    EXPECT_EQ(KXCornerLoading::Shared(), first);
    EXPECT_FALSE(first->Enabled());
}

}  // namespace
}  // namespace quillon
