#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon {

/// Keeps the previews that level nodes make of themselves while a level is edited. In the running
/// game it removes itself.
class TemporaryEditorObjects : public engine::Component {
public:
    using Update = Callback<void(engine::Transform& generated)>;

    /// None while the game is playing.
    static Ref<TemporaryEditorObjects> Shared();

    /// Takes the place of the generator's earlier preview. Ignored when either is null.
    void addGeneratedObject(const engine::Object* generator, engine::Transform* generated,
                            Update update = {});
    void addGeneratedObjectIfNecessary(const engine::Object* generator,
                                       engine::FunctionRef<Ref<engine::Transform>()> generate,
                                       Update update = {});
    Ref<engine::Transform> getGeneratedObject(const engine::Object* generator) const;
    Ref<engine::Object> getGenerator(const engine::Transform* generated) const;
    void deleteObject(const engine::Object* generator);
    void disableUpdates(const engine::Transform* generated);
    /// Destroys the previews that earlier editing left behind.
    void clean();

private:
    struct ObjectPair {
        Ref<engine::Object> generator;
        Ref<engine::Transform> generated;
        Update update;
        bool updatesDisabled = false;
    };

    void whenCreated() override;
    void eachFrame() override;

    std::optional<int> keyOf(const engine::Transform* generated) const;
    void erase(int key);

    std::map<int, ObjectPair> objectPairs_;  ///< By the generator's instance id.
};

/// Tells what generated the object that it sits on.
class TemporaryObjectBehaviour : public engine::Component {
public:
    Ref<engine::Object> generator;

    static void describe(engine::TypeBuilder<TemporaryObjectBehaviour>& type);
};

}  // namespace quillon
