/*
 * Makes a rope's pieces push bodies, and shows the flow while the river is seen. Notifiers on the
 * pieces call `push()`, which applies the force and notes the body in `collisions`. `eachFrame()`
 * scrolls the texture, moves the effects along with the bodies and drops those no longer pushed.
 * The pushing comes from the callbacks and not from `eachFrame()`, so disabling the component
 * stops the look of the flow but not its force.
 */
#include "physics/ropes/river.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

namespace {

constexpr float forgetAfter = 0.25f;

/// Leaves the piece with exactly one notifier of the wanted kind, and none of the other.
template <class Wanted, class Unwanted>
Ref<Wanted> soleNotifier(const engine::Transform& piece) {
    for (const Ref<Unwanted>& unwanted : piece.components<Unwanted>()) {
        engine::destroy(unwanted);
    }
    const std::vector<Ref<Wanted>> present = piece.components<Wanted>();
    for (std::size_t i = 1; i < present.size(); ++i) {
        engine::destroy(present[i]);
    }
    return present.empty() ? piece.addComponent<Wanted>() : present.front();
}

// A collider without a body, or with a kinematic one, is not to be moved by a force.
bool isPushable(const engine::Body* body) {
    return body && !body->isKinematic();
}

}  // namespace

// Needs a body: call it only where `rb` is known to be set.
Vec2 NVRiver::CollisionInfo::position() const {
    return rb->position() + offset;
}

bool NVRiver::CollisionInfo::outdated() const {
    // Each push renews the time, so a body last pushed at 10.0 still counts at 10.2 but no longer
    // at 10.3. An empty `rb` counts as outdated at once.
    return !rb || engine::time::now() - time > forgetAfter;
}

void NVRiver::whenCreated() {
    // The base builds the pieces, which must exist before the loop below can listen to them.
    NVRope::whenCreated();
    setEnabled(true);
    if (const NVRopeData::RopeInfo* info = findPreset()) {
        effects_ = info->helperEffects;
        std::ranges::for_each(effects_, &NVFullEffectPlayInfo::ensure);
    }
    for (const Piece& piece : pieces) {
        listenTo(piece);
    }
}

void NVRiver::eachFrame() {
    const bool seen = Skin() && Skin()->isVisible();
    // Comes before the return, so that the boxes are also switched off when the river goes out of
    // sight.
    switchBoxes(seen);
    if (!seen) {
        return;
    }
    if (engine::isPlaying()) {
        scrollTexture();
    }
    if (effect && particleEndTime_ <= engine::time::now()) {
        effect->setEnabled(false);
    }
    followBodies();
}

void NVRiver::listenTo(const Piece& piece) {
    const Ref<engine::Transform> place = piece.tr;
    if (hasTriggerCollider(mode())) {
        soleNotifier<Trigger2DNotifier, Collision2DNotifier>(*place)->TriggerStayAction =
            bind([this, place](engine::Collider& other) {
                if (isPushable(other.body())) {
                    push(*place, *other.body(), {});
                }
            });
    } else {
        soleNotifier<Collision2DNotifier, Trigger2DNotifier>(*place)->CollisionStayAction =
            bind([this, place](const engine::Collision& collision) {
                if (engine::Body* body = collision.otherBody; isPushable(body)) {
                    push(*place, *body, collision.contacts.at(0).point - body->position());
                }
            });
    }
}

void NVRiver::push(const engine::Transform& piece, engine::Body& body, Vec2 offset) {
    // Still water neither pushes nor brakes, and the division below needs a speed other than zero.
    if (flowSpeed != 0.0f) {
        // A piece's up axis points at the next piece, so the way to the first point is the
        // opposite.
        const Vec2 downstream = -piece.up();
        // The share of the speed that the body still lacks. At a flow of 4, a body moving at 1
        // gets 0.75, one at 4 gets 0, and one at 6 gets -0.5 and is braked. At a flow of -4, a
        // body at rest gets -1 and is pushed the other way.
        const float lag = (flowSpeed - glm::dot(body.velocity(), downstream)) / std::abs(flowSpeed);
        // Up to a mass of 1 the force grows with the mass, so light bodies speed up alike; heavier
        // ones get no more force and respond more slowly.
        body.addForce(downstream * lag * std::min(body.mass(), 1.0f) * flowPower);
    }
    if (!effects_.empty()) {
        noteInWater(body, offset);
    }
    if (effect) {
        effect->transform().setPosition2D(body.worldCenterOfMass());
        effect->setEnabled(true);
        // Each push moves the end two time steps ahead, so the effect stays on while pushes keep
        // coming.
        particleEndTime_ = engine::time::now() + 2.0f * engine::time::delta();
    }
}

