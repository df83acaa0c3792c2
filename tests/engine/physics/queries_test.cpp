/*
 * Asks the world what lies at a point, along a ray, or in the way of a circle or a whole body, and
 * compares the answers with geometry worked out by hand. Queries are often made right after a
 * change, with no step between, so they must see the current state. The body casts share one rule:
 * a polygon rests 0.015 off a surface and a disc 0.005, and castBody, sunkDepth and overlapBodyAll
 * have to agree on that gap. Bodies tested in turn at one place are deactivated in between, so
 * that they stay out of each other's results.
 */
#include "engine/physics/list_queries.hpp"
#include "engine/physics/physics3d.hpp"
#include "physics_test.hpp"

namespace engine {
namespace {

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, AConcavePolygonIsOneSolid) {
    const Ref<Collider> ground = comb();
    EXPECT_EQ(physics::overlapPoint({10, -2.5f}), ground);
    // At x = 10.5 the ground ends at -2, so this point lies in the notch between two teeth. The
    // circle below reaches the sides of those teeth, about 0.22 away.
    EXPECT_FALSE(physics::overlapPoint({10.5f, -2.5f}));
    EXPECT_EQ(physics::overlapCircle({10.5f, -2.5f}, 0.4f), ground);
    // The ray passes through 50 teeth but reports the collider once.
    EXPECT_EQ(physics::raycastAll({-1, -2.5f}, {1, 0}, infinity).size(), 1u);

    const RayHit inside = physics::raycast({10, -1}, {1, 0}, 1);
    EXPECT_EQ(inside.collider, ground);
    EXPECT_EQ(inside.distance, 0);
    physics::setCastsHitFromInside(false);
    // The ray leaves the tooth it starts in and would cross others within 5, but a collider that
    // contains the start is skipped as a whole.
    EXPECT_FALSE(physics::raycast({10, -2.5f}, {1, 0}, 5));
}

TEST_F(QueriesTest, AShapeFollowsResizingScalingAndANewParent) {
    const Ref<Body> carrier = box({20, 0}, BodyKind::Kinematic);
    const auto slab = spawn<BoxCollider>("components: [BoxCollider]");
    // The default box reaches only 0.5 from its centre. Size 4 takes it to 2, and scale 6 then
    // takes its height to 3, each seen by the next query without a step.
    EXPECT_FALSE(physics::overlapPoint({1.5f, 0}));
    slab->setSize({4, 1});
    EXPECT_EQ(physics::overlapPoint({1.5f, 0}), slab);
    slab->transform().setLocalScale({1, 6, 1});
    EXPECT_EQ(physics::overlapPoint({1.5f, 2.5f}), slab);

    slab->transform().setParent(&carrier->transform());
    carrier->setVelocity({10, 0});
    run(1);
    // The slab has moved to span 8 to 12, while the carrier's own box is at x = 30, so the carrier
    // is found through its new child.
    EXPECT_EQ(physics::raycast({11.5f, 9}, {0, -1}, 10).body, carrier);
    EXPECT_FALSE(physics::overlapPoint({0, 0}));
}

TEST_F(QueriesTest, ManyPathsMakeOneCollider) {
    const auto islands = spawn<Collider>(R"(
        components:
          - PolygonCollider:
              trigger: true
              paths: [[[0, 0], [2, 0], [2, 2], [0, 2]], [[3, 0], [3, 2], [5, 2], [5, 0]]])");
    EXPECT_FALSE(physics::overlapPoint({2.5f, 1}));
    EXPECT_EQ(physics::overlapPoint({4, 1}), islands);
    EXPECT_EQ(physics::raycastAll({-1, 1}, {1, 0}, 9).size(), 1u);

    const auto heard = islands->addComponent<Listener>();
    const auto plank = spawn<Body>(
        "{position: [-2, 1], components: [Body: {kind: Kinematic}, BoxCollider: {size: [2, 1]}]}");
    plank->setVelocity({10, 0});
    run(1);
    // The plank is 2 wide and the gap 1, so it touches one square or the other until it has passed
    // both. That makes one enter and one exit, not a pair for each path.
    EXPECT_EQ(std::pair(heard->enters, heard->exits), std::pair(1, 1));
}

TEST_F(QueriesTest, CastsAnswerTheNearestHitOnTheirLayersAfterAnyMove) {
    const Ref<Collider> ground = floor();
    const auto area = spawn<Collider>(
        "{layer: 20, scale: [-2, 1, 0], components: [CircleCollider: {trigger: true}]}");
    area->transform().setPosition2D({0, 4});

    RayHit hit = physics::raycast({0, 10}, {0, -3}, 20);
    EXPECT_EQ(hit.collider, area);
    // With its centre at y = 4 the circle is met at 5. The direction has length 3, which must not
    // change the result.
    EXPECT_THAT(hit.point, IsNear(Vec2(0, 5), 1e-4f));
    // The last argument is a layer mask: 1 holds only layer 0, so the area on layer 20 is passed.
    EXPECT_EQ(physics::raycast({0, 10}, {0, -1}, 20, 1).collider, ground);
    EXPECT_FALSE(physics::raycast({0, 10}, {0, -1}, 4.9f));
    EXPECT_EQ(physics::circleCast({0, 10}, 2, {0, -1}, 20, physics::QueryFilter::solid()).collider,
              ground);

    physics::setQueriesHitTriggers(false);
    hit = physics::circleCast({0, 10}, 2, {0, -1}, 20);
    EXPECT_FLOAT_EQ(hit.distance, 8);
    EXPECT_THAT(hit.normal, IsNear(Vec2(0, 1), 1e-4f));
    // The circle comes down past the end of the floor and meets its corner at (50, 0). It is 0.6
    // off to the side, so its centre stops sqrt(1 - 0.36) = 0.8 above, after 9.2.
    hit = physics::circleCast({50.6f, 10}, 1, {0, -1}, 20);
    EXPECT_THAT(hit.point, IsNear(Vec2(50, 0), 1e-4f));
    EXPECT_NEAR(hit.distance, 9.2f, 1e-3f);
}

TEST_F(QueriesTest, ASolidCircleCastCanListEverySolidItMeetsNearestFirst) {
    const Ref<Collider> ground = floor();
    const Ref<Body> crate = box({0, 3}, BodyKind::Kinematic);
    spawn<Collider>("{position: [0, 5], components: [BoxCollider: {trigger: true}]}");
    const auto lid = crate->object().component<Collider>();
    const auto listed = [](Vec2 from) {
        // The list starts with a stale entry, which the call has to replace, not add to.
        std::vector<RayHit> hits{RayHit()};
        physics::readCircleHits(from, 0.5f, {0, -1}, 20, physics::QueryFilter::solid(), hits);
        std::vector<std::pair<Collider*, float>> found;
        for (const RayHit& hit : hits) {
            found.emplace_back(hit.collider.get(), hit.distance);
        }
        return found;
    };
    using testing::ElementsAre;
    using testing::FloatEq;
    using testing::Pair;
    // The crate's top is at 3.5, so the circle stops at 4 after 6, and above the ground at 0.5
    // after 9.5. The trigger between them is left out.
    EXPECT_THAT(listed({0, 10}),
                ElementsAre(Pair(lid.get(), FloatEq(6)), Pair(ground.get(), FloatEq(9.5f))));
    EXPECT_THAT(listed({0, 3.2f}),
                ElementsAre(Pair(lid.get(), 0), Pair(ground.get(), FloatEq(2.7f))));
    // Only the crate that the circle starts in is dropped; the ground beyond it is still listed.
    physics::setCastsHitFromInside(false);
    EXPECT_THAT(listed({0, 3.2f}), ElementsAre(Pair(ground.get(), FloatEq(2.7f))));
}

TEST_F(QueriesTest, ABodyCastMeetsWhatItsWholeShapeWouldComeToRestOn) {
    floor();
    // The blocks cover 18 to 19 and 21 to 22, so a body 4 wide at x = 20 is held only at its ends,
    // where a ray from its centre would find the floor instead.
    for (const float x : {18.5f, 21.5f}) {
        spawn<Collider>(
            fmt::format("{{position: [{}, 0.5], components: [BoxCollider: {{size: [1, 1]}}]}}", x));
    }
    spawn<Collider>(
        "components: [PolygonCollider: {paths: [[[50, -2], [50, 0], [54, 0], [59, 0], [59, 10], "
        "[60, 10], [60, -2]]]}]");
    const auto body = [&](Vec2 at, std::string_view collider, float rotation = 0) {
        return spawn<Body>(
            fmt::format("{{position: [{}, {}], rotation: {}, components: [Body: {{kind: "
                        "Kinematic}}, {}]}}",
                        at.x, at.y, rotation, collider));
    };
    // Polygons rest 0.015 apart, as the solver rounds their corners; a disc 0.005 off one.
    const struct {
        const char* shape;
        Ref<Body> body;
        float fall;
    } cases[] = {
        {"taller than wide", body({0, 5}, "BoxCollider: {size: [0.9, 3], offset: [0, 1.5]}"),
         4.985f},
        {"wider than its support", body({20, 5}, "BoxCollider: {size: [4, 0.4]}"), 3.785f},
        {"round", body({40, 5}, "CircleCollider: {radius: 0.5}"), 4.495f},
        {"against a wall of the ground", body({58.5f, 5}, "BoxCollider"), 4.485f},
        {"tilted, onto a corner between two edges of the ground", body({54, 5}, "BoxCollider", 45),
         5 - std::sqrt(0.5f) - 0.015f},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.shape);
        const auto solid = physics::QueryFilter::solid();
        const RayHit landing = physics::castBody(*each.body, {0, -1}, 20, solid);
        EXPECT_NEAR(landing.distance, each.fall, 1e-4f);
        EXPECT_THAT(landing.normal, IsNear(Vec2(0, 1), 1e-4f));

        // Laid down by the distance found, the body must meet the surface at 0 when cast down
        // again, yet be free to leave upwards.
        each.body->setPosition(each.body->position() - Vec2(0, landing.distance));
        EXPECT_NEAR(physics::castBody(*each.body, {0, -1}, 20, solid).distance, 0, 1e-4f);
        EXPECT_FALSE(physics::castBody(*each.body, {0, 1}, 20, solid));
    }
    // The loop has left the first body lying on the floor. Cast sideways, it passes over that
    // floor and stops at the block whose side is at x = 18.
    const RayHit slide =
        physics::castBody(*cases[0].body, {1, 0}, 30, physics::QueryFilter::solid());
    EXPECT_NEAR(slide.distance, 18 - 0.45f - 0.015f, 1e-4f) << "it slides along what it rests on";
}

