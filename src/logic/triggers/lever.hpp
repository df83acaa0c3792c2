#pragma once

#include <vector>

#include "animation/cutout/animation_owner.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class IActionMenu;
struct ManuelTriggerArrow;

/// A lever in the world.
class KXManuelTriggerBody : public TBAnimOwner {
public:
    std::vector<int> anims;  ///< Its clips: pulled left, idle, pulled right.

    static void describe(engine::TypeBuilder<KXManuelTriggerBody>& type);
};

/// A lever with one or two options, which the player can hold while the hero stands at it.
class KXMapManuelTrigger : public KXModifierObj, public KXSpawnerInterface {
public:
    enum class Out { LeftPressed, RightPressed, Released, LeftReleased, RightReleased };

    static constexpr float CROSS_FADE_TIME = 0.12f;

    std::vector<int> animIndexes;  ///< Has no effect in play.
    bool oneWay = false;           ///< Offers only the left option.
    bool disable = false;          ///< Ends the posing of the hero after one more frame.
    int leftImage = 0;             ///< Ids in KXCustomComponentData's arrows.
    int rightImage = 1;

    void init(KXMap& map) override;
    void itemClicked(int option);
    void itemReleased(int option);

    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    std::string IconGizmoName() const override { return "Lever"; }

    static void describe(engine::TypeBuilder<KXMapManuelTrigger>& type);

private:
    enum class Grip { none, left, right, released };

    void eachFrame() override;

    Ref<KXManuelTriggerBody> generateLever(engine::Transform* under) const;
    Ref<IActionMenu> generateMenu() const;
    static Ref<engine::Transform> generateButton(const ManuelTriggerArrow& picture);
    void setOffered(bool offered);
    void takeGrip(Grip grip);
    void poseHero() const;

    Ref<IActionMenu> menu_;
    Ref<KXManuelTriggerBody> body_;
    Grip grip_ = Grip::none;
    Ref<KXMap> map_;
};

}  // namespace quillon
