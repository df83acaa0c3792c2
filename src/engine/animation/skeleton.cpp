/*
 * Plays a track of clips on a tree of bones and swaps the sprites in its slots. initialize() notes
 * the bones, slots and clip bindings once, and the methods that need them call it first. Entries
 * wait in track_, and animate() samples the front one through the binding with the same index,
 * then drops it when it has played through. The setup pose noted at the start is what the two
 * reset methods write back.
 */
#include "engine/animation/skeleton.hpp"

#include "engine/animation/clip_binding.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

void SkeletonSlot::setAttachment(std::string name) {
    // The name is kept even when attachments lacks it; the renderer then shows no sprite.
    attachment_ = std::move(name);
    if (const Ref<SpriteRenderer> shown = component<SpriteRenderer>()) {
        const auto found = attachments.find(attachment_);
        shown->sprite = found == attachments.end() ? nullptr : found->second;
    }
}

void SkeletonSlot::whenCreated() {
    // Adds the renderer if there is none, since setAttachment() passes over a slot without one.
    renderer();
    setAttachment(attachment_);
}

SpriteRenderer& SkeletonSlot::renderer() {
    const Ref<SpriteRenderer> existing = component<SpriteRenderer>();
    return existing ? *existing : *addComponent<SpriteRenderer>();
}

void SkeletonSlot::describe(TypeBuilder<SkeletonSlot>& type) {
    type.field("attachments", &SkeletonSlot::attachments)
        .property("attachment", &SkeletonSlot::attachment, &SkeletonSlot::setAttachment);
}
ENGINE_REGISTER(SkeletonSlot);

Skeleton::Skeleton() = default;
Skeleton::~Skeleton() = default;

void Skeleton::initialize() {
    // Must run before a clip or a caller changes the pose, because what the objects hold now
    // becomes the setup pose. The flag is set first, so later calls return at once.
    if (std::exchange(initialized_, true)) {
        return;
    }
    noteBonesBelow(transform());
    for (const Ref<SkeletonSlot>& slot : componentsInChildren<SkeletonSlot>(true)) {
        slots_.push_back({slot, slot->attachment()});
    }
    for (const NamedClips::Entry& animation : animations.entries) {
        // One binding for each animation in the same order, so that Entry::animation is an index
        // into both lists.
        bindings_.push_back(std::make_unique<ClipBinding>(animation.clip, object()));
    }
}

void Skeleton::noteBonesBelow(Transform& parent) {
    // Parents are noted before their children. The skeleton's own transform is not a bone, so a
    // reset leaves the figure where it stands.
    for (Transform* bone : parent.children()) {
        bones_.push_back({bone, bone->localPosition(), bone->localRotation(), bone->localScale()});
        noteBonesBelow(*bone);
    }
}

std::shared_ptr<Skeleton::Entry> Skeleton::entryFor(int animation) const {
    // at() throws for an index outside the list.
    const NamedClips::Entry& named = animations.entries.at(animation);
    return std::make_shared<Entry>(Entry{animation, named.name, named.clip->length()});
}

std::shared_ptr<Skeleton::Entry> Skeleton::current() const {
    return track_.empty() ? nullptr : track_.front();
}

std::shared_ptr<Skeleton::Entry> Skeleton::setAnimation(int animation, bool loop) {
    clearTrack();
    return addAnimation(animation, loop);
}

std::shared_ptr<Skeleton::Entry> Skeleton::addAnimation(int animation, bool loop) {
    initialize();
    track_.push_back(entryFor(animation));
    track_.back()->loop = loop;
    return track_.back();
}

void Skeleton::setBonesToSetupPose() {
    initialize();
    for (const Bone& bone : bones_) {
        // A bone destroyed since the start is passed over.
        if (bone.transform) {
            bone.transform->setLocalPosition(bone.position);
            bone.transform->setLocalRotation(bone.rotation);
            bone.transform->setLocalScale(bone.scale);
        }
    }
}

void Skeleton::setSlotsToSetupPose() {
    initialize();
    for (const Slot& slot : slots_) {
        slot.slot->setAttachment(slot.attachment);
    }
}

SkeletonSlot& Skeleton::slot(int index) {
    initialize();
    return *slots_.at(index).slot;
}

void Skeleton::setColor(Color color) {
    initialize();
    color_ = color;
    for (const Slot& slot : slots_) {
        slot.slot->renderer().color = color;
    }
}

void Skeleton::animate() {
    const std::shared_ptr<Entry> entry = current();
    if (!entry) {
        return;
    }
    ClipBinding& binding = *bindings_.at(entry->animation);
    // Entries are compared by pointer, so setting the same animation again starts it afresh.
    // Holding the old entry in shown_ keeps its address from being used for a new one.
    if (std::exchange(shown_, entry) != entry) {
        binding.begin(0.0f, entry->time);
    }
    entry->time += time::delta() * entry->timeScale;
    const bool wraps = entry->loop && entry->duration > 0.0f;
    // The entry's time grows on while the pose wraps: at 5 seconds of a 2 second loop, the pose is
    // that of second 1.
    binding.sampleUnwrapped(wraps ? repeat(entry->time, entry->duration) : entry->time);

    const bool playedThrough = entry->timeScale != 0.0f && entry->time >= entry->duration;
    // A loop gives way only when another entry waits, and then as soon as its time is past one
    // duration, even in the middle of a later round.
    if (playedThrough && (!entry->loop || track_.size() > 1)) {
        track_.pop_front();
    }
    // Last, as an event may change the track. The local pointer keeps the entry alive after it has
    // left it.
    binding.fireEventsUpTo(entry->time, entry->loop);
}

void Skeleton::checkClips() const {
    for (const NamedClips::Entry& animation : animations.entries) {
        ClipBinding(animation.clip, object());
    }
}

void Skeleton::describe(TypeBuilder<Skeleton>& type) {
    type.field("animations", &Skeleton::animations);
}
ENGINE_REGISTER(Skeleton);

}  // namespace engine