TEST_F(QueriesTest, ABodyStartedSunkIntoTheGroundMeetsItAtOnceAndCanBeLaidOnIt) {
    const Ref<Collider> ground = floor();
    const struct {
        const char* shape;
        const char* collider;
        float rotation;
        float below;  ///< How far its lowest point lies below its position.
        float gap;    ///< At which it rests on the ground.
    } shapes[] = {
        {"wide", "BoxCollider: {size: [3, 0.6]}", 0, 0.3f, 0.015f},
        {"tall", "BoxCollider: {size: [0.9, 3], offset: [0, 1.5]}", 0, 0, 0.015f},
        {"round", "CircleCollider: {radius: 0.5}", 0, 0.5f, 0.005f},
        {"rotated", "BoxCollider", 30, 0.5f * (std::sqrt(3.0f) / 2 + 0.5f), 0.015f},
    };
    const auto solid = physics::QueryFilter::solid();
    // Even 0 counts as sunk, since the body then lies closer to the ground than its resting gap.
    for (const float sunk : {0.0f, 0.004f, 0.01f, 0.1f, 0.5f}) {
        for (const auto& each : shapes) {
            SCOPED_TRACE(fmt::format("{}, sunk {}", each.shape, sunk));
            const auto body = spawn<Body>(fmt::format(
                "{{position: [0, {}], rotation: {}, components: [Body: {{kind: Kinematic}}, {}]}}",
                each.below - sunk, each.rotation, each.collider));
            const RayHit hit = physics::castBody(*body, {0, -1}, 20, solid);
            EXPECT_EQ(hit.collider, ground);
            EXPECT_EQ(hit.distance, 0);
            EXPECT_THAT(hit.normal, IsNear(Vec2(0, 1), 1e-4f));
            EXPECT_THAT(physics::overlapBodyAll(*body, solid), testing::ElementsAre(ground));
            EXPECT_FALSE(physics::castBody(*body, {1, 0}, 20, solid)) << "it slides along";
            EXPECT_FALSE(physics::castBody(*body, {0, 1}, 20, solid)) << "it comes out";

            const float depth = physics::sunkDepth(*body, {0, -1}, solid);
            // The depth includes the gap: a box sunk 0.1 has to rise 0.115, and a disc 0.105.
            EXPECT_NEAR(depth, sunk + each.gap, 1e-4f);
            body->setPosition(body->position() + Vec2(0, depth));
            EXPECT_NEAR(physics::castBody(*body, {0, -1}, 20, solid).distance, 0, 1e-4f);
            // At the resting gap the body no longer overlaps the ground, although a cast down
            // still meets it at 0.
            EXPECT_THAT(physics::overlapBodyAll(*body, solid), testing::IsEmpty());
            EXPECT_EQ(physics::sunkDepth(*body, {0, -1}, solid), 0);
            // The next body starts in the same place, and the overlap list must hold the ground
            // alone.
            body->object().setActive(false);
        }
    }
}

