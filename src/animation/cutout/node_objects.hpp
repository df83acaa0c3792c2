#pragma once

#include "animation/cutout/data/animation_data.hpp"

/// What the two trees of node objects have in common. `Member` has `parent` and `children`.
namespace quillon::nodeObjects {

/// Moves the member, and its object, to another parent or to none.
template <class Member>
void reparent(Member& member, const Ref<Member>& newParent) {
    if (member.parent) {
        std::erase(member.parent->children, &member);
    }
    member.parent = newParent;
    if (newParent) {
        newParent->children.emplace_back(member);
    }
    member.transform().setParent(newParent ? &newParent->transform() : nullptr,
                                 engine::Transform::Keep::Local);
}

/// Appends all members below `member`, parents first.
template <class Member>
void collectBelow(const Member& member, std::vector<Ref<Member>>& found) {
    for (const Ref<Member>& child : member.children) {
        if (child) {
            found.push_back(child);
            collectBelow(*child, found);
        }
    }
}

/// Rebuilds the lists of children from the objects that carry a `Node`.
template <class Node>
void relist(Node& node) {
    node.children.clear();
    for (const engine::Transform* place : node.transform().children()) {
        if (const Ref<Node> child = place->object().component<Node>()) {
            child->parent = node;
            node.children.push_back(child);
            relist(*child);
        }
    }
}

/// Replaces the objects below `root` by one for each node of the data, and answers their `Node`s.
template <class Node, class Root>
std::vector<Ref<Node>> build(Root& root, const TBData::AnimationInfo& info) {
    for (engine::Transform* old : root.transform().children()) {
        engine::destroy(old->object());
    }
    root.children.clear();
    std::vector<Ref<Node>> nodes;
    for (const TBData::NodeData& data : info.nodes) {
        const Ref<engine::SceneObject> object = engine::createObject(data.name);
        object->setLayer(root.layer());
        const Ref<Node> node = object->addComponent<Node>();
        node->root = root;
        node->nodeId = static_cast<int>(nodes.size());
        nodes.push_back(node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int parent = info.nodes[i].parent;
        nodes[i]->setParent(parent < 0 ? Ref<Node>(root) : nodes.at(parent));
    }
    return nodes;
}

}  // namespace quillon::nodeObjects
