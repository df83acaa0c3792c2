/*
 * Adds the menu rows that hide, stop, move or destroy parts of the running scene. The functions
 * behind them look up their targets when they are called, so a change applies to what is found at
 * that moment and not to objects made later. Those that work on the level go through openLevel and
 * do nothing while no map is open. A toggle shows the user's last choice and does not follow the
 * scene when something else changes it.
 */
#include "animation/cutout/animation.hpp"
#include "animation/sprites/sprite_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/camera/camera_modifier.hpp"
#include "logic/triggers/trigger_area.hpp"
#include "physics/ropes/rope.hpp"
#include "terrain/background/sprite_items.hpp"
#include "tools/debug/debug_menu.hpp"
#include "tools/debug/rows.hpp"

// The rows of the debug menu that take the scene apart.

namespace quillon {

using engine::findComponents;
using engine::ParticleSystem;
using engine::Renderer;

namespace {

constexpr float tiltDeadZone = 0.4f;
constexpr float backgroundSpeed = 10.0f;
constexpr float hurriedBackgroundSpeed = 20.0f;

// Null both when there is no level context and when the context has no map, so callers need a
// single check.
Ref<KXMap> openLevel() {
    return KXLevelContext::Shared() ? KXLevelContext::Shared()->CurrentMap() : nullptr;
}

Ref<engine::Transform> backgroundRoot() {
    return openLevel() ? openLevel()->backgroundRoot() : nullptr;
}

void showBackground(bool on) {
    if (!openLevel()) {
        return;
    }
    // A map without a background root skips just this step; the camera below is changed all the
    // same.
    if (const Ref<engine::Transform> root = backgroundRoot()) {
        root->object().setActive(on);
    }
    using Clear = engine::Camera::Clear;
    // A reference into the camera, so the assignment below takes effect there and the second log
    // line shows the new value.
    Clear& clear = KXCamera::Shared()->cam()->clear;
    engine::log::info("{}", engine::enumName(clear));
    clear = static_cast<Clear>(static_cast<int>(clear) | static_cast<int>(Clear::SolidColor));
    engine::log::info("{}", engine::enumName(clear));
}

void moveBackground(engine::Transform& root) {
    using engine::input::held;
    using engine::input::Key;
    // Opposite keys cancel out. The sum is not brought to length 1, so Right and Up together give
    // about 1.41.
    Vec2 direction(held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down));
    // A tilt of up to 0.4 is ignored, so that a device held almost level does not make the
    // background drift.
    if (const Vec2 tilt = engine::input::acceleration(); glm::length(tilt) > tiltDeadZone) {
        direction += tilt;
    }
    if (direction != Vec2()) {
        const float speed = held(Key::LeftControl) ? hurriedBackgroundSpeed : backgroundSpeed;
        // The frame time keeps the speed independent of the frame rate: with Right held, a frame
        // of 0.02 seconds moves the root by 0.2, or by 0.4 with LeftControl.
        root.setPosition2D(Vec2(root.position()) + direction * engine::time::delta() * speed);
    }
}

void enableRenderers(bool on) {
    const auto renderers = findComponents<Renderer>();
    for (const Ref<Renderer>& renderer : renderers) {
        // Nothing records which renderers were off before, so turning them on again enables every
        // one that is found.
        renderer->setEnabled(on);
    }
    engine::log::info("renderer count: {}", renderers.size());
}

void stopParticles() {
    const auto systems = findComponents<ParticleSystem>();
    for (const Ref<ParticleSystem>& system : systems) {
        system->emissionEnabled = false;
        // Children can be left out here because the loop stops each system it has found by itself.
        system->stop(ParticleSystem::Children::Excluded);
    }
    engine::log::info("particle system count: {}", systems.size());
}

// Switches off one component and leaves the rest of its object alone, while deactivate takes the
// whole object with everything on it. weedOut is given one or the other.
void disable(engine::Component& component) {
    component.setEnabled(false);
}

void deactivate(engine::Component& component) {
    component.object().setActive(false);
}

/// Puts away every `T` that is not in use, and logs how many there were and are left.
template <class T>
void weedOut(std::string_view noun, bool (T::*isInUse)() const,
             void (*putAway)(engine::Component&)) {
    // The list is complete before the first one is put away, so both totals speak of the same set:
    // with 120 found and 45 in use, the log gives 120 and then 45 left.
    const std::vector<Ref<T>> all = findComponents<T>();
    int left = 0;
    for (const Ref<T>& each : all) {
        // The outer parentheses are needed, as a call binds more tightly than `.*`.
        if ((*each.*isInUse)()) {
            ++left;
        } else {
            putAway(*each);
        }
    }
    engine::log::info("{} count: {}", noun, all.size());
    engine::log::info("left {} count: {}", noun, left);
}

void deleteTriggers() {
    if (const Ref<KXMap> map = openLevel()) {
        // Only the triggers are destroyed; the components that refer to them stay on the map.
        for (const auto& area : map->componentsInChildren<KXCameraModifier>()) {
            engine::destroy(area->Trigger());
        }
        for (const auto& area : map->componentsInChildren<KXMapTrigger>()) {
            engine::destroy(area->trigger());
        }
    }
}

void enableAnimations(bool on) {
    for (const Ref<TBAnimation>& animation : findComponents<TBAnimation>()) {
        // Turning on is not the reverse of turning off: an animation whose renderer is not visible
        // is disabled in both cases.
        animation->setEnabled(on && animation->renderer()->isVisible());
    }
}

void enableAnimationRenderers(bool on) {
    for (const Ref<TBAnimation>& animation : findComponents<TBAnimation>()) {
        animation->renderer()->setEnabled(on);
    }
}

void forEachRopeBody(engine::FunctionRef<void(engine::Body&)> change) {
    for (const Ref<NVRope>& rope : findComponents<NVRope>()) {
        for (const NVRope::Piece& piece : rope->pieces) {
            // A piece can be without a body, and is then passed over, so `change` may rely on
            // getting a real one.
            if (piece.rb) {
                change(*piece.rb);
            }
        }
    }
}

void disablePhysics() {
    for (const Ref<engine::Body>& body : findComponents<engine::Body>()) {
        // The earlier state is not kept. Of the rows here, "map rb simulated" can switch
        // simulation on again, and only for the level's own body.
        body->setSimulated(false);
    }
}

void deactivateRopes() {
    for (const Ref<NVRope>& rope : findComponents<NVRope>()) {
        deactivate(*rope);
    }
}

void simulateLevelBody(bool on) {
    if (const Ref<KXMap> map = openLevel()) {
        map->rb->setSimulated(on);
    }
}

// Acts on the object that holds the body, and so on its other components too, where
// simulateLevelBody changes the body alone.
void activateLevelBody(bool on) {
    if (const Ref<KXMap> map = openLevel()) {
        map->rb->object().setActive(on);
    }
}

}  // namespace