// Moving at a slant into ground that it is a little sunk into, or level into a slope, it goes
// deeper whichever way it is pushed out: it meets the ground at once, and is never let through.
TEST_F(QueriesTest, ABodyStartedSunkAndMovingDeeperAtASlantMeetsTheGroundAtOnce) {
    const float rise = std::tan(glm::radians(30.0f));
    // Flat to x = 20, and then a slope up at 30 degrees.
    const Ref<Collider> ground = spawn<Collider>(fmt::format(
        "components: [PolygonCollider: {{paths: [[[-20, -5], [-20, 0], [20, 0], [40, {0}], "
        "[60, {0}], [60, -5]]]}}]",
        20 * rise));
    // The slope's outward normal, (-0.5, 0.87); turned by a right angle it gives the direction
    // along the slope.
    const Vec2 slope(-std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f)));
    const struct {
        const char* start;
        const char* collider;
        Vec2 at;  ///< Where it touches the ground, before it is sunk.
        Vec2 direction;
        Vec2 normal;  ///< Of the ground met at once; none where it slides along or comes out.
    } cases[] = {
        {"on the flat, down at a slant", "BoxCollider", {0, 0.5f}, {1, -0.5f}, {0, 1}},
        {"on the flat, down at a low slant", "BoxCollider", {0, 0.5f}, {1, -0.1f}, {0, 1}},
        {"on the flat, down at a slant, round",
         "CircleCollider: {radius: 0.5}",
         {0, 0.5f},
         {-1, -0.3f},
         {0, 1}},
        {"on the flat, along it", "BoxCollider", {0, 0.5f}, {1, 0}, {notSet, notSet}},
        {"on the flat, up at a slant", "BoxCollider", {0, 0.5f}, {1, 0.3f}, {notSet, notSet}},
        {"on the slope, level into it", "BoxCollider", {30, 10.5f * rise + 0.5f}, {1, 0}, slope},
        {"on the slope, level into it, round",
         "CircleCollider: {radius: 0.5}",
         {30, 10 * rise + 0.5f / slope.y},
         {1, 0},
         slope},
        {"on the slope, level away from it",
         "BoxCollider",
         {30, 10.5f * rise + 0.5f},
         {-1, 0},
         {notSet, notSet}},
        {"on the slope, along it",
         "CircleCollider: {radius: 0.5}",
         {30, 10 * rise + 0.5f / slope.y},
         {slope.y, -slope.x},
         {notSet, notSet}},
    };
    const auto solid = physics::QueryFilter::solid();
    for (const float sunk : {0.01f, 0.1f}) {
        for (const auto& each : cases) {
            SCOPED_TRACE(fmt::format("{}, sunk {}", each.start, sunk));
            const auto body = spawn<Body>(
                fmt::format("{{position: [{}, {}], components: [Body: {{kind: Kinematic}}, {}]}}",
                            each.at.x, each.at.y - sunk, each.collider));
            const RayHit hit = physics::castBody(*body, each.direction, 10, solid);
            // An unset normal is NaN, which equals nothing, so it has to be tested with isnan.
            if (std::isnan(each.normal.x)) {
                // Only a hit within 1 of the start counts here as being stopped by the ground that
                // the body is sunk into.
                EXPECT_FALSE(hit && hit.distance < 1) << hit.distance;
            } else {
                EXPECT_EQ(hit.collider, ground);
                EXPECT_EQ(hit.distance, 0);
                EXPECT_THAT(hit.normal, IsNear(each.normal, 1e-4f));
            }
            body->object().setActive(false);
        }
    }
}

