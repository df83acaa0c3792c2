#pragma once

#include "animation/cutout/animation.hpp"

namespace quillon {

/// Nodes of an animation by name. Authored as {anim, links: [names]}.
struct TBNodeList {
    struct NodeLink {
        std::string name;
        Ref<TBAnimation::Node> node;

        void readFrom(const engine::Node& text, engine::Reader& reader);
        /// A copy finds its own node.
        void copyFrom(const NodeLink& other, engine::Relinker&) { name = other.name; }
    };

    Ref<TBAnimation> anim;
    std::vector<NodeLink> links;
    bool initialized = false;

    /// Looks the names up, the first time only.
    void ensure();
    int count();
    /// None until `ensure` or `count` has been called.
    Ref<TBAnimation::Node> operator[](int index) const { return links.at(index).node; }

    static void describe(engine::TypeBuilder<TBNodeList>& type);
};

/// One node of an animation by name. Authored as {anim, node: name}.
struct TBNodeLink {
    Ref<TBAnimation> anim;
    TBNodeList::NodeLink node;
    bool initialized = false;

    void ensure();
    const TBNodeList::NodeLink& Node() const { return node; }

    static void describe(engine::TypeBuilder<TBNodeLink>& type);
};

/// Gives its object, a child of the animation's, the place, turn and size of a node.
class TBNodeChild : public engine::Component {
public:
    TBNodeLink parent;
    Vec3 offset;

    static void describe(engine::TypeBuilder<TBNodeChild>& type);

private:
    void whenStarted() override { parent.ensure(); }
    void afterFrame() override;
    int afterFrameOrder() const override;
};

/// Knows where a point on a node is in the world.
class TBBaseNodeFollower : public engine::Component {
public:
    Vec3 offset;  ///< In the node's space.
    Ref<TBAnimation> anim;
    int requiredFrameIndexForActivation = -1;  ///< A drawing of the node, or -1 for any.
    Ref<TBAnimation::Node> node;
    std::string nodeName;

    void Init() { node = anim->findNode(nodeName); }
    void setNode(Ref<TBAnimation::Node> followed) { node = std::move(followed); }
    Ref<engine::Transform> animTr() const { return anim->transform(); }
    Vec3 targetWorldPos() const;

    static void describe(engine::TypeBuilder<TBBaseNodeFollower>& type);
};

/// Moves an object with a node. If it waits for a drawing, `tr` must be another object's.
class TBNodeFollower : public TBBaseNodeFollower {
public:
    Ref<engine::Transform> tr;

    void followInEditor();
    static void describe(engine::TypeBuilder<TBNodeFollower>& type);

private:
    void whenCreated() override;
    void whenDisabled() override;
    void afterFrame() override;
    int afterFrameOrder() const override;
};

class TBNodeFollowerPhysics2D : public TBBaseNodeFollower {};

}  // namespace quillon
