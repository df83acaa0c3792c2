#include "engine/scene/tree_copier.hpp"

#include "engine/runtime/log.hpp"
#include "engine/scene/scene_state.hpp"

namespace engine {

TreeCopier::TreeCopier(const SceneObject& root) {
    root_.reset(copyShape(root, nullptr));
    for (const Component* original : components_) {
        guarded(original, [&] {
            original->typeInfo().copyFields(TypeInfo::addressOf(*original->twin_),
                                            TypeInfo::addressOf(*original), *this);
        });
    }
}

TreeCopier::~TreeCopier() {
    for (const Object* original : originals_) {
        original->twin_ = nullptr;
    }
}

int TreeCopier::outsideRefCount() const {
    int count = -innerRefs_;
    for (const Object* original : originals_) {
        count += original->refCount();
    }
    return count;
}

void TreeCopier::relink(RefBase& to, const RefBase& from) {
    const Object* target = from.asObject();
    if (target && target->twin_) {
        ++innerRefs_;
        to = from.rebasedOn(*target->twin_);
    } else {
        to = from;
    }
}

SceneObject* TreeCopier::copyShape(const SceneObject& original, Transform* parent) {
    SceneObject* copy = SceneState::newTemplateObject(parent);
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
    for (const Component* component : original.components_) {
        if (!component->typeInfo().canCreate()) {
            log::error("{}: cannot be copied, as its type is not registered", component->logName());
            continue;
        }
        auto* twin = static_cast<Component*>(component->typeInfo().create());
        twin->object_ = copy;
        copy->components_.push_back(twin);
        components_.push_back(component);
        pair(*component, *twin);
    }
    for (const Transform* child : original.transform_.children_) {
        copyShape(child->object(), &copy->transform_);
    }
    return copy;
}

void TreeCopier::pair(const Object& original, Object& copy) {
    original.twin_ = &copy;
    originals_.push_back(&original);
}

}  // namespace engine