TEST_F(QueriesTest, ABodyStartedInsideTheGroundPassesWhatItWouldLeaveSoonerAnotherWay) {
    const auto ground = spawn<Collider>(
        "components: [PolygonCollider: {paths: [[[-50, -2], [-50, 0], [10, 0], [10, 10], [11, 10], "
        "[11, 0], [30, 0], [30, 0.3], [32, 0.3], [32, 0], [50, 0], [50, -2]]]}]");
    spawn<Collider>("{position: [20, 3.25], components: [BoxCollider: {size: [4, 0.5]}]}");
    const struct {
        const char* start;
        Vec2 at;  ///< Of a unit box.
        Vec2 direction;
        float distance;  ///< To the ground, or none.
    } cases[] = {
        {"sunk 0.1 into a wall, going down along it", {9.6f, 2}, {0, -1}, 1.485f},
        {"sunk 0.1 into a wall, going into it", {9.6f, 2}, {1, 0}, 0},
        {"sunk 0.1 into a wall, going away from it", {9.6f, 2}, {-1, 0}, notSet},
        {"into the corner of a step, deeper below its top than inside its side",
         {29.51f, 0.7f},
         {0, -1},
         0.185f},
        {"up 0.01 into a ceiling, going down", {20, 2.51f}, {0, -1}, 1.995f},
        {"deeper inside than its own height", {40, -1.2f}, {0, -1}, notSet},
    };
    const auto solid = physics::QueryFilter::solid();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.start);
        const Ref<Body> crate = box(each.at, BodyKind::Kinematic);
        const RayHit hit = physics::castBody(*crate, each.direction, 20, solid);
        if (std::isnan(each.distance)) {
            EXPECT_FALSE(hit);
        } else {
            EXPECT_EQ(hit.collider, ground);
            EXPECT_NEAR(hit.distance, each.distance, 1e-4f);
        }
        crate->object().setActive(false);
    }

    // Sunk 0.1 into plain floor, the box is stopped at once, until casts are told to ignore what
    // they start inside.
    const Ref<Body> sunk = box({-20, 0.4f}, BodyKind::Kinematic);
    EXPECT_EQ(physics::castBody(*sunk, {0, -1}, 20, solid).distance, 0);
    physics::setCastsHitFromInside(false);
    EXPECT_FALSE(physics::castBody(*sunk, {0, -1}, 20, solid));
}

