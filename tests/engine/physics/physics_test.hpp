/*
 * Gives the physics tests their shared fixture, with ready-made boxes and two kinds of ground, and
 * a component that records contact callbacks. Both grounds have their top at y = 0 and no body of
 * their own, which the expected heights in the tests build on.
 */
#pragma once

#include "engine/physics/all.hpp"
#include "support/engine_test.hpp"

namespace engine {

/// Counts the contact callbacks of its object.
struct Listener : Component {
    int enters = 0;
    int stays = 0;
    int exits = 0;
    Collision lastCollision;
    Callback<void(Collider&)> onEnter;

    void whenTriggerEntered(Collider& other) override {
        ++enters;
        // Called even when no handler is set, so an empty Callback must accept the call.
        onEnter(other);
    }
    void whenTriggerStayed(Collider&) override { ++stays; }
    void whenTriggerExited(Collider&) override { ++exits; }
    void whenCollisionEntered(const Collision& collision) override {
        // Stored before the enter is passed on, so that onEnter can already read it.
        lastCollision = collision;
        whenTriggerEntered(*collision.other);
    }
    void whenCollisionStayed(const Collision&) override { ++stays; }
    void whenCollisionExited(const Collision&) override { ++exits; }
};

class PhysicsTest : public EngineTest {
protected:
    Ref<Body> box(Vec2 position, BodyKind kind = BodyKind::Dynamic) {
        const Ref<Body> body = spawn<Body>("components: [Body, BoxCollider]");
        body->setKind(kind);
        body->setPosition(position);
        return body;
    }

    Ref<Collider> floor() {
        // The box reaches from x = -50 to 50 and from y = -2 to 0.
        return spawn<Collider>("components: [BoxCollider: {size: [100, 2], offset: [0, -1]}]");
    }

    /// Clockwise, 200 points: flat on top from x = 0 to 49.5, and toothed below.
    Ref<PolygonCollider> comb() {
        std::vector<Vec2> points;
        for (int i = 0; i < 100; ++i) {
            points.emplace_back(i * 0.5f, 0.0f);
        }
        // Going back from right to left closes the outline. Even points reach down to -3 and odd
        // ones to -2, so there is a tooth at x = 10 and a notch at x = 10.5.
        for (int i = 99; i >= 0; --i) {
            points.emplace_back(i * 0.5f, i % 2 == 0 ? -3.0f : -2.0f);
        }
        const auto polygon =
            spawn<PolygonCollider>("components: [PolygonCollider: {material: {friction: 0}}]");
        polygon->setPoints(points);
        return polygon;
    }
};

}  // namespace engine
