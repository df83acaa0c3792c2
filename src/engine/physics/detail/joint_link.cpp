/*
 * Makes, holds and destroys the solver joint behind a scene joint. Invalidating drops the solver
 * joint at once and queues the link, and refresh makes a new one when siteOf finds both ends. The
 * link enters itself in the joints list of each body it holds, through which the body can tune,
 * recheck or invalidate it; letGo undoes that.
 */
#include "engine/physics/detail/joint_link.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/joint.hpp"

namespace engine::physics::detail {
namespace {

constexpr float anchorTolerance = 1e-3f;

BodyLink* linkOf(const Body* body) {
    return body ? BodyLink::of(*body) : nullptr;
}

Vec2 scaleOf(const Body* body) {
    return body ? Vec2(body->transform().worldScale()) : Vec2(1.0f);
}

}  // namespace

Vec2 JointSite::gap() const {
    return fromSolver(connected->GetWorldPoint(toSolver(connectedAnchor)) -
                      own->GetWorldPoint(toSolver(ownAnchor)));
}

JointLink::JointLink(Joint& owner) : owner_(owner), world_(World::shared()) {
    invalidate();
}

JointLink::~JointLink() {
    letGo();
    world_->forget(*this);
}

std::optional<JointSite> JointLink::siteOf(const Joint& joint) {
    const BodyLink* own = linkOf(joint.body());
    const BodyLink* connected = linkOf(joint.connectedBody_);
    // An empty reference means a joint to the world, but an expired one means that the connected
    // body was destroyed, and then there is no site.
    const bool toWorld = !joint.connectedBody_ && !joint.connectedBody_.expired();
    if (!own || own == connected || (!connected && !toWorld)) {
        return std::nullopt;
    }
    return JointSite{&own->native(), toWorld ? World::shared()->ground : &connected->native(),
                     joint.anchor_ * scaleOf(&own->owner),
                     joint.connectedAnchor_ * scaleOf(joint.connectedBody_),
                     toWorld || joint.collideConnected_};
}

const b2Joint* JointLink::stepped() const {
    return madeAt_ < world_->pairs.pass() ? native_ : nullptr;
}

void JointLink::invalidate() {
    letGo();
    world_->enqueue(*this);
}

void JointLink::tune() {
    if (native_) {
        owner_.applySettings(*native_);
    }
}

void JointLink::checkScale() {
    const std::optional<JointSite> site = siteOf(owner_);
    if (!site || glm::distance(site->ownAnchor, held_.ownAnchor) > anchorTolerance ||
        glm::distance(site->connectedAnchor, held_.connectedAnchor) > anchorTolerance) {
        invalidate();
    }
}

bool JointLink::refresh() {
    std::optional<JointSite> site = siteOf(owner_);
    if (native_ || !site) {
        // True when there is nothing left to wait for: the joint exists, or its connected body is
        // gone for good.
        return native_ || owner_.connectedBody_.expired();
    }
    if (owner_.autoConnectedAnchor_) {
        const b2Vec2 point = site->own->GetWorldPoint(toSolver(site->ownAnchor));
        site->connectedAnchor = fromSolver(site->connected->GetLocalPoint(point));
        // Stored without the scale, since siteOf multiplies it in again: an own anchor at world
        // (3, 1) and an unrotated connected body at (1, 1) with scale 2 give (2, 0) for the solver
        // and (1, 0) here.
        const Vec2 unscaled = site->connectedAnchor / scaleOf(owner_.connectedBody_);
        owner_.connectedAnchor_ = sound(unscaled) ? unscaled : Vec2();
    }
    held_ = *site;
    madeAt_ = world_->pairs.pass();
    native_ = owner_.create(held_);
    tune();
    bodies_ = {linkOf(owner_.body()), linkOf(owner_.connectedBody_)};
    for (BodyLink* body : bodies_) {
        if (body) {
            body->joints.push_back(this);
            body->native().SetAwake(true);
        }
    }
    return true;
}

void JointLink::letGo() {
    if (native_) {
        world_->solver.DestroyJoint(std::exchange(native_, nullptr));
    }
    // Entries are null for the world and after an earlier call, so calling this again does
    // nothing.
    for (BodyLink* body : std::exchange(bodies_, {})) {
        if (body) {
            std::erase(body->joints, this);
        }
    }
}

}  // namespace engine::physics::detail