TEST_F(QueriesTest, ABodyCastAndOverlapPassWhatTheBodyWouldPassThrough) {
    const Ref<Collider> ground = floor();
    const Ref<Body> crate = box({0, 3}, BodyKind::Kinematic);
    const auto area =
        spawn<Collider>("{position: [0, 1], components: [BoxCollider: {trigger: true}]}");
    // Evaluated anew at each call, so it reflects where the crate is by then.
    const auto inside = [&] { return physics::overlapBodyAll(*crate, physics::QueryFilter{}); };
    EXPECT_EQ(physics::castBody(*crate, {0, -1}, 9, physics::QueryFilter{}).collider, area);
    EXPECT_EQ(physics::castBody(*crate, {0, -1}, 9, physics::QueryFilter::solid()).collider,
              ground);
    // A body cast honours ignored pairs, and with the trigger filtered out too, nothing is left to
    // meet.
    physics::ignoreCollision(*crate->object().component<Collider>(), *ground);
    EXPECT_FALSE(physics::castBody(*crate, {0, -1}, 9, physics::QueryFilter::solid()));

    // The crate's bottom is now at 0.4, inside the area that spans 0.5 to 1.5.
    crate->setPosition({0, 0.9f});
    EXPECT_THAT(inside(), testing::ElementsAre(area));
    const RayHit across = physics::castBody(*crate, {1, 0}, 9, physics::QueryFilter{});
    EXPECT_EQ(std::pair(across.collider, across.distance), std::pair(area, 0.0f));
    spawn<Collider>("{position: [1.2, 0.9], components: [BoxCollider]}");  // Beside it.
    // This box reaches up to y = 1 and overlaps the crate, while the one before starts at x = 0.7,
    // 0.2 clear of the crate's side.
    const auto under = spawn<Collider>("{position: [0.2, 0.5], components: [BoxCollider]}");
    EXPECT_THAT(inside(), testing::UnorderedElementsAre(area, under));
}

