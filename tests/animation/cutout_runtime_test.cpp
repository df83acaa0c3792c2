/*
 * Runs the current, legacy and middle cutout runtimes on the same figure and compares poses,
 * meshes and start events after a counted number of frames. The body's x is the frame shown, so a
 * position tells how far a clip, fade or sync has come. Around the runtimes, the cases cover the
 * components that copy a pose, follow a node or replace one.
 */
#include "animation/cutout/animation_syncs.hpp"
#include "animation/cutout/legacy/clip_corrections.hpp"
#include "animation/cutout/legacy/legacy_animation.hpp"
#include "animation/cutout/middle/sprite_animation.hpp"
#include "animation/cutout_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace quillon {
namespace {

using ::testing::ElementsAre;

// Records the clip indices that the animation reports as started; -1 means that it has stopped.
// The base SetUp must come first, since it makes the camera and the figure, and the listener is
// added after the object has been shown, so the list starts with what the test itself plays.
class CurrentRuntimeTest : public CutoutTest {
protected:
    void SetUp() override {
        CutoutTest::SetUp();
        animation = show("TBAnimation: {_animData: /figure}")->component<TBAnimation>();
        animation->animStarted.add([this](int index) { started.push_back(index); });
    }

    Ref<TBAnimation> animation;
    std::vector<int> started;
};

TEST_F(CurrentRuntimeTest, PlaysItsQueueIntoOneMeshFromBackToFront) {
    const ClipEntry kept = animation->playAnimation(firstHalf);
    animation->addToQueue(secondHalf)->speed = 0.5f;
    // The first frame shows the start of the clip, so four frames reach frame 3. The queue then
    // needs ten frames and, at half speed, twenty more, so it is over within the next forty.
    runFrames(4);
    EXPECT_NEAR(bodyX(*animation), 3, 1e-3f);
    runFrames(40);
    EXPECT_THAT(started, ElementsAre(firstHalf, secondHalf, -1));

    // The arm, with its taller second drawing, lies behind the body.
    const engine::Mesh& mesh = *animation->currentMesh();
    // Two quads of six indices. At frame 19 the arm comes first: its left edge is 18.5 and its top
    // 0.5, the full height of "b". Vertex 6 belongs to the body, whose trimmed "a" reaches down to
    // -0.25. The u of 0.5 is where "b" begins in the atlas, 100 of 200 pixels.
    ASSERT_EQ(mesh.triangles.size(), 12u);
    EXPECT_THAT(mesh.vertices()[0], IsNear(Vec3(18.5f, 0.5f, 0), 1e-3f));
    EXPECT_THAT(mesh.vertices()[6], IsNear(Vec3(19.5f, -0.25f, 0), 1e-3f));
    EXPECT_THAT(mesh.uvs[0], IsNear(Vec2(0.5f, 1), 1e-4f));
    EXPECT_EQ(mesh.colors[0], Color::neutral());

    animation->playAnimation(still);
    EXPECT_EQ(kept->index, firstHalf) << "an entry that a caller holds is not used again";
    // The arm hangs from the body, so hiding the body must leave no triangle of either.
    animation->findNode("body")->enabled = false;
    runFrames();
    EXPECT_TRUE(animation->currentMesh()->triangles.empty());
}

TEST_F(CurrentRuntimeTest, ATintFadedInSmallStepsShowsEachOneAndEndsWhereItAims) {
    constexpr int steps = 50;
    for (int step = 1; step <= steps; ++step) {
        // A step changes alpha by a fiftieth of its neutral value. Were such small changes skipped
        // as equal, the mesh would lag behind; the last step has to arrive at 0.
        const float alpha = Color::neutral().a * (1.0f - static_cast<float>(step) / steps);
        animation->setAlpha(alpha);
        runFrames();
        EXPECT_NEAR(animation->currentMesh()->colors[0].a, alpha, 1e-4f) << step;
    }
}

TEST_F(CurrentRuntimeTest, CrossFadesFromThePoseLastShown) {
    // Four tenths of the way from 0 to 15 is 6.
    animation->crossFade(still, 10.0f / 60);
    runFrames(4);
    EXPECT_NEAR(bodyX(*animation), 6, 0.01f);
    const float interrupted = bodyX(*animation);

    // The second fade starts from the mixed pose at 6, not from the clip that was being faded in.
    // Speed 0 holds its aim at frame 0, so half the fade gives 3, and once its ten frames are over
    // x is exactly 0.
    animation->crossFade(firstHalf, 10.0f / 60)->speed = 0;
    runFrames(5);
    EXPECT_NEAR(bodyX(*animation), interrupted / 2, 0.01f);
    runFrames(6);
    EXPECT_EQ(bodyX(*animation), 0);
}

TEST_F(CurrentRuntimeTest, StandsStillWhileUnseenAndThenGoesOn) {
    animation->playAnimation(firstHalf);
    lookAway(true);
    // Thirty frames would finish the ten-frame clip if it kept running. It takes one step before
    // it is found to be unseen, and later goes on from there instead of starting over. Stopping
    // and resuming both show up in the list of starts.
    runFrames(30);
    EXPECT_NEAR(animation->Time(), 1, 1e-3f);
    lookAway(false);
    runFrames(3);
    EXPECT_NEAR(animation->Time(), 3, 1e-3f);
    EXPECT_THAT(started, ElementsAre(firstHalf, -1, firstHalf));
}

TEST_F(CurrentRuntimeTest, CanFadeFromAPosePastItsLastFrame) {
    animation->findNode("arm")->hasCurrent = false;
    // Progress spans the ten frames of the clip, so 1 means 10 + 10 = 20, one past the last frame,
    // 19. The fade must cope with this, and with an arm that has no current pose.
    animation->setPose(secondHalf, 1);
    animation->crossFade(still, 0.1f);
    runFrames(10);
    EXPECT_NEAR(bodyX(*animation), 15, 1);
}

TEST_F(CutoutTest, FrontPartsAndFollowersKeepUpInTheSameFrame) {
    const auto manager = spawn<TBAnimationFrontPartManager>(R"(
        components:
          - TBAnimation: {id: source, _animData: /figure}
          - TBAnimationFrontPartManager:
              {sourceAnim: source, targetAnim: target, targetAnimationsOffset: 10, _syncEnabled: true,
               sourceParts: {anim: source, links: [arm]}}
        children:
          - components: [TBAnimation: {id: target, _animData: /figure}]
          - components: [TBNodeChild: {parent: {anim: source, node: body}}]
          - components:
              - TBNodeFollower: {anim: target, nodeName: arm, offset: [0, 1], tr: badge}
              - TBNodeFollower: {anim: source, nodeName: arm, requiredFrameIndexForActivation: 2, tr: glint}
          - id: badge
          - id: glint
    )");
    const engine::Transform& root = manager->transform();
    manager->sourceAnim->playAnimation(firstHalf);
    // The body moves one unit per frame, so a follower that ran a frame late would miss these
    // tolerances by far. The target is drawn 10 to the side, and the badge sits one unit above its
    // arm.
    runFrames(6);
    const float x = bodyX(*manager->sourceAnim);
    EXPECT_GT(x, 1);
    EXPECT_NEAR(bodyX(*manager->targetAnim), x + 10, 1e-3f);
    EXPECT_NEAR(root.child(1).position().x, x, 1e-3f);
    EXPECT_THAT(root.find("badge")->position(), IsNear(Vec2(x + 10, 1), 1e-3f));
    EXPECT_FALSE(root.find("glint")->object().activeSelf());

    // The glint needs drawing 2, which is "b". firstHalf never shows it; still stands at frame 15,
    // where the arm does.
    manager->sourceAnim->playAnimation(still);
    runFrames();
    EXPECT_TRUE(root.find("glint")->object().activeSelf());

    // While the front parts are on, the linked arm is hidden in the source. Turning them off must
    // bring it back and put the target to rest.
    manager->setFrontPartsEnabled(true);
    EXPECT_FALSE(manager->sourceAnim->findNode("arm")->enabled);
    manager->setFrontPartsEnabled(false);
    EXPECT_TRUE(manager->sourceAnim->findNode("arm")->enabled);
    EXPECT_FALSE(manager->targetAnim->object().isActive());
}

TEST_F(CutoutTest, TheLegacyRuntimePlacesItsNodesFadesAndWaitsWhileUnseen) {
    const auto legacy =
        show("ToonBoomAnimation: {_animData: /figure}")->component<ToonBoomAnimation>();
    EXPECT_FALSE(legacy->component<ITBAnimation>());
    const ToonBoomSprite& body = *legacy->roots().at(0);
    legacy->playAnimation(firstHalf);
    runFrames(5);
    // The arm has no motion of its own; the 4 is the body's, passed down through the hierarchy.
    EXPECT_NEAR(body.children.at(0)->curmat[3].x, 4, 1e-3f);
    EXPECT_EQ(legacy->drawables.at(0)->name(), "arm");

    // At speed 0 the new clip stays at frame 10, so half the fade from 4 gives 7.
    legacy->crossFade(secondHalf, 10.0f / 60)->speed = 0;
    runFrames(5);
    EXPECT_NEAR(body.curmat[3].x, 7, 0.01f);

    const auto modifier =
        ToonBoomModifyNode::replaceNode(*legacy->roots()[0].as<ToonBoomNode>(), false);
    // The modifier's own place takes over from the animation. Had the body's motion been kept, x
    // would be 20 instead of 0.
    modifier->transform().setLocalPosition({0, 2, 0});
    legacy->setPose(secondHalf, 1);
    EXPECT_THAT(modifier->children.at(0)->curmat[3], IsNear(Vec2(0, 2), 1e-3f));

    legacy->playAnimation(firstHalf);
    // Unseen from its first frame on, the legacy clip does not advance at all.
    lookAway(true);
    runFrames(5);
    EXPECT_EQ(legacy->Time(), 0);
    // With the queue empty there is no next entry to replace, which is an error.
    legacy->clearQueue();
    EXPECT_ANY_THROW(legacy->replaceNext(still));
}

TEST_F(CutoutTest, ANestedLegacyAnimationDoesNotHoardDrawings) {
    const auto outer =
        show("ToonBoomAnimation: {_animData: /figure}")->component<ToonBoomAnimation>();
    // The copy hangs inside the animation it was copied from, so the outer one steps it. Stepping
    // itself too would bring its time to 8, and drawables that were not cleared between frames
    // would exceed its own two.
    const auto inner = engine::instantiate(outer);
    inner->setParent(outer->roots().at(0));
    inner->playAnimation(looping);
    runFrames(4);
    EXPECT_EQ(inner->drawables.size(), 2u);
    EXPECT_NEAR(inner->Time(), 4, 1e-3f) << "only the outer one steps it";
}

TEST_F(CutoutTest, ACorrectionSlidesAlongYAfterItsLeadIn) {
    using namespace ToonBoomAnimationHelper;
    const auto legacy =
        show("ToonBoomAnimation: {_animData: /figure}")->component<ToonBoomAnimation>();
    playAnimationWithCorrectionY(*legacy, &legacy->transform(), firstHalf, 0.5f, 30, 15, X | Y,
                                 {5, 2, 0});
    // At 0.95 s the lead-in still holds the object in place; by 1.6 s the slide is complete. The x
    // of 5 is not applied, although the mask names X as well.
    run(0.95f);
    EXPECT_EQ(legacy->transform().position(), Vec3());
    run(0.65f);
    EXPECT_EQ(legacy->transform().position(), Vec3(0, 2, 0));
}

TEST_F(CutoutTest, TheMiddleRuntimeMovesObjectsAndSwapsTheirSprites) {
    const auto middle = show("TBSAnimation: {_animData: /figure}")->component<TBSAnimation>();
    const TBSNode& arm = *middle->allChildNodes().at(1);
    middle->setColor(Color::black());
    // Halfway through the ten frames from 10 is 15, where the arm shows "b", the half of the atlas
    // that starts at 100. Its depth of -1 becomes a positive z, away from the camera.
    middle->setPose(secondHalf, 0.5f);
    runFrames(3);
    EXPECT_NEAR(arm.transform().position().x, 15, 1e-3f);
    EXPECT_GT(arm.transform().localPosition().z, 0);
    EXPECT_EQ(arm.sprite->sprite->rect.x, 100);
    EXPECT_EQ(arm.sprite->color, Color::black());

    int started = 0;
    middle->animStarted.add([&](int index) { started = index; });
    middle->playAnimation(firstHalf);
    // Twelve frames outlast the clip, so the last index reported is -1, and the arm is back to
    // "a".
    runFrames(12);
    EXPECT_EQ(started, -1);
    EXPECT_EQ(arm.sprite->sprite->rect.x, 0);
}

TEST_F(CutoutTest, AMultiSyncHoldsItsSourceAndDrawsEveryTargetAtItsPose) {
    const auto sync = spawn<TBMultiAnimationSync>(R"(
        components:
          - TBAnimation: {id: source, _animData: /figure}
          - TBAnimationPoses: {anim: source, poses: [{animIndex: 0, progress: 0.5}]}
          - TBMultiAnimationSync: {sourceAnim: source, targetAnims: [one, two], targetAnimationOffset: 2}
        children:
          - components: [TBAnimation: {id: one, _animData: /figure}]
          - components: [TBAnimation: {id: two, _animData: /figure}]
    )");
    TBAnimation& source = *sync->sourceAnim;
    source.playAnimation(looping);
    runFrames(2);
    // From here on the source's own clip stands still, and the pose set below decides what the
    // targets show: progress 0.5 of clip 0 is frame 5, plus the offset of 2 makes 7.
    sync->setSyncEnabled(true);
    const float heldAt = source.Time();
    sync->component<TBAnimationPoses>()->setPose(0);
    runFrames(3);
    EXPECT_EQ(source.Time(), heldAt);
    for (const Ref<TBAnimation>& target : sync->targetAnims) {
        EXPECT_NEAR(bodyX(*target), 7, 1e-3f);
    }

    // Without the sync the source goes on from where it was held.
    sync->setSyncEnabled(false);
    runFrames();
    EXPECT_GT(source.Time(), heldAt);
}

TEST_F(CutoutTest, LegacyMembersCanLeaveTheirNodesPlaceAndDrawAMeshOfTheirOwn) {
    const auto legacy =
        show("ToonBoomAnimation: {_animData: /figure}")->component<ToonBoomAnimation>();
    const auto anchor = spawn<TBAbsolutePosNode>("components: [TBAbsolutePosNode]");
    const auto carried = spawn<ToonBoomMeshSprite>("components: [ToonBoomMeshSprite]");
    // The anchor hangs from the body and the mesh from the anchor. With absolute mode off the
    // anchor passes its parent's place on, so at frame 3 the mesh is at x = 3.
    anchor->setParent(legacy->roots().at(0));
    carried->setParent(anchor);
    carried->mesh = engine::createAsset<engine::Mesh>();
    carried->mesh->addQuad({0, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
    carried->material = sheet->material;
    legacy->setPose(firstHalf, 0.3f);
    runFrames(2);
    EXPECT_THAT(carried->curmat[3], IsNear(Vec2(3, 0), 1e-3f));
    // Three quads are drawn: arm, body and the mesh added here.
    EXPECT_EQ(engine::screen::statistics().triangles, 6);

    // In absolute mode the anchor's own world position counts, and the body's 3 no longer adds to
    // it.
    anchor->setAbsolutePosModeEnabled(true);
    anchor->transform().setPosition({-1, 2, 0});
    runFrames();
    EXPECT_THAT(carried->curmat[3], IsNear(Vec2(-1, 2), 1e-3f));
}

}  // namespace
}  // namespace quillon
