/*
 * Holds what path followers share: curves that give a point for a progress, conversion between the
 * path's frame and the world, key editing, and the step that steers a body to a point. The curves
 * store local points; toReal places them in the world and toLocal takes them back, so the two must
 * change together. The map is stored both by settleIn and by init, as the offset depends on it.
 */
#include "logic/movers/path.hpp"

#include <algorithm>

#include "engine/physics/body.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"

namespace quillon {

Vec2 PathModifier::curvePoint(float progress) const {
    // The first curve gives x and the second y; with fewer than two, at() throws.
    return {posCurves.at(0).curve.evaluate(progress), posCurves.at(1).curve.evaluate(progress)};
}

void PathModifier::addKey(engine::Curve& curve, float time, float value,
                          engine::Curve::Key settings) {
    settings.time = time;
    settings.value = value;
    // Only a key at exactly the same time is replaced. With keys at 0, 0.5 and 1, adding 0.5
    // leaves three keys, and adding 0.7 puts a fourth before the last.
    std::erase_if(curve.keys, [time](const auto& key) { return key.time == time; });
    // The search relies on keys sorted by time, and inserting at its result keeps them so.
    curve.keys.insert(std::ranges::upper_bound(curve.keys, time, {}, &engine::Curve::Key::time),
                      settings);
}

void PathModifier::describe(engine::TypeBuilder<PathModifier>& type) {
    type.base<KXModifierPos>()
        .field("posCurves", &PathModifier::posCurves)
        .field("rotationCurve", &PathModifier::rotationCurve)
        .field("rotEnabled", &PathModifier::rotEnabled);
}

engine::Curve::Key BaseSplineTracker::KFList::get(const std::string& name) const {
    engine::Curve::Key key;
    // An unknown name leaves the key with its default settings, since copyTo writes nothing then.
    copyTo(key, name);
    return key;
}

bool BaseSplineTracker::KFList::copyTo(engine::Curve::Key& target, const std::string& name) const {
    if (keys.contains(name)) {
        target = keys.at(name);
    }
    return keys.contains(name);
}

void BaseSplineTracker::init(KXMap& map) {
    map_ = map;
}

void BaseSplineTracker::settleIn(const KXMapElements& root) {
    PathModifier::settleIn(root);
    map_ = root;  // Blocks hand their bodies over before `init`.
}

Vec2 BaseSplineTracker::offset() const {
    return map_ ? map_->transform().localPosition() : transform().position();
}

Vec2 BaseSplineTracker::toReal(Vec2 local) const {
    // With a parent, pos lies inside the parent's frame and turns with it. Without one, the parts
    // are added: pos (2, 0), offset (10, 0) and local (1, 1) give (13, 1), which toLocal turns
    // back into (1, 1).
    return parent ? Vec2(parent->transformPoint(engine::toVec3(local + pos)))
                  : pos + offset() + local;
}

Vec2 BaseSplineTracker::toLocal(Vec2 world) const {
    return (parent ? Vec2(parent->inverseTransformPoint(engine::toVec3(world)))
                   : world - offset()) -
           pos;
}

void BaseSplineTracker::setParent(engine::Transform* frame) {
    if (frame != parent) {
        keepingWorldPlacement(map_, [&] { parent = frame; });
    }
}

engine::Transform& BaseSplineTracker::getTransformForEditor(const KXMapElements* root) const {
    return calculateParentInEditor && parent ? *parent : PathModifier::getTransformForEditor(root);
}

void BaseSplineTracker::setTrackerProgressForEditor(float progress) {
    // Needs a follower whose TrackerTr is not null, which rules out GroupSplineTracker.
    TrackerTr()->setPosition2D(evaluatePosByTimeRate(progress));
    if (rotEnabled) {
        OrvexExtensionMethods::setZAngle(*TrackerTr(), evaluateRotByTimeRate(progress));
    }
}

void BaseSplineTracker::addKeyframeForProgress(float progress, Vec2 point, float rotation,
                                               bool addToRotation, const KFList& saved) {
    // One call writes position keys or a rotation key, not both. A rotation is dropped if
    // rotEnabled is off.
    if (!addToRotation) {
        const Vec2 local = toLocal(point);
        addKey(posCurves.at(0).curve, progress, local.x, saved.get(KFList::POS_X));
        addKey(posCurves.at(1).curve, progress, local.y, saved.get(KFList::POS_Y));
    } else if (rotEnabled) {
        addKey(rotationCurve, progress, rotation, saved.get(KFList::ROT));
    }
}

void BaseSplineTracker::driveTo(engine::Body& body, Vec2 point) {
    const Vec2 velocity = (point - body.position()) / engine::time::stepLength;
    // The velocity closes the gap in one step: 0.5 units at a step of 0.02 needs 25. A gap that
    // needs more than MAX_VELOCITY, such as a jump between the path's ends, is crossed by placing
    // the body directly.
    if (glm::length(velocity) > MAX_VELOCITY) {
        body.transform().setPosition2D(point);
    } else {
        body.setVelocity(velocity);
    }
}

void BaseSplineTracker::describe(engine::TypeBuilder<BaseSplineTracker>& type) {
    type.base<PathModifier>()
        .field("period", &BaseSplineTracker::period)
        .field("parent", &BaseSplineTracker::parent)
        .field("calculateParentInEditor", &BaseSplineTracker::calculateParentInEditor)
        .field("transformRotationForParent", &BaseSplineTracker::transformRotationForParent);
}

}  // namespace quillon