TEST_F(QueriesTest, RaysFindCollidersWhereverTheyLieAndMove) {
    const auto platform =
        spawn<Collider>("{position: [0, -20], components: [BoxCollider: {size: [3000, 2]}]}");
    const auto wide = [](const Vec2 at) { return physics::raycast(at, {0, -1}, 30).collider; };
    // The platform spans -1500 to 1500; the points lie near both ends and around zero.
    for (const float x : {-1400.0f, -0.01f, 0.0f, 4.0f, 1399.0f}) {
        EXPECT_EQ(wide({x, 0}), platform) << x;
    }

    const Ref<Body> crate = box({-0.5f, 0}, BodyKind::Kinematic);
    const Ref<Collider> lid = crate->object().component<Collider>();
    // The crate spans -1 to 0, and a ray exactly on its edge at 0 counts as a hit.
    for (const float x : {-0.99f, -0.01f, 0.0f}) {
        EXPECT_EQ(physics::raycast({x, 5}, {0, -1}, 10).collider, lid) << x;
    }
    crate->setVelocity({10, 0});
    run(1);
    // The crate has moved to span 9 to 10, so its old place must be empty and its new one filled.
    EXPECT_EQ(wide({-0.5f, 5}), platform);
    EXPECT_EQ(wide({9.5f, 5}), lid);
    // A negative distance casts backwards: from 19.5 the ray runs left and meets the crate at x =
    // 10.
    EXPECT_EQ(physics::raycast({19.5f, 0}, {1, 0}, -20).collider, lid);
    crate->object().setActive(false);
    EXPECT_EQ(wide({9.5f, 5}), platform);
}

