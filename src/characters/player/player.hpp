#pragma once

#include <vector>

#include "characters/attacks/down_attack.hpp"
#include "characters/damage/damage_action.hpp"
#include "characters/player/equipment.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "input/walk_command.hpp"
#include "logic/damage/sided.hpp"
#include "physics/trampoline.hpp"

namespace quillon {

class AKTM2GroundSwitch;
class KXCharacter2JumpAction;
class KXCharacter2MushroomJump;
class KXCharacter2RopeClimbAction;
class KXCharacter2WallSlideAction;
class KXMushroom2;
class NVBaseWalkAction;
class NVFeet;
class NVMultyEffect;
class NVWalkingCharacterPlayAnim;
class NVWCRider;
class NVWCRiverSlider;
class TBAnimationEffect;

/// What makes a walking character the hero: he takes the player's commands, carries a weapon and a
/// shield, and reports his hits and deaths to the level.
class KXCharacter2 : public engine::Component, public NVTrampoline::Listener, public IDamagable {
public:
    using AttackInfo = quillon::AttackInfo;
    using DownAttackInfo = quillon::DownAttackInfo;

    /// How long he must have been in a river before he can jump out.
    static constexpr float RIVER_JUMP_DELAY = 0.12f;

    Ref<KXCharacter2JumpAction> jumpHandler;
    Ref<KXCharacter2MushroomJump> mushroomJump;
    Ref<KXCharacter2DownAttack> downAttack;
    Ref<NVWCBaseDamagable> damageHandler;
    Ref<KXCharacter2RopeClimbAction> climber;
    Ref<KXCharacter2WallSlideAction> wallSlider;
    Ref<NVWCRiverSlider> riverSlider;
    Ref<NVWCRider> rider;
    Ref<NVWalkingCharacterPlayAnim> animPlayer;
    std::vector<AttackInfo> meleeAttacks;
    std::vector<DownAttackInfo> downAttackInfos;

    Ref<engine::Collider> squeezeCollider;  ///< Inside the body: ground that reaches it crushes.
    Ref<AKTM2GroundSwitch> groundSwitch;
    Ref<NVMultyEffect> effects;  ///< The shield, and the flash of losing it.
    Ref<TBAnimationEffect> effectPlayer;
    Ref<engine::ParticleSystem> walkDust;  ///< Optional.
    int hitEffectId = 2;

    int dieAnimPriority = 0;  ///< Of every pose and scripted death.
    int levelPriority = 0;    ///< Of working a lever.
    int eatenByDragonAnimGroup = 0;
    int sleepAnimGroupIndex = 0;
    int landingAnimGroup = 8;
    int takeItemAnimGroup = 0;  ///< One state for weapons, and one for shields.

    engine::audio::Id mushroomJumpSound;
    engine::audio::Id waterJumpSound;
    engine::audio::Id jumpDownSound;
    engine::audio::Id ropeHoldSound;
    engine::audio::Id ropeReleaseSound;
    engine::audio::Id downHitSound;
    engine::audio::Id downHitWaterSound;
    engine::audio::Id waterLand;
    engine::audio::Id waterLandEnd;
    engine::audio::Id shieldSwitch;
    engine::audio::Id weaponSwitch;

    bool doubleJumpEnabled = true;
    bool godMode = false;

    Event<const KXCharacter::TakeDamageParams&> tookDamage;
    Event<KXCharacter2&> onAttack;
    Callback<void(KXCharacter2DownAttack&)> downHit;
    AuthoredEvent<Value> weaponNodeChanged;  ///< With the new weapon's first animation node.

    // None for anything but the hero.
    static Ref<KXCharacter2> getCharacterFromRigidbody(const engine::Body* body);
    static Ref<KXCharacter2> getCharacterFromCollider(const engine::Collider* collider);
    static Ref<KXCharacter2> getCharacterFromCollision(const engine::Collision& collision);

    NVWalkingGameCharacter& character() const;
    NVBaseWalkAction& walkAction() const;
    TBCharacterControllerBase& controller() const;
    NVFeet& feet() const;
    engine::Body& rb() const;
    engine::Transform& tr() const;
    NVAnimationController& animController() const;
    ITBAnimation& anim() const;

    /// His centre, in the world.
    Vec3 location() const override;
    void setLocation(Vec3 point) override;
    Vec3 bottomPos() const { return tr().localPosition(); }
    Vec3 worldBottomPos() const { return tr().position(); }
    Quat rotation() const { return tr().localRotation(); }
    void setRotation(Quat value) { tr().setLocalRotation(value); }
    Vec3 localScale() const { return tr().localScale(); }
    void setLocalScale(Vec3 value) { tr().setLocalScale(value); }
    Vec2 velocity() const;
    bool onGround() const;
    bool walking() const;
    bool climbing() const;
    engine::Color Color() const;
    void setColor(engine::Color color);

