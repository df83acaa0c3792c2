/*
 * Keeps one copy per template in a shared map, so that all who play through a template share its
 * delays. playSoundMethodForTemplate() finds or makes the copy, whose groups pick a random sound
 * and remember when they last played. deleteAllInstances() empties the map, and the next play
 * through a template makes a new copy.
 */
#include "animation/sound/multiple_sound_handler.hpp"

#include <map>

#include "animation/sound/sound_data.hpp"
#include "engine/audio/audio_source.hpp"

namespace quillon {

namespace {

struct Instances {
    std::map<int, Ref<MultipleSoundHandler>> byTemplateId;
};

}  // namespace

void MultipleSoundHandler::SoundGroup::describe(engine::TypeBuilder<SoundGroup>& type) {
    type.field("sounds", &SoundGroup::sounds)
        .field("indexes", &SoundGroup::indexes)
        .field("minDelay", &SoundGroup::minDelay)
        .field("audioSource", &SoundGroup::audioSource)
        .field("name", &SoundGroup::name);
}

void MultipleSoundHandler::describe(engine::TypeBuilder<MultipleSoundHandler>& type) {
    type.field("groups", &MultipleSoundHandler::groups)
        .method("playSoundMethodForTemplate", &MultipleSoundHandler::playSoundMethodForTemplate)
        .method("playSound", &MultipleSoundHandler::playSound);
}
ENGINE_REGISTER(MultipleSoundHandler);

void MultipleSoundHandler::SoundGroup::play() {
    // A play that comes too soon is dropped, not queued. With `minDelay` 0.5 and a last play at
    // 10.0, one at 10.4 is lost and one at 10.6 sounds. The test is strict, so even a delay of 0
    // drops a second play at the same instant.
    if (minDelay < engine::time::now() - lastPlayTime) {
        lastPlayTime = engine::time::now();
        const int pick = engine::random::range(0, static_cast<int>(indexes.size()));
        sounds->setClip(*audioSource, indexes.at(pick));
        audioSource->play();
    }
}

void MultipleSoundHandler::playSoundMethodForTemplate(int groupId) {
    const auto [entry, isNew] = engine::shared<Instances>().byTemplateId.try_emplace(instanceId());
    if (isNew) {
        entry->second = engine::instantiate(*this);
    }
    if (entry->second) {
        entry->second->playSound(groupId);
    }
}

void MultipleSoundHandler::playSound(int groupId) {
    groups.at(groupId).play();
}

void MultipleSoundHandler::deleteAllInstances() {
    // The map is emptied before the first destroy, so it holds no instance that is being
    // destroyed.
    for (const auto& [id, instance] : std::exchange(engine::shared<Instances>().byTemplateId, {})) {
        if (instance) {
            engine::destroy(instance->object());
        }
    }
}

}  // namespace quillon