TEST_F(QueriesTest, EqualHitsComeInTheOrderOfOverlaps) {
    std::vector<Ref<Collider>> stacked;
    for (int i = 0; i < 6; ++i) {
        // The boxes differ in centre and width but all cover x = 1 and have the same top, so a ray
        // there meets all six at the same distance.
        stacked.push_back(spawn<Collider>(fmt::format(
            "{{position: [{}, 0], components: [BoxCollider: {{size: [{}, 1]}}]}}", i % 3, 8 - i)));
    }
    const std::vector<Ref<Collider>> overlapping = physics::overlapCircleAll({1, 0}, 0);
    ASSERT_EQ(overlapping.size(), stacked.size());

    EXPECT_EQ(physics::raycast({1, 5}, {0, -1}, 10).collider, overlapping.front());
    // Starting inside all of them, every hit is at distance 0, and the tie has to be settled the
    // same way.
    EXPECT_EQ(physics::raycast({1, 0}, {0, -1}, 10).collider, overlapping.front());
    std::vector<Ref<Collider>> inOrder;
    for (const RayHit& hit : physics::raycastAll({1, 5}, {0, -1}, 10)) {
        inOrder.push_back(hit.collider);
    }
    EXPECT_EQ(inOrder, overlapping);
}

TEST_F(QueriesTest, RaysAndSpheresMeet3DShapes) {
    const auto slab =
        spawn<Collider3D>("{position: [0, 0, 5], scale: [2, 1, 0], components: [BoxCollider3D]}");
    const auto ball = spawn<Collider3D>("{position: [9, 0, 5], components: [SphereCollider3D]}");
    EXPECT_EQ(slab->raycast({{0.9f, 0, 0}, {0, 0, 1}}), 5.0f);
    EXPECT_FALSE(slab->raycast({{1.1f, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(slab->raycast({{0, 0, 0}, {0, 0, -1}}));
    EXPECT_EQ(ball->raycast({{9, 0, 0}, {0, 0, 1}}), 4.5f);
    EXPECT_FALSE(ball->raycast({{8, 0, 0}, {0, 0, 1}}));
    // The slab's edge is 1 away from the sphere's centre, within 1.1, while the ball's surface is
    // 6.5 away.
    EXPECT_THAT(physics::overlapSphere({2, 0, 5}, 1.1f), testing::ElementsAre(slab));
}

TEST_F(QueriesTest, BadShapesAndValuesNeverReachTheSolver) {
    floor();
    // The shapes have too few points, points on one line, crossing edges, a sliver of an area, or
    // sizes and points that are not finite.
    for (const char* collider : {
             "PolygonCollider: {points: [[0, 0], [1, 1]]}",
             "PolygonCollider: {points: [[0, 0], [1, 1], [2, 2], [2, 2]]}",
             "PolygonCollider: {points: [[0, 0], [3, 2], [3, 0], [0, 1]]}",
             "PolygonCollider: {points: [[0, 0], [9, 0], [9, 0.001], [0, 0.002]]}",
             "PolygonCollider: {points: [[0, 0], [.nan, 1], [2, 0]]}",
             "BoxCollider: {size: [.inf, 1]}",
             "CircleCollider: {radius: .nan}",
         }) {
        for (const char* body : {"kind: Static", "mass: 0"}) {
            spawn(fmt::format("components: [Body: {{{}}}, {}]", body, collider));
        }
    }
    // Scale 0 shrinks every shape to nothing, along with the hinge's anchor.
    spawn("{scale: 0, components: [Body, BoxCollider, CircleCollider, HingeJoint]}");

    const Ref<Body> crate = box({20, 0.52f});
    // Each of these calls must be refused and leave the body as it was, so that it only drops the
    // last 0.02 and rests at (20, 0.5).
    crate->setPosition({notSet, 0});
    crate->setVelocity({infinity, 0});
    crate->addForce({0, notSet});
    crate->setMass(notSet);
    EXPECT_FALSE(physics::raycast({notSet, 0}, {1, 0}, 1));
    run(1);
    EXPECT_THAT(crate->position(), IsNear(Vec2(20, 0.5f), 0.03f));
    EXPECT_TRUE(logged("not finite"));
}

}  // namespace
}  // namespace engine
