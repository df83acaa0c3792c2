/*
 * Converts the payloads of recorded events to and from BSON, and reads or sets a physics body's
 * pose. Each from() looks up the keys that its toBson() writes, so the two must change together,
 * and recordings already stored keep the old keys.
 */
#include "tools/recording/payloads.hpp"

#include "engine/physics/body.hpp"
#include "tools/recording/recorder.hpp"

namespace quillon::payloads {

rbState rbState::of(const engine::Body& body) {
    // The braces fill the fields in their declared order, rotation first. Swapping the fields in
    // the struct would break this and from().
    return {body.rotation(), body.transform().position()};
}

void rbState::setProperties(engine::Body& body) const {
    // Left off afterwards, so that the simulation doesn't move the body away before the next event
    // places it.
    body.setSimulated(false);
    body.transform().setPosition(engine::toVec3(pos));
    body.transform().setEulerAngles({0.0f, 0.0f, rot});
}

rbState rbState::from(const BSONValue& document) {
    return {document["rot"].toFloat(), GPRecorder::bsonToVector2(document["pos"])};
}

BSONObject rbState::toBson() const {
    return {{"pos", GPRecorder::toBson(pos)}, {"rot", rot}};
}

rbStateWithIndex rbStateWithIndex::from(const BSONValue& document) {
    return {rbState::from(document["rbState"]), document["index"].toInt()};
}

BSONObject rbStateWithIndex::toBson() const {
    return {{"index", index}, {"rbState", state.toBson()}};
}

Ray Ray::from(const BSONValue& document) {
    return {GPRecorder::bsonToVector2(document["pos"]), GPRecorder::bsonToVector2(document["dir"])};
}

BSONObject Ray::toBson() const {
    return {{"pos", GPRecorder::toBson(pos)}, {"dir", GPRecorder::toBson(dir)}};
}

TouchInfo TouchInfo::from(const BSONValue& document) {
    return {document["id"].toInt(), GPRecorder::bsonToVector2(document["pos"]),
            static_cast<engine::input::TouchPhase>(document["phase"].toInt())};
}

BSONObject TouchInfo::toBson() const {
    return {{"id", id}, {"phase", static_cast<int>(phase)}, {"pos", GPRecorder::toBson(pos)}};
}

MushroomGrow MushroomGrow::from(const BSONValue& document) {
    return {Ray::from(document["ray"]), document["id"].toInt()};
}

BSONObject MushroomGrow::toBson() const {
    return {{"id", id}, {"ray", ray.toBson()}};
}

}  // namespace quillon::payloads
