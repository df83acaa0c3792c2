/*
 * Builds a trigger from a polygon and, if it has a material, a mesh whose outline shakes around a
 * body inside it. Entering starts the quiver, and leaving lets it fade at the last place of the
 * body. Each frame first eases the strength towards the body's velocity and then moves the nearby
 * vertices. An index into `points` is also the index of the mesh vertex, and both steps depend on
 * that.
 */
#include "level_objects/mechanisms/vibrating_web.hpp"

#include "engine/math/ear_clipper.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/layers.hpp"
#include "level_objects/soft_wave.hpp"
#include "logic/triggers/cumulative_notifier.hpp"

namespace quillon {

void KXVibratingWebMaterial::describe(engine::TypeBuilder<KXVibratingWebMaterial>& type) {
    type.field("material", &KXVibratingWebMaterial::material)
        .field("defaultScl", &KXVibratingWebMaterial::defaultScl)
        .field("vibratoinDump", &KXVibratingWebMaterial::vibratoinDump)
        .field("maxVibrationMagnitude", &KXVibratingWebMaterial::maxVibrationMagnitude)
        .field("vibrationFrequency", &KXVibratingWebMaterial::vibrationFrequency)
        .field("radiusInLocalSpace", &KXVibratingWebMaterial::radiusInLocalSpace)
        .field("vibrationStopThresholdMagnitude",
               &KXVibratingWebMaterial::vibrationStopThresholdMagnitude);
}
ENGINE_REGISTER(KXVibratingWebMaterial);

void KXVibratingTrigger::init(KXMap& map) {
    collider_ = spawnObject(&getParentTransfom(map))->component<engine::Collider>();
    // The handler is found by name, so this string must match the one registered in `describe`.
    collider_->addComponent<NVCumulativeTriggerNotifier>()->setListener(this, "handleCollision");
    if (!material) {
        return;
    }
    mesh_ = collider_->component<engine::MeshRenderer>()->mesh;
    for (int i = 0; i < std::ssize(points); ++i) {
        // Indexed by resting place, so that the search in `shakeVertices` is not affected by
        // vertices that have already moved.
        restingVertices_.Add(engine::toVec3(points[i]), i);
    }
}

Ref<engine::Transform> KXVibratingTrigger::spawnObject(engine::Transform* under) {
    const auto web = generateTrigger(under, layers::triggers, true);
    if (material) {
        const auto renderer = web->addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(material->material);
        // Each web needs a mesh of its own because its vertices are edited, while the material is
        // shared.
        renderer->mesh = makeMesh();
    }
    return web->transform();
}

Ref<engine::Mesh> KXVibratingTrigger::makeMesh() const {
    const auto made = engine::createAsset<engine::Mesh>();
    for (const Vec2& point : points) {
        made->editVertices().push_back(engine::toVec3(point));
        // The texture repeats in units of both scales: with `scale` 1 and `defaultScl` 2, the
        // point (4, 2) gets (2, 1).
        made->uvs.push_back(point / (scale * material->defaultScl));
    }
    made->triangles = engine::triangulate(points);
    made->fillColors(Color::neutral());
    return made;
}

void KXVibratingTrigger::whenStarted() {
    fireTrigger(Out::Collider, collider_);
}

void KXVibratingTrigger::handleCollision(engine::Collider* other, bool entering) {
    fireTrigger(entering ? Out::Entered : Out::Left, other);
    rb_ = entering ? other->body() : nullptr;
    if (entering) {
        // Without a material there is no mesh and so no quiver, which is why the code run each
        // frame reads `material` unchecked.
        quivering_ = mesh_ != nullptr;
        startTime_ = engine::time::now();
    }
}

void KXVibratingTrigger::eachFrame() {
    if (quivering_) {
        followBody();
        shakeVertices();
    }
}

void KXVibratingTrigger::followBody() {
    if (rb_) {
        // Not updated once the body is gone, so the quiver dies away where it was last.
        centre_ = rb_->position();
    } else if (glm::length(strength_) < material->vibrationStopThresholdMagnitude) {
        strength_ = {};
        // The strength is now 0, yet `shakeVertices` still runs in this frame and puts the
        // vertices in reach back at rest.
        quivering_ = false;
    }
    // A body at speed 4 and a frame of 0.02 s give a step of 0.02 / 4 = 0.005, so the strength
    // grows from 0 to 0.02.
    const Vec2 eased = engine::lerp(strength_, rb_ ? rb_->velocity() : Vec2(),
                                    engine::time::delta() / material->vibratoinDump);
    strength_ = engine::clampLength(eased, material->maxVibrationMagnitude);
}

void KXVibratingTrigger::shakeVertices() {
    const engine::Transform& web = collider_->transform();
    const float radius =
        material->radiusInLocalSpace * material->defaultScl * scale * web.worldScale().x;
    const Vec3 centre = web.inverseTransformPoint(engine::toVec3(centre_));
    const Vec2 offset =
        strength_ * softWave((startTime_ - engine::time::now()) * material->vibrationFrequency);

    restingVertices_.FetchValuesInSphere(centre, radius, nearby_);
    for (const int i : nearby_) {
        // Falls from 1 at the centre to 0 at the radius, so there is no visible edge: with a
        // radius of 4, a point 2 away moves by 1 - 4 / 16 = 0.75 of the offset.
        const float nearness =
            1 - engine::lengthSquared(engine::toVec3(points[i]) - centre) / (radius * radius);
        // Starts from the resting point, not the current vertex, so that offsets don't add up over
        // the frames.
        mesh_->editVertices()[i] = engine::toVec3(points[i] + offset * nearness);
    }
}

void KXVibratingTrigger::describe(engine::TypeBuilder<KXVibratingTrigger>& type) {
    type.base<KXPolygonModifier>()
        .field("material", &KXVibratingTrigger::material)
        .field("scale", &KXVibratingTrigger::scale)
        .method("handleCollision", &KXVibratingTrigger::handleCollision);
}
ENGINE_REGISTER(KXVibratingTrigger);

}  // namespace quillon
