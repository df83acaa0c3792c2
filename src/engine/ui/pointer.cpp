/*
 * Gives the free pointer functions their answers from the one shared PointerDispatcher, which
 * holds all their state.
 */
#include "engine/ui/pointer.hpp"

#include "engine/ui/pointer_dispatcher.hpp"

namespace engine::ui {

bool isUnderPointer(int pointerId) {
    return shared<PointerDispatcher>().isUnderPointer(pointerId);
}

bool isDragged(const SceneObject& object) {
    return shared<PointerDispatcher>().isDragged(object);
}

Ref<SceneObject> selectedObject() {
    return shared<PointerDispatcher>().selected;
}

void setSelectedObject(Ref<SceneObject> object) {
    shared<PointerDispatcher>().selected = std::move(object);
}

Ref<SceneObject> eventSystemObject() {
    // A reference, so that the object made here is stored in the dispatcher and returned by later
    // calls.
    Ref<SceneObject>& standIn = shared<PointerDispatcher>().standIn;
    if (!standIn) {
        standIn = createObject("UI events");
        keepAcrossScenes(*standIn);
    }
    return standIn;
}

}  // namespace engine::ui
