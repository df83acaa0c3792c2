/*
 * Copies a scene tree in two passes, then can switch the copy on. The first pass builds the
 * objects and empty components and pairs each original with its twin; the second copies the
 * component fields, handing itself over as the relinker so that references inside the tree turn to
 * the twins. The lists filled by the first pass drive the second one and `bringToLife`, and go
 * back to a shared store when the copier ends.
 */
#include "engine/scene/tree_copier.hpp"

#include <atomic>

#include "engine/runtime/log.hpp"
#include "engine/runtime/shared.hpp"
#include "engine/scene/prefetch.hpp"
#include "engine/scene/scene_state.hpp"

namespace engine {

namespace {

std::atomic<unsigned> lastCopy = 0;

/// Those left by finished copies. A copy may start another in a callback, so there may be several.
struct SpareCopyLists {
    std::vector<std::unique_ptr<TreeCopier::Lists>> lists;
};

// Spare lists were cleared when they were handed back, so they come out empty but with their room.
// A copy started during another finds that one's lists gone from the store and takes others.
std::unique_ptr<TreeCopier::Lists> takeLists() {
    std::vector<std::unique_ptr<TreeCopier::Lists>>& spare = shared<SpareCopyLists>().lists;
    if (spare.empty()) {
        return std::make_unique<TreeCopier::Lists>();
    }
    std::unique_ptr<TreeCopier::Lists> lists = std::move(spare.back());
    spare.pop_back();
    return lists;
}

// Past the largest value the counter wraps round to 0, which is skipped, so the next number is 1.
unsigned nextCopyNumber() {
    unsigned number = ++lastCopy;
    // No object has been paired in copy 0.
    while (number == 0) {
        number = ++lastCopy;
    }
    return number;
}

}  // namespace

// The number must be drawn before `copyShape`, as pairing writes it into the originals. `lists_`
// is declared ahead of the three references, which bind to its contents.
TreeCopier::TreeCopier(const SceneObject& root)
    : original_(root),
      number_(nextCopyNumber()),
      lists_(takeLists()),
      components_(lists_->components),
      twins_(lists_->twins),
      copies_(lists_->copies) {
    root_.reset(copyShape(root, nullptr, true));
    // All twins exist by now, so a field may refer to an object further down the tree and still
    // find its copy.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        prefetchAhead(components_, i, components_.size(),
                      [](const Component& ahead) { return ahead.twin_; });
        const Component* original = components_[i];
        guarded(original, [&] {
            original->typeInfo().copyFields(TypeInfo::addressOf(*original->twin_),
                                            TypeInfo::addressOf(*original), *this);
        });
    }
}

TreeCopier::~TreeCopier() {
    components_.clear();
    twins_.clear();
    copies_.clear();
    if (SpareCopyLists* spare = sharedIfMade<SpareCopyLists>()) {
        spare->lists.push_back(std::move(lists_));
    }
}

void TreeCopier::bringToLife(bool parentActive) {
    // The whole tree changes before the first callback, as the callbacks may look anywhere in it.
    // A fresh copy is neither ending nor was it ever active, so of the rule that `spreadActivity`
    // applies only the switches above each object are left.
    const std::size_t count = copies_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + lookAhead < count) {
            __builtin_prefetch(&copies_[i + lookAhead].object->active_);
        }
        SceneObject& object = *copies_[i].object;
        object.template_ = false;
        object.active_ = parentActive && copies_[i].activeWithinCopy;
    }
    for (std::size_t i = 0; i < twins_.size(); ++i) {
        prefetchAhead(twins_, i, twins_.size(),
                      [](const Component& ahead) { return &ahead.object_->active_; });
        twins_[i]->createIfDue();
    }
}

// Takes the references met while copying from all those held: with 5 held and 3 relinked, 2 come
// from outside.
int TreeCopier::outsideRefCount() const {
    return refCountOfTree(original_) - innerRefs_;
}

int TreeCopier::refCountOfTree(const SceneObject& original) const {
    int count = original.refCount() + original.transform_.refCount();
    for (const Component* component : original.components_) {
        // A component that was not copied has no twin, and `relink` does not count references to
        // it either, so both sides of the subtraction leave it out.
        if (copyOf(*component)) {
            count += component->refCount();
        }
    }
    for (const Transform* child : original.transform_.children_) {
        count += refCountOfTree(child->object());
    }
    return count;
}

// A reference to something outside the tree, to a component left uncopied or to nothing is passed
// on as it is.
void TreeCopier::relink(RefBase& to, const RefBase& from) {
    const Object* target = from.asObject();
    if (Object* twin = target ? copyOf(*target) : nullptr) {
        ++innerRefs_;
        to = from.rebasedOn(*twin);
    } else {
        to = from;
    }
}

SceneObject* TreeCopier::copyShape(const SceneObject& original, Transform* parent,
                                   bool activeAbove) {
    SceneObject* copy = SceneState::newTemplateObject(parent);
    // One switched-off object makes this false for all below it, whatever their own switches say.
    const bool active = activeAbove && original.activeSelf_;
    copies_.push_back({copy, active});
    copy->name_ = original.name_;
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    pair(original, *copy);
    pair(original.transform_, copy->transform_);

    copy->components_.reserve(original.components_.size());
    copy->transform_.children_.reserve(original.transform_.children_.size());
    for (const Component* component : original.components_) {
        // Skipped before it enters either list, which keeps `components_` and `twins_` in step.
        if (!component->typeInfo().canCreate()) {
            log::error("{}: cannot be copied, as its type is not registered", component->logName());
            continue;
        }
        auto* twin = static_cast<Component*>(component->typeInfo().create());
        twin->object_ = copy;
        copy->components_.push_back(twin);
        components_.push_back(component);
        twins_.push_back(twin);
        pair(*component, *twin);
    }
    const SlotVector<Transform*>& children = original.transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneObject::prefetchChildren(children, i);
        copyShape(children[i]->object(), &copy->transform_, active);
    }
    return copy;
}

// Overwrites what an earlier copy left here. `copyOf` compares the number, so a stale twin pointer
// is not followed.
void TreeCopier::pair(const Object& original, Object& copy) const {
    original.twin_ = &copy;
    original.twinCopy_ = number_;
}

}  // namespace engine
