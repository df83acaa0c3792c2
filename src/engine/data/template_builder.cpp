#include "engine/data/template_builder.hpp"

#include <algorithm>

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/scene/scene_state.hpp"

namespace engine {

namespace {

void forEachGuarded(const std::vector<Node>& nodes, FunctionRef<void(const Node&)> use) {
    for (const Node& node : nodes) {
        guarded(nullptr, [&] { use(node); });
    }
}

Vec3 readVector(const Node& node, Vec3 vector) {
    Reader().read(node, vector);
    return vector;
}

}  // namespace

std::unique_ptr<SceneObject> TemplateBuilder::buildTree(const Node& document,
                                                        const std::string& path) {
    std::unique_ptr<SceneObject> root(SceneState::newTemplateObject(nullptr));
    buildFile(document, path, *root);
    inheritLayers(*root);
    return root;
}

void TemplateBuilder::readFields() {
    for (const Fields& fields : fields_) {
        Component& component = *fields.component;
        guarded(nullptr, [&] {
            Reader(*fields.scope, component.object())
                .readFields(*fields.map, component.typeInfo(), TypeInfo::addressOf(component),
                            {"id"});
        });
    }
}

const IdScope& TemplateBuilder::buildFile(const Node& document, const std::string& path,
                                          SceneObject& object) {
    IdScope& scope = scopes_.emplace_back();
    scope.root = &object;
    openFiles_.push_back(path);
    buildObject(document, object, scope);
    openFiles_.pop_back();
    if (!document.find("name")) {
        object.setName(path.substr(path.rfind('/') + 1));
    }
    return scope;
}

const IdScope& TemplateBuilder::include(const Node& path, SceneObject& object) {
    const std::string file = path.text().substr(path.text().starts_with('/') ? 1 : 0);
    if (std::ranges::find(openFiles_, file) != openFiles_.end()) {
        path.fail(fmt::format("'{}' includes itself", file));
    }
    const Node* document = nullptr;
    try {
        document = shared<AssetLibrary>().document(file + ".yaml");
    } catch (const DataError& error) {
        // Both lines: where it is asked for, and what is wrong with the file.
        path.fail(fmt::format("there is no template at '{}', as {}", path.text(), error.what()));
    }
    if (!document || document->find("type")) {
        path.fail(fmt::format("there is no template at '{}'", path.text()));
    }
    return buildFile(*document, file, object);
}

void TemplateBuilder::buildObject(const Node& map, SceneObject& object, IdScope& scope) {
    const IdScope* included = nullptr;
    if (const Node* path = map.find("include")) {
        if (!guarded(nullptr, [&] { included = &include(*path, object); })) {
            return;
        }
        if (&object == scope.root) {
            scope.includedAtRoot = included;
        }
    }
    // An id is a better name than that of an included file, but gives way to one that was written.
    const bool namedByFile = included && map.at("include").text().ends_with("/" + object.name());
    if (const Node* id = map.find("id"); id && (object.name().empty() || namedByFile)) {
        object.setName(id->isScalar() ? id->text() : "");
    }
    forEachGuarded(map.entries(),
                   [&](const Node& entry) { applyKey(entry, object, scope, included); });
}

void TemplateBuilder::applyKey(const Node& entry, SceneObject& object, IdScope& scope,
                               const IdScope* included) {
    const std::string& key = entry.key();
    Transform& transform = object.transform();
    if (key == "id") {
        scope.add(entry, {&object, included});
    } else if (key == "name") {
        object.setName(entry.text());
    } else if (key == "tag") {
        object.setTag(entry.text());
    } else if (key == "active") {
        object.setActive(entry.boolean());
    } else if (key == "layer") {
        object.setLayer(readLayer(entry));
        withOwnLayer_.insert(&object);
    } else if (key == "position") {
        transform.setLocalPosition(readVector(entry, transform.localPosition()));
    } else if (key == "rotation") {
        transform.setLocalRotation(Reader::readRotation(entry));
    } else if (key == "scale") {
        transform.setLocalScale(entry.isList() ? readVector(entry, transform.localScale())
                                               : Vec3(static_cast<float>(entry.number())));
    } else if (key == "components") {
        forEachGuarded(entry.items(), [&](const Node& item) { addComponent(item, object, scope); });
    } else if (key == "children") {
        forEachGuarded(entry.items(), [&](const Node& item) {
            buildObject(item, *SceneState::newTemplateObject(&transform), scope);
        });
    } else if (key == "set" && included) {
        forEachGuarded(entry.entries(),
                       [&](const Node& each) { override(each, *included, scope); });
    } else if (key != "include") {
        entry.fail(key == "set" ? "'set' needs an 'include' beside it"
                                : fmt::format("an object has no key '{}'", key));
    }
}

void TemplateBuilder::addComponent(const Node& item, SceneObject& object, IdScope& scope) {
    if (!item.isScalar() && item.entries().size() != 1) {
        item.fail("expected 'Type' or 'Type: {fields}'");
    }
    const std::string& name = item.isScalar() ? item.text() : item.entries().front().key();
    const TypeInfo* type = TypeInfo::find(name);
    if (!type) {
        item.fail(fmt::format("unknown type '{}'", name));
    }
    if (!type->canCreate() || !type->derivesFrom(typeOf<Component>()) ||
        type == &typeOf<Transform>()) {
        item.fail(fmt::format("{} is not a component that can be added", name));
    }
    Component& component = *object.addComponent(*type);
    if (!item.isScalar()) {
        noteFields(item.entries().front(), component, scope);
    }
}

void TemplateBuilder::noteFields(const Node& map, Component& component, IdScope& scope) {
    if (const Node* id = map.find("id")) {
        scope.add(*id, {&component});
    }
    fields_.push_back({&component, &map, &scope});
}

void TemplateBuilder::override(const Node& entry, const IdScope& included, IdScope& scope) {
    Object* target = included.find(entry.key());
    if (auto* component = dynamic_cast<Component*>(target)) {
        noteFields(entry, *component, scope);
    } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
        buildObject(entry, *object, scope);
    } else {
        entry.fail(fmt::format("the included template has no '{}'", entry.key()));
    }
}

void TemplateBuilder::inheritLayers(SceneObject& object) {
    for (Transform* child : object.transform().children()) {
        if (!withOwnLayer_.contains(&child->object())) {
            child->object().setLayer(object.layer());
        }
        inheritLayers(child->object());
    }
}

}  // namespace engine
