#pragma once

#include <deque>
#include <map>

#include "engine/animation/animated_component.hpp"
#include "engine/animation/clip.hpp"

namespace engine {

class ClipBinding;

/// A place on a skeleton that shows one of several named sprites. Clips key its `attachment`.
class SkeletonSlot : public Component {
public:
    std::map<std::string, Ref<Sprite>> attachments;

    /// Empty when it shows nothing.
    const std::string& attachment() const { return attachment_; }
    void setAttachment(std::string name);

    static void describe(TypeBuilder<SkeletonSlot>& type);

private:
    friend class Skeleton;

    void whenCreated() override;
    SpriteRenderer& renderer();

    std::string attachment_;
};

/// A figure whose bones are the objects below it, with slots for sprites and one track of clips.
/// The pose that it is authored in is its setup pose.
class Skeleton : public AnimatedComponent, public ClipUser {
public:
    /// One animation on the track.
    struct Entry {
        int animation = -1;
        std::string name;
        float duration = 0.0f;
        float time = 0.0f;  ///< Seconds; it keeps growing in a loop.
        float timeScale = 1.0f;
        bool loop = false;
    };

    Skeleton();
    ~Skeleton() override;

    NamedClips animations;

    /// Notes the setup pose. Everything else does so when it is first needed.
    void initialize();
    /// An entry for the animation that is not on the track.
    std::shared_ptr<Entry> entryFor(int animation) const;
    /// None once the track is empty, as it is after the last entry that does not loop.
    std::shared_ptr<Entry> current() const;
    std::shared_ptr<Entry> setAnimation(int animation, bool loop);
    std::shared_ptr<Entry> addAnimation(int animation, bool loop);
    void clearTrack() { track_.clear(); }

    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Slots are numbered in tree order.
    SkeletonSlot& slot(int index);

    /// White leaves the sprites as they are.
    Color color() const { return color_; }
    void setColor(Color color);

    void checkClips() const override;
    static void describe(TypeBuilder<Skeleton>& type);

private:
    struct Bone {
        Ref<Transform> transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    struct Slot {
        Ref<SkeletonSlot> slot;
        std::string attachment;
    };

    void whenCreated() override { initialize(); }
    void animate() override;
    void noteBonesBelow(Transform& parent);

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<ClipBinding>> bindings_;
    std::deque<std::shared_ptr<Entry>> track_;
    std::shared_ptr<Entry> shown_;
    Color color_ = Color::white();
    bool initialized_ = false;
};

}  // namespace engine
