/*
 * Builds a lever with a trigger area and a menu of one or two pulls, and poses the hero at it.
 * Entering the area shows the menu and enables the node, and leaving hides it and disables the
 * node. Menu presses and releases fire the outputs and set grip_, which selects the lever's clip
 * at once and the hero's pose in the following frames.
 */
#include "logic/triggers/lever.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "animation/sprites/sprite.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/mechanisms/action_menus.hpp"
#include "logic/blocks/custom_component_data.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

namespace {

// Positions in the anims list of the lever body, which must hold its clips in this order.
enum LeverClip { leftClip, idleClip, rightClip };
// Keys into the state groups of the hero's animation controller; the first state of a group gives
// the pose.
enum HeroGroup { holdingGroup = 83, pullingLeftGroup = 84, pullingRightGroup = 85 };

constexpr float idleSpeed = 0.5f;
constexpr float poseSpeed = 0.01f;

/// Where the hero's centre belongs, from the lever.
constexpr Vec3 heroOffset{-0.2f, 0.62f, 0.0f};
/// The part of the way there that he is drawn by each new pose.
constexpr float heroPull = 0.2f;

}  // namespace

void KXManuelTriggerBody::describe(engine::TypeBuilder<KXManuelTriggerBody>& type) {
    type.base<TBAnimOwner>().field("anims", &KXManuelTriggerBody::anims);
}
ENGINE_REGISTER(KXManuelTriggerBody);

void KXMapManuelTrigger::init(KXMap& map) {
    map_ = map;
    setEnabled(false);
    // The lever comes first, because the menu is attached to its transform and the notifier is
    // added to it.
    body_ = generateLever(&getParentTransfom(map));
    menu_ = generateMenu();
    body_->anim()->playAnimation(body_->anims.at(idleClip))->speed = idleSpeed;

    const auto notifier = body_->addComponent<Trigger2DEnterExitNotifier>();
    notifier->TriggerEnterAction = bind([this] { setOffered(true); });
    notifier->TriggerExitAction = bind([this] { setOffered(false); });
}

// Shared by init and spawnObject. A spawned object is this lever alone, without the menu and the
// notifier that init adds.
Ref<KXManuelTriggerBody> KXMapManuelTrigger::generateLever(engine::Transform* under) const {
    namespace Cash = ResourceCash::Cash;
    const auto lever =
        Cash::Instantiate(Cash::Quillon_map_templates__lever_template_KXManuelTriggerBody, under);
    lever->component<engine::BoxCollider>()->setTrigger(true);
    lever->object().setLayer(layers::triggers);
    place(lever->transform());
    return lever;
}

Ref<engine::Transform> KXMapManuelTrigger::spawnObject(engine::Transform* under) {
    return generateLever(under)->transform();
}

Ref<IActionMenu> KXMapManuelTrigger::generateMenu() const {
    const auto& arrows = KXCustomComponentData::Shared()->manuelTriggerArrows;
    // Left goes in first, so option 0 is left and option 1 is right, as itemClicked and
    // itemReleased expect. A one-way lever offers only the left pull.
    std::vector pictures{arrows[leftImage]};
    if (!oneWay) {
        pictures.push_back(arrows[rightImage]);
    }
    const auto pressed = bind(&KXMapManuelTrigger::itemClicked);
    const auto released = bind(&KXMapManuelTrigger::itemReleased);

    // The joypad menu takes the pictures themselves, while the other needs a button object for
    // each. Any other control type gives no menu, which is why setOffered checks menu_.
    switch (KXGameValues::Shared()->controlType) {
        case KXGameValues::ControlType::Joypad:
            return KXHudActionMenu::construct(body_->transform(), pressed, released, pictures);
        case KXGameValues::ControlType::Mushroom: {
            std::vector<Ref<engine::Transform>> buttons;
            for (const ManuelTriggerArrow& picture : pictures) {
                buttons.push_back(generateButton(picture));
            }
            return KXActionMenu::construct(body_->transform(), pressed, released, buttons);
        }
    }
    return nullptr;
}