    InputResult walkToTarget(WalkArgs command);
    const WalkArgs& WalkTarget() const;
    bool readyToDoubleJump() const { return doubleJumpEnabled && leftAirJumpCount_ > 0; }
    bool doSecondJump(Vec2 dir);
    void setLeftAirJumpCount() { leftAirJumpCount_ = 1; }
    void cancelWalk();
    void cancelWalkTarget();
    void cancelClimb();
    void resetXVel();
    /// For a moment, the player's input does not brake a sideways throw.
    void giveBoost();
    void cancelBoost() { movementDisabledTill_ = -1.0f; }

    void handleMushroomJump(KXMushroom2& mushroom);
    void jumpedByJumpMushroom(float controlDisableTime);
    bool throwedByTrampoline(NVTrampoline* trampoline, NVTrampoline::Mode mode,
                             engine::Collider& throwedCollider, float controlDisabledTime) override;
    /// Bounces off it.
    void hitToSomethingFromAbove();
    // Wired to the hit events of his damage areas.
    void hitToSomethingFromAbove(const Value& hit, int side);
    void hitToSomethingWithDownAttack(const Value& hit, int side);
    void reflection_damageSomething(const KXSided::HitArgs& hit, int side);
    void hitSomethingWithMeleeAttack(engine::Transform& attackCenter);

    KXAmount& Health() const { return character().health; }
    int health() const;
    void setHealth(int value);
    int maxHealth() const;
    bool dead() const { return health() == 0; }
    bool hasShield() const;
    void setHasShield(bool shielded);
    /// False when he has one already.
    bool gotShield();
    bool handleDamage(float damage);
    bool handleDamage(engine::Collider* weaponCol, KXSided* weapon) override;
    void handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) override;

    void burped();
    void goSleep();
    void won(bool noAnim);
    bool enterMarket();
    void exitMarket();
    bool canUseLever() const;
    /// He dies after `time` seconds.
    void coughtByFrog(float time);
    void eatedByDragon();
    void eatedByTrapRope();
    void dieWithAnimationGroup(int group);
    void dieWithAnimation(int animIndex, float animSpeed);

    int selectedWeaponId() const { return selectedWeapon_; }
    /// An id that he has no item for is ignored.
    void setSelectedWeaponId(int id);
    int selectedShieldId() const { return selectedShield_; }
    void setSelectedShieldId(int id);
    const AttackInfo& currentAttack() const { return meleeAttacks.at(selectedWeapon_); }
    const DownAttackInfo& currentDownAttack() const { return downAttackInfos.at(selectedShield_); }
    bool downGestureEnabled() const { return currentDownAttack().canMakeAttack; }
    bool canTakeItem() const;
    /// Selects it, and holds it up for `animTime` seconds.
    void takeWeapon(int weaponId, float animTime);
    void takeShield(int shieldId, float animTime);

    engine::SceneObject& akobj() const;
    engine::audio::PlayingId fireAkEvent(engine::audio::Id id) const;
    static void setAkState(engine::audio::Id stateGroup, engine::audio::Id stateCase);
    static void stopPlayingAkId(engine::audio::PlayingId id);

    static void describe(engine::TypeBuilder<KXCharacter2>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void whenCollisionEntered(const engine::Collision& collision) override;

    InputResult doAttack();
    InputResult goDown(const WalkArgs& command);
    bool groundAllowsDownAttack() const;
    InputResult doMushroomlessJump(const WalkArgs& command);
    InputResult jumpOffRope(Vec2 dir);
    InputResult jumpOutOfRiver();
    void leaveGround();
    void reactToDownAttack(KXCharacter2DownAttack::Action moment);
    void playHitEffect(Vec3 point) const;

    bool takeHit(engine::Collider* weaponCol, KXSided* weapon, float damage);
    float reduceDamageByShield(float damage);
    void reportDamage(KXCharacter::TakeDamageReason reason, bool isFatal);
    void reactToCharacter(NVWalkingGameCharacter& sender, NVWalkingGameCharacter::Event event);

    /// Holds one state of a group until further notice.
    bool holdStill(int group, int state);
    void initWeapons();
    void showOffItem(int pose, float animTime);
    void runTestControls();

    float movementDisabledTill_ = -1.0f;
    float lastAboveHitTime_ = -engine::infinity;
    float disableControlTill_ = 0.0f;
    int leftAirJumpCount_ = 0;
    int selectedWeapon_ = 0;
    int selectedShield_ = 0;
    int flownInStep_ = -1;
};

/// A walking character that knows the hero it belongs to.
class KXGameCharacterToCharacter2 : public NVWalkingGameCharacter {
public:
    Ref<KXCharacter2> chr;

    static void describe(engine::TypeBuilder<KXGameCharacterToCharacter2>& type);
};

}  // namespace quillon
