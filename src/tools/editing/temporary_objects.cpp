#include "tools/editing/temporary_objects.hpp"

#include "engine/physics/body.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/scene/extensions.hpp"
#include "platform/singleton.hpp"

namespace quillon {

namespace {

/// No object has id 0.
int idOf(const engine::Object* generator) {
    return generator ? generator->instanceId() : 0;
}

}  // namespace

ENGINE_REGISTER(TemporaryEditorObjects);

Ref<TemporaryEditorObjects> TemporaryEditorObjects::Shared() {
    Ref<TemporaryEditorObjects>& stored = sharedRef<TemporaryEditorObjects>();
    if (!stored && !engine::isPlaying()) {
        stored = engine::findComponent<TemporaryEditorObjects>();
    }
    return stored;
}

void TemporaryEditorObjects::whenCreated() {
    if (engine::isPlaying()) {
        engine::destroy(object());
    } else {
        clean();
    }
}

void TemporaryEditorObjects::clean() {
    OrvexExtensionMethods::RemoveAllChildren(transform());
}

void TemporaryEditorObjects::addGeneratedObject(const engine::Object* generator,
                                                engine::Transform* generated, Update update) {
    if (!generator || !generated) {
        return;
    }
    ObjectPair& pair = objectPairs_[idOf(generator)];
    if (pair.generated && pair.generated != generated) {
        engine::destroy(pair.generated->object());
    }
    if (const Ref<engine::Body> body = generated->component<engine::Body>()) {
        body->setSimulated(false);
    }
    generated->setParent(&transform());
    pair.generator = const_cast<engine::Object*>(generator);
    pair.generated = generated;
    pair.update = std::move(update);
}

void TemporaryEditorObjects::addGeneratedObjectIfNecessary(
    const engine::Object* generator, engine::FunctionRef<Ref<engine::Transform>()> generate,
    Update update) {
    if (!getGeneratedObject(generator)) {
        addGeneratedObject(generator, generate(), std::move(update));
    }
}

Ref<engine::Transform> TemporaryEditorObjects::getGeneratedObject(
    const engine::Object* generator) const {
    const auto pair = objectPairs_.find(idOf(generator));
    return pair == objectPairs_.end() ? nullptr : pair->second.generated;
}

std::optional<int> TemporaryEditorObjects::keyOf(const engine::Transform* generated) const {
    for (const auto& [key, pair] : objectPairs_) {
        if (generated && pair.generated == generated) {
            return key;
        }
    }
    return std::nullopt;
}

Ref<engine::Object> TemporaryEditorObjects::getGenerator(const engine::Transform* generated) const {
    const std::optional<int> key = keyOf(generated);
    return key ? objectPairs_.at(*key).generator : nullptr;
}

void TemporaryEditorObjects::deleteObject(const engine::Object* generator) {
    erase(idOf(generator));
}

void TemporaryEditorObjects::erase(int key) {
    if (const auto pair = objectPairs_.extract(key); pair && pair.mapped().generated) {
        engine::destroy(pair.mapped().generated->object());
    }
}

void TemporaryEditorObjects::disableUpdates(const engine::Transform* generated) {
    if (const std::optional<int> key = keyOf(generated)) {
        objectPairs_.at(*key).updatesDisabled = true;
    }
}

void TemporaryEditorObjects::eachFrame() {
    // A copy, as an update may add or delete previews.
    for (const auto& [key, pair] : std::map(objectPairs_)) {
        if (!pair.generator || !pair.generated) {
            erase(key);
        } else if (!pair.updatesDisabled) {
            pair.update(*pair.generated);
        }
    }
}

void TemporaryObjectBehaviour::describe(engine::TypeBuilder<TemporaryObjectBehaviour>& type) {
    type.field("generator", &TemporaryObjectBehaviour::generator);
}
ENGINE_REGISTER(TemporaryObjectBehaviour);

}  // namespace quillon
