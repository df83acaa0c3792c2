#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/constant_indexed_list.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

class ITBAnimationOwner;
class KXMapCinematicItem;
class WaitSec;

/// A scripted scene. Any input plays its clip, which cues the actors by animating `nextAnimF`.
class KXMapCinematic : public KXMapComponent {
public:
    enum class Out { Finished };
    enum class AnimMode { ConstantVel, XvelocityBased, JumpLike };

    /// One cue.
    struct AnimInfo {
        AnimMode mode = AnimMode::ConstantVel;  ///< Has no effect in play.
        float velocity = 1;                     ///< The clip's speed.
        int animIndex = 0;
        Ref<KXMapCinematicItem> item;
        std::string name = "new anim";
        bool addToQueue = false;

        static void describe(engine::TypeBuilder<AnimInfo>& type);
    };
    using AnimInfoList = Norvak::ConstantIndexedList<AnimInfo>;

    Ref<engine::ClipPlayer> anim;
    std::vector<Ref<KXMapCinematicItem>> items;
    AnimInfoList predefinedAnims;
    bool debugMode = false;
    float nextAnimF = noCue;  ///< The id of the cue, rounded.

    Value handleInput(int port, const Value& payload) override;
    int nextAnim() const { return engine::truncateToInt(nextAnimF + 0.5f); }
    void playAnim(int id);

    std::vector<Ref<SlotfulComponent>> extraSlotfuls() const override;
    std::string gizmoIcon() const override { return "cinematic"; }

    static void describe(engine::TypeBuilder<KXMapCinematic>& type);

private:
    static constexpr float noCue = -1.5f;

    void onCreate() override;
    void eachFrame() override;
    void whenDestroyed() override { cancelEnd(); }

    void ws_onFinish();
    void cancelEnd();

    int prevNextAnim_ = -1;
    std::shared_ptr<WaitSec> end_;
};

/// An actor, who is seen only while its cinematic plays.
class KXMapCinematicItem : public SlotfulComponent {
public:
    Ref<engine::Transform> tr;  ///< What it hangs on; by default this object.
    int index = 0;
    int defaultAnimation = -1;  ///< The cue given at the start.
    Ref<ITBAnimationOwner> animObject;

    virtual void awake();
    virtual void prestartAnim();
    virtual void playAnim(const KXMapCinematic::AnimInfo& cue);
    void end();
    Ref<ITBAnimationOwner> generateAnim() const;
    Ref<ITBAnimationOwner> animRef() const { return animRef_; }

    static void describe(engine::TypeBuilder<KXMapCinematicItem>& type);

private:
    Ref<ITBAnimationOwner> animRef_;
};

}  // namespace quillon