void NVRiver::noteInWater(engine::Body& body, Vec2 offset) {
    const auto known = std::ranges::find_if(
        collisions, [&](const CollisionInfo& info) { return info.rb == &body; });
    if (known != collisions.end()) {
        // Only the time is renewed; the offset and the running effect remain those of the first
        // touch.
        known->time = engine::time::now();
        return;
    }
    CollisionInfo entered{nullptr, offset, engine::time::now(), body};
    const Vec3 point = engine::toVec3(entered.position());
    // Needs at least one effect, which `push()` checks. The first plays once on entry, while the
    // second is kept in the entry to follow the body.
    effects_[0].playAtPos(point, &transform().root());
    if (effects_.size() > 1) {
        entered.effect = effects_[1].playAtPos(point, &transform().root());
    }
    collisions.push_back(std::move(entered));
}

void NVRiver::switchBoxes(bool on) const {
    // The first box stands for all, so the boxes must only be switched together. Modes without
    // boxes end here too.
    if (!hasPieces() || !pieces.front().box || pieces.front().box->enabled() == on) {
        return;
    }
    for (const Piece& piece : pieces) {
        piece.box->setEnabled(on);
    }
}

void NVRiver::scrollTexture() const {
    const NVRopeData::RopeInfo& info = preset();
    Vec2& offset = Skin()->ownMaterial()->textureOffset;
    if (info.hasTextureAnim()) {
        const float frame = std::floor(engine::time::now() * info.textureAnimFramePerSecond);
        // Half a frame is added to reach the middle of the frame's column. With 4 frames at 8 per
        // second, time 0.3 gives frame 2 and an offset of 0.625.
        offset.x = (frame + 0.5f) / static_cast<float>(info.textureAnimFrameCount);
    }
    offset.y += info.textureTileScale * flowSpeed * engine::time::delta() / TextureScale();
}

void NVRiver::followBodies() {
    // Must come first: it removes the entries without a body, for which `position()` in the loop
    // below could not be worked out.
    std::erase_if(collisions, [](const CollisionInfo& info) {
        if (info.outdated() && info.effect) {
            info.effect->Stop();
        }
        return info.outdated();
    });
    for (CollisionInfo& info : collisions) {
        if (info.effect && info.effect->object().isActive()) {
            info.effect->transform().setLocalPosition2D(info.position());
        } else if (info.effect) {
            // The effect has ended, so the entry is marked as outdated and goes in the next frame.
            // If the body is still being pushed, it is entered anew and its effects play again.
            info.rb = nullptr;
        }
    }
}

void NVRiver::describe(engine::TypeBuilder<NVRiver>& type) {
    type.base<NVRope>()
        .field("flowSpeed", &NVRiver::flowSpeed)
        .field("flowPower", &NVRiver::flowPower)
        .field("effect", &NVRiver::effect);
}
ENGINE_REGISTER(NVRiver);

Value KXRiverComponent::handleInput(int port, const Value& /*payload*/) {
    if (In{port} == In::Flow || In{port} == In::Stop) {
        rope->setEnabled(In{port} == In::Flow);
        // So that the start of the level does not undo an input that came before it.
        flowingAtTheBeginning = true;
    }
    return {};
}

void KXRiverComponent::whenStarted() {
    KXRopeComponent::whenStarted();
    // `NVRiver::whenCreated` has enabled the river, so only one that begins still needs a change
    // here.
    if (!flowingAtTheBeginning) {
        rope->setEnabled(false);
    }
}

void KXRiverComponent::describe(engine::TypeBuilder<KXRiverComponent>& type) {
    type.base<KXRopeComponent>().field("flowingAtTheBeginning",
                                       &KXRiverComponent::flowingAtTheBeginning);
}
ENGINE_REGISTER(KXRiverComponent);

}  // namespace quillon
