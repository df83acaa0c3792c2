/*
 * Holds level nodes that act on the shared camera: one shakes it, one makes an object travel with
 * it, and one draws a material over its picture. The shake node only computes strengths and hands
 * them to the map's area manager, which runs the shakes over time. The post effect works through a
 * helper component that it adds to the camera when enabled and destroys when disabled; the helper
 * keeps the camera's material slot filled each frame.
 */
#include "level_objects/camera/camera_nodes.hpp"

#include "engine/physics/body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera_area_manager.hpp"

namespace quillon {

void NVCameraShake::describe(engine::TypeBuilder<NVCameraShake>& type) {
    type.base<KXModifierPos>()
        .field("time", &NVCameraShake::time)
        .field("shakeAmount", &NVCameraShake::shakeAmount)
        .field("zShakeAmount", &NVCameraShake::zShakeAmount)
        .field("rotationalShakeAmount", &NVCameraShake::rotationalShakeAmount)
        .field("frequency", &NVCameraShake::frequency)
        .field("rotationalFrequency", &NVCameraShake::rotationalFrequency)
        .field("maxCameraDistance", &NVCameraShake::maxCameraDistance);
}
ENGINE_REGISTER(NVCameraShake);

void NVCameraShake::init(KXMap& map) {
    map_ = map;
}

Value NVCameraShake::handleInput(int /*port*/, const Value& /*payload*/) {
    float strength = 1.0f;
    if (maxCameraDistance >= 0.0f) {
        const Vec2 here = Vec2(map_->tr->localPosition()) + pos;
        const float distanceSquared =
            engine::lengthSquared(Vec2(KXCamera::Shared()->Tr().position()) - here);
        const float reachSquared = maxCameraDistance * maxCameraDistance;
        if (distanceSquared > reachSquared) {
            return {};
        }
        // The strength falls with the square of the distance: with a reach of 10, a camera 5 away
        // gives 1 - 25 / 100 = 0.75. A reach of 0 gets past the test above only at distance 0,
        // where this check avoids 0 / 0 and leaves full strength.
        strength -= distanceSquared > 0.0f ? distanceSquared / reachSquared : 0.0f;
    }

    KXCameraAreaManager& manager = *map_->CameraAreaManager();
    // A zero amount starts no position shake and therefore no rumble. Distance weakens the
    // movement only, since the manager rumbles at a fixed strength.
    if (const Vec3 amount(shakeAmount, zShakeAmount); amount != Vec3()) {
        manager.shake(time, frequency, amount * strength);
    }
    if (!engine::approximately(rotationalShakeAmount, 0.0f)) {
        // The manager has a single rotational shake, so firing again restarts it with the new
        // values.
        manager.ratationalCameraShake(time, rotationalFrequency,
                                      strength * rotationalShakeAmount * engine::radiansPerDegree);
    }
    return {};
}

void KXFollowCamera::describe(engine::TypeBuilder<KXFollowCamera>& type) {
    type.base<KXModifierPos>()
        .field("initiallyEnabled", &KXFollowCamera::initiallyEnabled)
        .field("componentRes", &KXFollowCamera::componentRes);
}
ENGINE_REGISTER(KXFollowCamera);

void KXFollowCamera::init(KXMap& map) {
    // From here on the member refers to the node's own copy, so moving or disabling it leaves the
    // template alone. The copy has to exist before the Off input below is handled.
    componentRes = engine::instantiate(componentRes);
    componentRes->transform().setParent(map.tr);
    rb_ = componentRes->component<engine::Body>();
    if (!initiallyEnabled) {
        handleInput(static_cast<int>(In::Off), {});
    }
}

Value KXFollowCamera::handleInput(int port, const Value& /*payload*/) {
    // The node and its object are switched together, and a port other than On or Off changes
    // nothing.
    if (const In input{port}; input == In::On || input == In::Off) {
        setEnabled(input == In::On);
        componentRes->setEnabled(input == In::On);
    }
    return {};
}

void KXFollowCamera::eachFrame() {
    const Vec2 cameraPos = KXCamera::Shared()->position();
    // An object with a body is moved through that body, so the physics engine carries it instead
    // of having its transform set directly.
    if (rb_) {
        rb_->moveTo(cameraPos);
    } else {
        componentRes->transform().setPosition(engine::toVec3(cameraPos));
    }
}

ENGINE_REGISTER(NVCameraPostMaterial);

void NVCameraPostMaterial::setMat(Ref<engine::Material> material) {
    mat_ = std::move(material);
    // A null material leaves the last shader in place, and afterFrame then builds a new material
    // from it.
    if (mat_) {
        shader_ = mat_->shader;
    }
}

void NVCameraPostMaterial::afterFrame() {
    if (!shader_) {
        return;
    }
    if (!mat_) {
        mat_ = engine::Material::create(shader_);
    }
    // Shader and material are assigned again each frame, so a replacement made elsewhere does not
    // last while this component runs.
    mat_->shader = shader_;
    component<engine::Camera>()->postMaterial = mat_;
}

void NVCameraPostMaterial::whenDisabled() {
    const Ref<engine::Camera> camera = component<engine::Camera>();
    // The slot is cleared only while it holds this component's material, so one set by another
    // effect stays.
    if (camera && camera->postMaterial == mat_) {
        camera->postMaterial = nullptr;
    }
}

void KXCameraPostEffect::describe(engine::TypeBuilder<KXCameraPostEffect>& type) {
    type.base<KXModifierPos>().field("mat", &KXCameraPostEffect::mat);
}
ENGINE_REGISTER(KXCameraPostEffect);

void KXCameraPostEffect::whenEnabled() {
    pm_ = KXCamera::Shared()->addComponent<NVCameraPostMaterial>();
    pm_->setMat(mat);
}

}  // namespace quillon
