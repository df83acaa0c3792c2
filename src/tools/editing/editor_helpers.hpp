#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Shows a part of the screen while editing. In the running game it removes itself.
class EditorRectDrawer : public engine::Component {
public:
    Rect rect;  ///< In fractions of the screen, with y up.

    static void describe(engine::TypeBuilder<EditorRectDrawer>& type);

private:
    void whenCreated() override;
    void drawGui() override;
};

/// Removes another component, and then itself.
class DeleteComponentFromEditor : public engine::Component {
public:
    Ref<engine::Component> componentReference;

    static void describe(engine::TypeBuilder<DeleteComponentFromEditor>& type);

private:
    void whenStarted() override;
};

/// Shows an editor the name of its object's sprite.
class ToolSpriteNameDisplayer : public engine::Component {
public:
    std::string spriteName;

    /// For an editor to call while the object is selected.
    void whileSelected();

    static void describe(engine::TypeBuilder<ToolSpriteNameDisplayer>& type);
};

/// Leads an editor from a handle back to its path tracker.
class SplineTracker2EditorBehaviour : public engine::Component {
public:
    Ref<engine::Component> tracker;

    static void describe(engine::TypeBuilder<SplineTracker2EditorBehaviour>& type);
};

/// How an inspector should present a field.
namespace Norvak::EditorPlus {

struct Editable {};

struct FilePickerAttribute {
    std::string byteArrayFieldName;  ///< The field that receives the picked file.
    std::string displayName;
};

struct ReorderableListAttribute {
    std::string fieldName;
    std::string objectPathForLabel;
    std::string stringPathForLabel;
};

}  // namespace Norvak::EditorPlus

}  // namespace quillon
