/*
 * Keeps groups of components on until a finish time of their own. That time alone decides whether
 * a group counts as active; activeList_ holds the groups whose components must still be switched
 * off. The component runs only while that list has entries.
 */
#include "level_objects/effects/multy_effect.hpp"

namespace quillon {

void NVMultyEffect::extraData::describe(engine::TypeBuilder<extraData>& type) {
    type.field("effects", &extraData::effects);
}

void NVMultyEffect::describe(engine::TypeBuilder<NVMultyEffect>& type) {
    type.field("extras", &NVMultyEffect::extras)
        .method("disableEffect", &NVMultyEffect::disableEffect);
}
ENGINE_REGISTER(NVMultyEffect);

void NVMultyEffect::extraData::setEnabled(bool on) const {
    for (const Ref<engine::Component>& effect : effects) {
        effect->setEnabled(on);
    }
}

void NVMultyEffect::whenCreated() {
    for (const extraData& group : extras) {
        group.setEnabled(false);
    }
}

void NVMultyEffect::enableEffect(int index, float time) {
    const auto place = static_cast<std::size_t>(index);
    extraData& group = extras.at(place);
    const float until = engine::time::now() + time;
    if (group.active()) {
        // With 3 seconds left, a request for 1 changes nothing, and one for 5 extends it to 5.
        group.finishTime = std::max(group.finishTime, until);
        return;
    }
    group.finishTime = until;
    // A group that ended since the last frame may still be listed, and must not be listed twice.
    std::erase(activeList_, place);
    activeList_.push_back(place);
    group.setEnabled(true);
    setEnabled(true);
}

void NVMultyEffect::disableEffect(int index) {
    // Leaves the group in activeList_, so that eachFrame finds it ended and switches its
    // components off.
    extras.at(static_cast<std::size_t>(index)).finishTime = 0.0f;
}

bool NVMultyEffect::isEffectEnabled(int index) const {
    return extras.at(static_cast<std::size_t>(index)).active();
}

void NVMultyEffect::eachFrame() {
    std::erase_if(activeList_, [this](std::size_t place) {
        const bool ended = !extras[place].active();
        if (ended) {
            extras[place].setEnabled(false);
        }
        return ended;
    });
    setEnabled(!activeList_.empty());
}

}  // namespace quillon
