#pragma once

#include <memory>
#include <vector>

#include "engine/data/type_info.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// Copies a tree into an inert one. While it lives, every original knows its copy.
///
/// Each copy has a number of its own, so that a finished one leaves nothing to clear: a large
/// tree falls out of the cache, and every further walk over it costs a miss for each object.
class TreeCopier final : public Relinker {
public:
    /// An object of the copy, and whether it and all above it in the copy are switched on.
    struct Copied {
        SceneObject* object;
        bool activeWithinCopy;
    };
    /// What a copy lists as it goes. A finished copy leaves them to the next, so that a large
    /// copy does not grow them anew, moving them and asking the heap for ever larger pieces.
    struct Lists {
        std::vector<const Component*> components;
        std::vector<Component*> twins;  ///< Of `components`, in the same order.
        std::vector<Copied> copies;     ///< From the root down, depth first.
    };

    explicit TreeCopier(const SceneObject& root);
    TreeCopier(const TreeCopier&) = delete;
    ~TreeCopier();

    std::unique_ptr<SceneObject> take() { return std::move(root_); }
    /// Makes the copy, which has been placed under a live parent or as a root, live, and creates
    /// its components, as SceneObject::refreshActivity would. It goes by the lists that the copy
    /// made, rather than down the tree again.
    void bringToLife(bool parentActive);
    /// The copy of an object of the original tree, or none.
    Object* copyOf(const Object& original) const {
        return original.twinCopy_ == number_ ? original.twin_ : nullptr;
    }
    /// How many Refs point into the original from outside its own described fields.
    int outsideRefCount() const;

    void relink(RefBase& to, const RefBase& from) override;

private:
    SceneObject* copyShape(const SceneObject& original, Transform* parent, bool activeAbove);
    void pair(const Object& original, Object& copy) const;
    int refCountOfTree(const SceneObject& original) const;

    const SceneObject& original_;
    const unsigned number_;
    std::unique_ptr<SceneObject> root_;
    std::unique_ptr<Lists> lists_;
    std::vector<const Component*>& components_;
    std::vector<Component*>& twins_;
    std::vector<Copied>& copies_;
    int innerRefs_ = 0;
};

}  // namespace engine