Ref<engine::Transform> KXMapManuelTrigger::generateButton(const ManuelTriggerArrow& picture) {
    const auto button = BaseSprite::construct(*picture.sheet, picture.frameName, "left")->Tr();
    button->setLocalEulerAngles({0, 0, picture.rotation});
    button->setLocalScale(Vec3(picture.scale));
    return button;
}

void KXMapManuelTrigger::setOffered(bool offered) {
    if (menu_ && offered) {
        menu_->showOptions();
    } else if (menu_) {
        menu_->hideOptions();
    }
    // Cleared on entering and on leaving, so the hero is left alone until an option is pressed. It
    // comes after the menu calls, so whatever they set, the grip ends as none.
    grip_ = Grip::none;
    setEnabled(offered);
}

void KXMapManuelTrigger::itemClicked(int option) {
    fireTrigger(option == 0 ? Out::LeftPressed : Out::RightPressed, this);
    takeGrip(option == 0 ? Grip::left : Grip::right);
}

// The general Released output fires before the one for the side. The grip becomes released, not
// none, so the hero goes on holding the lever while he stays in the area.
void KXMapManuelTrigger::itemReleased(int option) {
    fireTrigger(Out::Released, this);
    fireTrigger(option == 0 ? Out::LeftReleased : Out::RightReleased, this);
    takeGrip(Grip::released);
}

void KXMapManuelTrigger::takeGrip(Grip grip) {
    grip_ = grip;
    // Both released and none bring the lever back to its idle clip.
    const LeverClip clip = grip == Grip::left    ? leftClip
                           : grip == Grip::right ? rightClip
                                                 : idleClip;
    body_->anim()->crossFade(body_->anims.at(clip), CROSS_FADE_TIME)->speed = poseSpeed;
}

void KXMapManuelTrigger::eachFrame() {
    if (grip_ == Grip::none) {
        return;
    }
    if (map_->character->canUseLever()) {
        poseHero();
    }
    // The flag works once and is cleared as it is read. It waits for the first frame with a grip,
    // lets the hero be posed in it, and then stops the updates until setOffered enables the node
    // again.
    if (std::exchange(disable, false)) {
        setEnabled(false);
    }
}

void KXMapManuelTrigger::poseHero() const {
    KXCharacter2& hero = *map_->character;
    const HeroGroup group = grip_ == Grip::left    ? pullingLeftGroup
                            : grip_ == Grip::right ? pullingRightGroup
                                                   : holdingGroup;
    const int clip = hero.animController().stateGroups().at(group).states.at(0).index;

    const ClipEntry playing = hero.anim().currentState();
    // Clips are told apart by their start frame. The fade and the pull happen only when the pose
    // changes; without this test both would be repeated in each frame.
    if (hero.anim().animAt(clip).startFrame != (playing ? playing->startFrame : 0)) {
        hero.anim().crossFade(clip, CROSS_FADE_TIME)->speed = poseSpeed;
        // Each new pose covers a fifth of the distance that is left: from 1 unit away the hero
        // moves 0.2, and with the next pose 0.16 more.
        hero.setLocation(
            engine::lerp(hero.location(), body_->transform().position() + heroOffset, heroPull));
    }
    // A negative x scale mirrors the hero and would make a left pull look like a right one, so he
    // is turned back while he holds the lever.
    if (hero.localScale().x < 0) {
        hero.setLocalScale(hero.localScale() * Vec3(-1, 1, 1));
    }
}

void KXMapManuelTrigger::describe(engine::TypeBuilder<KXMapManuelTrigger>& type) {
    type.base<KXModifierObj>()
        .field("animIndexes", &KXMapManuelTrigger::animIndexes)
        .field("oneWay", &KXMapManuelTrigger::oneWay)
        .field("disable", &KXMapManuelTrigger::disable)
        .field("leftImage", &KXMapManuelTrigger::leftImage)
        .field("rightImage", &KXMapManuelTrigger::rightImage);
}
ENGINE_REGISTER(KXMapManuelTrigger);

}  // namespace quillon
