#include "tools/editing/editor_helpers.hpp"

#include "engine/gui/gui.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {

void EditorRectDrawer::describe(engine::TypeBuilder<EditorRectDrawer>& type) {
    type.field("rect", &EditorRectDrawer::rect);
}
ENGINE_REGISTER(EditorRectDrawer);

void EditorRectDrawer::whenCreated() {
    if (engine::isPlaying()) {
        setEnabled(false);
        engine::destroy(this);
    }
}

void EditorRectDrawer::drawGui() {
    const Vec2 screen = engine::screen::size();
    const Vec2 topLeft = Vec2(rect.x, 1.0f - rect.yMax()) * screen;
    const engine::gui::Scope scope(*this);
    engine::gui::settings().enabled = false;
    engine::gui::textArea("", Rect::fromCorners(topLeft, topLeft + rect.size() * screen));
}

void DeleteComponentFromEditor::describe(engine::TypeBuilder<DeleteComponentFromEditor>& type) {
    type.field("componentReference", &DeleteComponentFromEditor::componentReference);
}
ENGINE_REGISTER(DeleteComponentFromEditor);

void DeleteComponentFromEditor::whenStarted() {
    if (componentReference) {
        // It lasts to the end of the frame, but must do nothing more.
        componentReference->setEnabled(false);
        engine::destroy(componentReference);
    }
    engine::destroy(this);
}

void ToolSpriteNameDisplayer::describe(engine::TypeBuilder<ToolSpriteNameDisplayer>& type) {
    type.field("name", &ToolSpriteNameDisplayer::spriteName);
}
ENGINE_REGISTER(ToolSpriteNameDisplayer);

void ToolSpriteNameDisplayer::whileSelected() {
    if (const auto renderer = component<engine::SpriteRenderer>(); renderer && renderer->sprite) {
        spriteName = renderer->sprite->assetName();
    }
}

void SplineTracker2EditorBehaviour::describe(
    engine::TypeBuilder<SplineTracker2EditorBehaviour>& type) {
    type.field("tracker", &SplineTracker2EditorBehaviour::tracker);
}
ENGINE_REGISTER(SplineTracker2EditorBehaviour);

}  // namespace quillon