void DQBenchmark::addBackgroundRows() {
    addToggle("has static background", true, &showBackground);
    addButton("log background info", [] {
        if (const Ref<KXMap> map = openLevel()) {
            logBackgroundInfo(*map);
        }
    });
    addToggle("move static background", moveBackground_,
              bind([this](bool on) { moveBackground_ = on; }));
    // Being drawn is what runs this row, so the background moves only while `mode` includes
    // Normal.
    add(Normal, std::make_shared<debug_rows::UpdateField>(bind([this] {
            if (moveBackground_ && backgroundRoot()) {
                moveBackground(*backgroundRoot());
            }
        })));
}

void DQBenchmark::addRendererRows() {
    // The `true` is just what the box shows at first. The callback runs when the user changes it,
    // so adding the row leaves the scene as it is.
    addToggle("renderers enabled", true, &enableRenderers);
    addButton("disable particle systems", &stopParticles);
    addButton("hide invisible renderers",
              [] { weedOut("renderer", &Renderer::isVisible, disable); });
    addButton("deactivate invisible renderers",
              [] { weedOut("renderer", &Renderer::isVisible, deactivate); });
    addButton("hide playing particles",
              [] { weedOut("particles", &ParticleSystem::isPlaying, deactivate); });

    // The row writes through `flag` long after this function has returned, so the bool must
    // outlive the menu; a local variable would not do. Its present value is also what the box
    // shows at first.
    const auto addFlag = [this](const char* label, bool& flag) {
        addToggle(label, flag, [&flag](bool on) { flag = on; });
    };
    addFlag("use background covers", SBSpriteItemGenerator::useCovers());
    addFlag("merge sprites (need restart)", SBSpriteItemGenerator::useCombining());
    addFlag("merge rigs (need restart)", SpriteRig::useCombining());
}

void DQBenchmark::addSceneRows() {
    addButton("delete camera and trigger colliders", &deleteTriggers);
    addToggle("TBAnimation instances enabled.", true, &enableAnimations);
    addToggle("MeshRenderer of TBAnimation instances enabled.", true, &enableAnimationRenderers);
    // Ticked again, the layer sets no limit, so that the gameplay speed of the other layers is
    // not capped at 1.
    addToggle("freeze time", true, [](bool running) {
        TimeScaleManager::SetTimeScale(KXTimeLevel::DQBenchmark,
                                       running ? TimeScaleManager::MAX_TIME_SCALE : 0.0f);
    });
    addButton("erase all (►_◄)", bind(&DQBenchmark::eraseAll));
    // Memory is freed as soon as it is dropped, so there is never anything to collect.
    addButton("GC collect", {});
    addButton("unload unusued resources", &engine::unloadUnusedAssets);
    addButton("open empty scene", [] { engine::loadScene("empty scene"); });
}

void DQBenchmark::eraseAll() {
    for (const Ref<engine::SceneObject>& root : engine::rootObjects()) {
        // The root that the menu hangs under is spared with all its children, or the menu would be
        // destroyed as well.
        if (!transform().isUnder(root->transform())) {
            engine::destroy(root);
        }
    }
}

// These rows pass Physics in place of the default page: mode 8 shows them, and 9 shows the Normal
// rows too.
void DQBenchmark::addPhysicsRows() {
    addButton("disable physics", &disablePhysics, Physics);
    addButton(
        "make ropes kinematic",
        [] { forEachRopeBody([](engine::Body& body) { body.setKinematic(true); }); }, Physics);
    addButton("deactivate all ropes", &deactivateRopes, Physics);
    addButton(
        "unsimulate all ropes",
        [] { forEachRopeBody([](engine::Body& body) { body.setSimulated(false); }); }, Physics);
    addToggle("map rb simulated", true, &simulateLevelBody, Physics);
    addToggle("map rb active", true, &activateLevelBody, Physics);
}

}  // namespace quillon
