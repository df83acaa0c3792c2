#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <optional>

#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/pose.hpp"

namespace engine::physics::detail {

class BodyLink;
class World;

/// The two bodies of a joint, with its anchors in their spaces.
struct JointSite {
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    Vec2 ownAnchor;
    Vec2 connectedAnchor;
    bool collide = false;

    /// From the own anchor to the connected one, in the world.
    Vec2 gap() const;
    float turn() const { return connected->GetAngle() - own->GetAngle(); }

    template <class Definition>
    b2Joint* create(Definition& definition) const {
        definition.bodyA = own;
        definition.bodyB = connected;
        definition.localAnchorA = toSolver(ownAnchor);
        definition.localAnchorB = toSolver(connectedAnchor);
        definition.collideConnected = collide;
        return own->GetWorld()->CreateJoint(&definition);
    }
};

/// Ties a `Joint` to its counterpart in the solver, for as long as it is switched on.
class JointLink {
public:
    explicit JointLink(Joint& owner);
    JointLink(const JointLink&) = delete;
    JointLink& operator=(const JointLink&) = delete;
    ~JointLink();

    static std::optional<JointSite> siteOf(const Joint& joint);

    /// None until it has held through a step: before that, the solver's results are not set.
    const b2Joint* stepped() const;
    /// Lets go, and takes hold again before the next step if it can.
    void invalidate();
    void tune();
    /// Takes hold again when a change of scale has moved an anchor.
    void checkScale();

private:
    friend class World;

    /// False while a body has yet to come into the scene.
    bool refresh();
    void letGo();

    Joint& owner_;
    std::shared_ptr<World> world_;
    b2Joint* native_ = nullptr;
    std::array<BodyLink*, 2> bodies_{};
    JointSite held_;
    std::uint64_t madeAt_ = 0;
    bool queued_ = false;
};

}  // namespace engine::physics::detail
