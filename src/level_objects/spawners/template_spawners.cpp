/*
 * The two spawners here place an instance of a template in the level, and the third component
 * fills a shared list of instances. Both spawners build the object in one method, which `init`
 * calls with the parent taken from the map, and which gives null when no template is set. Only the
 * animator spawner keeps what it made, because its inputs act on it later.
 */
#include "level_objects/spawners/template_spawners.hpp"

#include "engine/animation/animator.hpp"

namespace quillon {

namespace {

// Shared by all `InstantiateTemplatesAsStatic` components. A slot is known by its position in the
// list, not by its template.
struct StaticInstances {
    std::vector<Ref<engine::SceneObject>> byIndex;
};

}  // namespace

Ref<engine::Transform> KXMapTemplateSpawner::spawnObject(engine::Transform* under) {
    if (!objectRes) {
        return nullptr;
    }
    const auto made = engine::instantiate(objectRes, under);
    place(*made);
    made->setLocalScale(made->localScale() * scale);
    return made;
}

void KXMapTemplateSpawner::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    // Starts from the template's scale and not from that of the spawned object, so repeated
    // updates do not add up. A template scale of 2 with `scale` 1.5 gives 3 every time.
    spawned.setLocalScale(objectRes->localScale() * scale);
}

void KXMapTemplateSpawner::describe(engine::TypeBuilder<KXMapTemplateSpawner>& type) {
    type.base<WithDepth>()
        .field("scale", &KXMapTemplateSpawner::scale)
        .field("objectRes", &KXMapTemplateSpawner::objectRes);
}
ENGINE_REGISTER(KXMapTemplateSpawner);

void KXMapAnimator::init(KXMap& map) {
    obj_ = generateObject(&getParentTransfom(map));
    if (obj_ && initiallyDeactived) {
        obj_->object().setActive(false);
    }
}

Value KXMapAnimator::handleInput(int port, const Value&) {
    // Ports below 4 do nothing here, and port 6 pulls `triggers[2]`. A port past the last trigger
    // makes `at` throw. The object is shown before its trigger is set, so one that began hidden is
    // already active by then.
    if (obj_ && port >= STATIC_SLOT_COUNT) {
        obj_->object().setActive(true);
        obj_->setTrigger(triggers.at(port - STATIC_SLOT_COUNT));
    }
    return {};
}

// Does not store the animator. Only the one that `init` puts in `obj_` answers to the inputs, not
// one made through `spawnObject`.
Ref<engine::Animator> KXMapAnimator::generateObject(engine::Transform* under) const {
    if (!objectRes) {
        return nullptr;
    }
    const auto animator = engine::instantiate(objectRes, under);
    place(animator->transform());
    return animator;
}

Ref<engine::Transform> KXMapAnimator::spawnObject(engine::Transform* under) {
    const auto animator = generateObject(under);
    return animator ? &animator->transform() : nullptr;
}

void KXMapAnimator::describe(engine::TypeBuilder<KXMapAnimator>& type) {
    type.base<KXModifierObj>()
        .field("triggers", &KXMapAnimator::triggers)
        .field("objectRes", &KXMapAnimator::objectRes)
        .field("initiallyDeactived", &KXMapAnimator::initiallyDeactived);
}
ENGINE_REGISTER(KXMapAnimator);

void InstantiateTemplatesAsStatic::whenCreated() {
    auto& instances = engine::shared<StaticInstances>().byIndex;
    instances.resize(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // A filled slot is kept. If slots 0 and 1 are filled and there are three templates, only
        // the third is instantiated.
        if (instances.at(i)) {
            continue;
        }
        instances.at(i) = engine::instantiate(templates[i].template_);
        if (templates[i].markAsDontDestroy) {
            engine::keepAcrossScenes(*instances[i]);
        }
    }
}

void InstantiateTemplatesAsStatic::Template::describe(engine::TypeBuilder<Template>& type) {
    type.field("template", &Template::template_)
        .field("markAsDontDestroy", &Template::markAsDontDestroy);
}

void InstantiateTemplatesAsStatic::describe(
    engine::TypeBuilder<InstantiateTemplatesAsStatic>& type) {
    type.field("templates", &InstantiateTemplatesAsStatic::templates);
}
ENGINE_REGISTER(InstantiateTemplatesAsStatic);

}  // namespace quillon
