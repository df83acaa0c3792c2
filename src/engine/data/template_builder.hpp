#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/id_scope.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// Builds a template from its document in two passes: first every object and component, and then
/// their fields, so that references may point anywhere, also round a circle of files.
/// Faults are logged, and the rest is still built.
class TemplateBuilder {
public:
    /// The document must outlive the builder.
    std::unique_ptr<SceneObject> buildTree(const Node& document, const std::string& path);
    void readFields();

private:
    struct Fields {
        Component* component;
        const Node* map;
        const IdScope* scope;
    };

    const IdScope& buildFile(const Node& document, const std::string& path, SceneObject& object);
    const IdScope& include(const Node& path, SceneObject& object);
    void buildObject(const Node& map, SceneObject& object, IdScope& scope);
    void applyKey(const Node& entry, SceneObject& object, IdScope& scope, const IdScope* included);
    void addComponent(const Node& item, SceneObject& object, IdScope& scope);
    void noteFields(const Node& map, Component& component, IdScope& scope);
    void override(const Node& entry, const IdScope& included, IdScope& scope);
    void inheritLayers(SceneObject& object);

    std::deque<IdScope> scopes_;
    std::vector<Fields> fields_;
    std::vector<std::string> openFiles_;
    std::set<const SceneObject*> withOwnLayer_;
};

}  // namespace engine
