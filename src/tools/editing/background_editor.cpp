#include "tools/editing/background_editor.hpp"

#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/scene/extensions.hpp"
#include "platform/singleton.hpp"
#include "tools/editing/temporary_objects.hpp"

namespace quillon {

namespace {

using Editor = SBBackgroundEditorBehaviour;

constexpr float editedAspect = 16.0f / 9.0f;
constexpr float ordersPerUnit = -100.0f;

int firstOf(const std::set<int>& selection) {
    return selection.empty() ? -1 : *selection.begin();
}

std::set<int> only(int index) {
    return index < 0 ? std::set<int>() : std::set{index};
}

void orderRenderersBelow(const engine::Component* top) {
    if (!top) {
        return;
    }
    for (const Ref<engine::Renderer>& renderer : top->componentsInChildren<engine::Renderer>()) {
        const engine::Bounds bounds = renderer->bounds();
        const float z =
            bounds.size.x != 0.0f ? bounds.center.z : renderer->transform().position().z;
        renderer->sortingOrder = engine::truncateToInt(z * ordersPerUnit);
    }
}

}  // namespace

void Editor::describe(engine::TypeBuilder<Editor>& type) {
    type.field("backgrounRoot", &Editor::backgrounRoot)
        .field("backgroundOwner", &Editor::backgroundOwner)
        .field("startPosition", &Editor::startPosition)
        .property("selectedGroups", &Editor::storedGroups, &Editor::restoreGroups)
        .property("selectedItems", &Editor::storedItems, &Editor::restoreItems)
        .field("background", &Editor::background)
        .field("positionLocked", &Editor::PositionLocked)
        .field("area", &Editor::area)
        .field("areaGrowRates", &Editor::areaGrowRates)
        .field("dontDeleteOnStart", &Editor::dontDeleteOnStart);
}
ENGINE_REGISTER(SBBackgroundEditorBehaviour);

Ref<Editor> Editor::Shared() {
    return sharedRef<Editor>();
}

Ref<Editor> Editor::construct(engine::Transform* where, const Background& background,
                              DataChanged dataChanged, engine::Component* owner) {
    Ref<Editor>& editor = sharedRef<Editor>();
    if (!editor) {
        editor = engine::findComponent<Editor>();
    }
    if (!editor) {
        editor = engine::createObject("background editor")->addComponent<Editor>();
    }
    editor->PositionLocked = false;
    editor->background = background;
    editor->dataChanged = std::move(dataChanged);
    editor->reGenerate();
    editor->backgroundOwner = owner;
    if (where) {
        editor->transform().setLocalPosition(where->position());
        editor->transform().setLocalRotation(where->rotation());
    }
    return editor;
}

Ref<Editor> Editor::construct(engine::Transform& where, const Background& background,
                              DataChanged dataChanged, Rect area, float fieldOfView,
                              engine::Component* owner, GroupCallback groupWindowExtra,
                              Colorfuls getColorfuls) {
    const Ref<Editor> editor = construct(&where, background, std::move(dataChanged), owner);
    const float growth = std::tan(fieldOfView / 2.0f * engine::radiansPerDegree);
    editor->groupWindowExtra = std::move(groupWindowExtra);
    editor->startPosition = where.localPosition();
    editor->area = area;
    editor->getColorfuls = std::move(getColorfuls);
    editor->PositionLocked = true;
    editor->areaGrowRates = {growth * editedAspect, growth};
    return editor;
}

Ref<engine::Transform> Editor::generateBackground(const Background& background, Rect area) {
    std::shared_ptr<RuntimeItemList> items;
    return SBData::generateBackground(background, area, items);
}

void Editor::reGenerate() {
    OrvexExtensionMethods::RemoveAllChildren(transform());
    backgrounRoot = generateBackground(background, area);
    if (backgrounRoot) {
        backgrounRoot->setParent(&transform());
        backgrounRoot->setLocalPosition({});
    }
    orderSprites();
}

void Editor::orderSprites() const {
    orderRenderersBelow(backgrounRoot);
    orderRenderersBelow(backgroundOwner);
    orderRenderersBelow(TemporaryEditorObjects::Shared());
}

int Editor::selectedGroup() const {
    return firstOf(selectedGroups);
}

void Editor::setSelectedGroup(int index) {
    selectedGroups = only(index);
}

int Editor::selectedItem() const {
    return firstOf(selectedItems);
}

void Editor::setSelectedItem(int index) {
    selectedItems = only(index);
}

void Editor::whenStarted() {
    if (engine::isPlaying() && !dontDeleteOnStart) {
        engine::destroy(object());
    }
}

void SBBackgroundItemEditorBehaviour::describe(
    engine::TypeBuilder<SBBackgroundItemEditorBehaviour>& type) {
    type.field("index", &SBBackgroundItemEditorBehaviour::index)
        .field("index2", &SBBackgroundItemEditorBehaviour::index2)
        .field("color", &SBBackgroundItemEditorBehaviour::color);
}
ENGINE_REGISTER(SBBackgroundItemEditorBehaviour);

}  // namespace quillon
