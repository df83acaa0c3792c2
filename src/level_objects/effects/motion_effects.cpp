/*
 * Measures an object's motion in each physics step and feeds it to the effects registered with it.
 * The updater refreshes its motion fields first and then calls Update, so all effects of a step
 * read the same values. Effects register when they are made or enabled again, and drop off the
 * list once gone or disabled. TrailFire and createExplosion work apart from this.
 */
#include "level_objects/effects/motion_effects.hpp"

#include "engine/physics/physics3d.hpp"
#include "engine/render/line_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "level_objects/camera/triangle_wave.hpp"

namespace quillon {

ENGINE_REGISTER(EffectUpdater);

void EffectUpdater::newBaseEffect(BaseEffect& effect) {
    // Enabling an effect that is already listed must not make it update twice in each step.
    if (std::ranges::find(effects_, &effect, &Ref<BaseEffect>::get) == effects_.end()) {
        effects_.emplace_back(effect);
    }
}

void EffectUpdater::eachPhysicsStep() {
    const Vec3 previous = std::exchange(pos, transform().position());
    dpos = pos - previous;
    dAbsPos = glm::length(dpos);
    // At rest the old direction stays, which also avoids dividing by zero.
    if (dAbsPos > 0.0f) {
        dNormal = dpos / dAbsPos;
    }
    std::erase_if(effects_, [](const auto& effect) { return !effect || !effect->enabled(); });
    // Loops over a copy, so that an Update may register another effect without upsetting the loop.
    // The newcomer first runs in the next step.
    for (const Ref<BaseEffect>& effect : std::vector(effects_)) {
        effect->Update();
    }
}

BaseEffect::BaseEffect(EffectUpdater& updater) : updater_(updater) {
    updater.newBaseEffect(*this);
}

BaseEffect::BaseEffect(engine::SceneObject& object)
    : BaseEffect(*OrvexExtensionMethods::getOrAddComponent<EffectUpdater>(object.transform())) {}

void BaseEffect::setEnabled(bool on) {
    enabled_ = on;
    if (on) {
        updater_->newBaseEffect(*this);
    }
}

void ConstantLengthTrail::Update() {
    const float speed = updater().dAbsPos / engine::time::stepLength;
    // For a length of 2 and a maxTime of 100, a speed of 4 gives 0.5 seconds, while 0.01 reaches
    // only 1 and keeps 100. Comparing the product means a speed of zero is never divided by.
    trail->time = speed * maxTime > length ? length / speed : maxTime;
}

void Turbulance::init() {
    time_ = 0.0f;
    basePos_ = tr().localPosition();
}

void Turbulance::Update() {
    time_ += engine::time::stepLength;
    const Vec3 heading = updater().dNormal;
    // A quarter turn in the xy plane: heading right (1, 0) gives down (0, -1).
    const Vec3 side(heading.y, -heading.x, heading.z);
    // Offsets start from the stored base, not the current position, so they don't add up.
    tr().setLocalPosition(basePos_ + side * triangleWave(time_ * frequency) * amplitude);
}

void TrailFire::describe(engine::TypeBuilder<TrailFire>& type) {
    type.field("rTime", &TrailFire::rTime).field("dummyTr", &TrailFire::dummyTr);
}
ENGINE_REGISTER(TrailFire);

void TrailFire::eachFrame() {
    constexpr int longestRound = 10;
    // After a reset to -1, an rTime of 3 counts 0, 1, 2, 3 and resets on the fifth frame.
    if (++time > rTime) {
        time = -1;
        rTime = engine::random::range(0, longestRound);
    }
}

std::vector<Ref<engine::Body3D>> Effects::createExplosion(Vec3 position, float radius,
                                                          float force) {
    std::vector<Ref<engine::Body3D>> pushed;
    for (const Ref<engine::Collider3D>& collider :
         engine::physics::overlapSphere(position, radius)) {
        if (const Ref<engine::Body3D> body = collider->body()) {
            body->addExplosionForce(force, position, radius, engine::ForceMode::Impulse);
            pushed.push_back(body);
        }
    }
    return pushed;
}

}  // namespace quillon
