/*
 * Plays, stops and colours a set of parts as one effect, and reports when it has died away. Resume
 * starts the parts and notes the frame, while Stop asks them to end, after which some may stay
 * visible for a while. eachFrame watches for the moment when no part is visible and then calls
 * onGoingInvisible, if one is set.
 */
#include "level_objects/effects/full_effect.hpp"

namespace quillon {

void NVFullEffect::describe(engine::TypeBuilder<NVFullEffect>& type) {
    type.field("components", &NVFullEffect::components)
        .field("tr", &NVFullEffect::tr)
        .field("useColor", &NVFullEffect::useColor)
        .field("color", &NVFullEffect::color)
        .method("Resume", &NVFullEffect::Resume)
        .method("Stop", &NVFullEffect::Stop)
        .method("Pause", &NVFullEffect::Pause)
        .method("playIfFalse", &NVFullEffect::playIfFalse);
}
ENGINE_REGISTER(NVFullEffect);

void NVFullEffect::whenCreated() {
    tr = transform();
    if (components.empty()) {
        components = componentsInChildren<NVFEComponent>(true);
    }
    // The parts are set up before they are asked about looping, as the answer may depend on it.
    for (const Ref<NVFEComponent>& part : components) {
        part->ensureSetUp();
    }
    hasLoop_ = std::ranges::any_of(components, [](const auto& part) { return part->isLoop(); });
}

void NVFullEffect::Resume() {
    isPlaying_ = true;
    startFrame_ = engine::time::frameCount();
    for (const Ref<NVFEComponent>& part : components) {
        if (hasFlag(Flags::Color)) {
            part->setColor(color);
        }
        part->Play();
    }
}

void NVFullEffect::Stop() {
    isPlaying_ = false;
    for (const Ref<NVFEComponent>& part : components) {
        if (part) {
            part->Stop();
        }
    }
}

void NVFullEffect::Pause() {
    for (const Ref<NVFEComponent>& part : components) {
        part->Pause();
    }
}

void NVFullEffect::playIfFalse(bool alreadyPlaying) {
    if (!alreadyPlaying) {
        // Goes off first, so that turning it on is a change even when it was on already.
        setEnabled(false);
        setEnabled(true);
    }
}

void NVFullEffect::updateColors() {
    if (hasFlag(Flags::Color)) {
        for (const Ref<NVFEComponent>& part : components) {
            part->setColor(color);
        }
    }
}

bool NVFullEffect::hasFlag(Flags flag) const {
    return (static_cast<int>(useColor) & static_cast<int>(flag)) != 0;
}

bool NVFullEffect::findIsVisible() const {
    return std::ranges::any_of(components, [](const auto& part) { return part->isVisible(); });
}

void NVFullEffect::eachFrame() {
    // An effect started in frame 100 is first judged in frame 101, which gives its parts time to
    // show something. A looping one cannot end until Stop clears isPlaying_, and even then not
    // while a part is still visible.
    const bool mayEnd = startFrame_ < engine::time::frameCount() && !(isPlaying_ && hasLoop_);
    if (onGoingInvisible && mayEnd && !findIsVisible()) {
        onGoingInvisible(*this, false);
    }
}

}  // namespace quillon
