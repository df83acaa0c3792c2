#pragma once

#include "animation/cutout/animation_interfaces.hpp"
#include "terrain/background/template_item.hpp"

namespace quillon {

class TBAnimationController;

/// A background item that is a cut-out animation, whose tint it takes for its own.
class AnimatedItem : public TemplateItem {
public:
    Color getColor() const override { return animation_->Color(); }
    void setColor(Color color) override { animation_->setColor(color); }

    static void describe(engine::TypeBuilder<AnimatedItem>& type);

protected:
    Ref<ITBAnimation> animation_;  ///< Authored as `anim`.

private:
    bool isFlat() const override { return true; }
};

/// An animated item whose generated copies start one clip.
class KXTBSItem : public AnimatedItem {
public:
    int defaultAnimForGenerator = -1;  ///< Negative for none.
    float animVel = 0.3f;

    static void describe(engine::TypeBuilder<KXTBSItem>& type);

private:
    void whenGenerated(const BackgroundItem& item) override;
};

/// An animated item that can start a random clip at a random point.
///
/// A clip code is a clip, -1 for none, or -n for any of the first n. A negative speed stands for
/// the same positive one, from a random point of the clip.
class KXToonBoomItem : public AnimatedItem {
public:
    int defaultAnimForGenerator = -1;
    int defaultAnimForNormal = -1;  ///< Played at the start, by generated copies too.
    float animVelocity = 0.3f;
    Ref<engine::Transform> tr;  ///< Its own when none.

    static void playAnim(ITBAnimation& animation, float speedCode, int clipCode);

    Ref<engine::Transform> Tr() const override { return tr ? tr : TemplateItem::Tr(); }
    static void describe(engine::TypeBuilder<KXToonBoomItem>& type);

private:
    void whenStarted() override;
    void whenGenerated(const BackgroundItem& item) override;
};

/// An animated item whose states are its clips.
class NVTBAnimItem : public AnimatedItem, public ITBAnimationOwner, public SBStatefulItem {
public:
    int defaultAnim = 0;  ///< Played when it is created; negative for none.

    Ref<engine::Transform> Tr() const override { return transform(); }
    /// Throws unless it is its own.
    void setTr(Ref<engine::Transform> value) const { requireOwnTransform(*this, value); }
    Ref<ITBAnimation> anim() const override { return animation_; }
    void setAnim(Ref<ITBAnimation> animation) { animation_ = animation; }

    int stateCount() const override { return animation_->StateCount(); }
    int State() const { return 0; }
    void setState(int state) override;
    std::string getStateName(int state) const override { return animation_->animAt(state).name; }

    static void describe(engine::TypeBuilder<NVTBAnimItem>& type);

private:
    void whenCreated() override;
    void whenGenerated(const BackgroundItem& item) override;
};

/// A background item whose animation controller plays its own groups.
class TBAnimationControllerItem : public TemplateItem {
public:
    Ref<TBAnimationController> controller;

    Ref<engine::Transform> Tr() const override;
    Color getColor() const override;
    void setColor(Color color) override;

    static void describe(engine::TypeBuilder<TBAnimationControllerItem>& type);
};

}  // namespace quillon
