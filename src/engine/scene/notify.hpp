#pragma once

#include "engine/fwd.hpp"

namespace engine {

/// How the engine's modules reach component callbacks. Each call goes to every created component
/// of the object in order, disabled ones too, and an error ends only that component's callback.
/// Whether the object should still hear of it is for the caller to say.
class Notify {
public:
    static void triggerEntered(SceneObject& object, Collider& other);
    static void triggerStayed(SceneObject& object, Collider& other);
    static void triggerExited(SceneObject& object, Collider& other);
    static void collisionEntered(SceneObject& object, const Collision& collision);
    static void collisionStayed(SceneObject& object, const Collision& collision);
    static void collisionExited(SceneObject& object, const Collision& collision);
    /// False once every component of the object is known to have no such callback.
    static bool hearsTriggerStays(const SceneObject& object);
    static bool hearsCollisionStays(const SceneObject& object);
    static void visibilityChanged(SceneObject& object, bool visible);
    static void resized(SceneObject& object);

    // To every active object of the scene.
    static void pauseChanged(bool paused);
    static void focusChanged(bool focused);
    static void sceneLoaded();

    /// Calls `drawGui` of the running components.
    static void drawGui();

    // The scene's own.
    static void moved(SceneObject& object);
    static void reparented(SceneObject& object);
    static void childrenChanged(SceneObject& object);
    static void layerChanged(SceneObject& object);

private:
    static bool hears(const SceneObject& object, unsigned hook);
    template <class Call>
    static void send(SceneObject& object, Call call);
    template <class Call>
    static void sendToAll(Call call);
};

}  // namespace engine
