#pragma once

#include <string>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Puts one instance of a template in the level.
class KXMapTemplateSpawner : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    float scale = 1;
    Ref<engine::Transform> objectRes;

    void init(KXMap& map) override { spawnObject(&getParentTransfom(map)); }
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXMapTemplateSpawner>& type);
};

/// Places an animator. Input 4 + i shows it, and pulls trigger i.
class KXMapAnimator : public KXModifierObj, public KXSpawnerInterface {
public:
    static constexpr int STATIC_SLOT_COUNT = 4;

    std::vector<std::string> triggers;
    Ref<engine::Animator> objectRes;
    bool initiallyDeactived = false;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    Ref<engine::Animator> generateObject(engine::Transform* under) const;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;

    static void describe(engine::TypeBuilder<KXMapAnimator>& type);

private:
    Ref<engine::Animator> obj_;
};

/// Makes one instance of each of its templates, unless an earlier such component already has.
class InstantiateTemplatesAsStatic : public engine::Component {
public:
    struct Template {
        Ref<engine::SceneObject> template_;
        bool markAsDontDestroy = false;

        static void describe(engine::TypeBuilder<Template>& type);
    };

    std::vector<Template> templates;

    static void describe(engine::TypeBuilder<InstantiateTemplatesAsStatic>& type);

private:
    void whenCreated() override;
};

}  // namespace quillon
