/*
 * Chooses by weighted chance what an enemy does next, while its detector keeps looking for a
 * target. A choice either forces another action on the character or sends a port number to a
 * slotful one. When that one is the selector itself, the number picks a custom step, which sets
 * the walk and usually blocks further choices for a while.
 */
#include "enemies/brains/attack_selector.hpp"

#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/target_detector.hpp"

namespace quillon {

namespace {

// TurnBack ignores its own value and lasts this long, just enough to walk the other way before the
// next choice.
constexpr float turnBackTime = 0.2f;

}  // namespace

std::string NVAttackSelectorAI::BasicAction::ToString() const {
    const std::string name = engine::enumName(type);
    return type == ActionType::TurnBack ? name : fmt::format("{}: {}", name, value);
}

bool NVAttackSelectorAI::doAction() {
    controller().stop();
    return true;
}

bool NVAttackSelectorAI::update() {
    // Runs even while choices are blocked, so the target stays up to date.
    detector->doAction();
    const bool mayChoose = engine::time::now() >= disableUntil_ && character->Target();
    if (const AttackInfo* chosen = mayChoose ? chooseAttack() : nullptr) {
        if (chosen->action < 0) {
            character->forcedSetCurrentAction(*chosen->attack);
        } else {
            chosen->attack.as<NVISlotful>()->handleInput(chosen->action, 0.0f);
        }
    }
    return true;
}

Value NVAttackSelectorAI::handleInput(int port, const Value& /*payload*/) {
    // The port is an index into customActions; at throws for one beyond the list.
    const BasicAction& step = customActions.at(port);
    switch (step.type) {
        case ActionType::SetWalkInput:
            walkRelativeDirection(step.value);
            // Returns without setting a time, so the next update may choose again at once.
            return {};
        case ActionType::TurnBack:
        case ActionType::WalkBackTimed:
            walkRelativeDirection(-1.0f);
            break;
        case ActionType::Wait:
            controller().stop();
            break;
        default:
            walkRelativeDirection(1.0f);
    }
    // A Wait of 1.5 at time 10 blocks choices until 11.5. Nothing here ends a walk when its time
    // is up; it lasts until something else changes it.
    disableUntil_ =
        engine::time::now() + (step.type == ActionType::TurnBack ? turnBackTime : step.value);
    return {};
}

void NVAttackSelectorAI::walkRelativeDirection(float direction) {
    controller().walkWithDirection(character->walkSpeed, direction * facingSign(*character));
}

const NVAttackSelectorAI::AttackInfo* NVAttackSelectorAI::chooseAttack() const {
    // Mirrors x by the facing, so one area serves both sides: facing left, a target at -2 counts
    // as 2 ahead.
    const Vec2 target = character->targetRelativePos() * Vec2(facingSign(*character), 1.0f);
    const auto reaches = [&](const AttackInfo& info) { return info.targetArea.contains(target); };
    if (std::ranges::none_of(attacks, reaches)) {
        return nullptr;
    }
    float total = 0.0f;
    for (const AttackInfo& info : attacks) {
        total += reaches(info) ? info.weight : 0.0f;
    }
    // Only attacks in reach share the roll. Weights 1 and 3 give a total of 4: a roll of 0.5 takes
    // the first, 2.5 the second. Both sums add in the same order, so a roll equal to the total
    // still finds the last one.
    const float roll = engine::random::range(0.0f, total);
    float passed = 0.0f;
    for (const AttackInfo& info : attacks) {
        if (reaches(info) && (passed += info.weight) >= roll) {
            return &info;
        }
    }
    return nullptr;
}

void NVAttackSelectorAI::AttackInfo::describe(engine::TypeBuilder<AttackInfo>& type) {
    type.field("weight", &AttackInfo::weight)
        .field("attack", &AttackInfo::attack)
        .field("action", &AttackInfo::action)
        .field("targetArea", &AttackInfo::targetArea);
}

void NVAttackSelectorAI::BasicAction::describe(engine::TypeBuilder<BasicAction>& type) {
    type.field("type", &BasicAction::type).field("value", &BasicAction::value);
}

void NVAttackSelectorAI::describe(engine::TypeBuilder<NVAttackSelectorAI>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("attacks", &NVAttackSelectorAI::attacks)
        .field("detector", &NVAttackSelectorAI::detector)
        .field("customActions", &NVAttackSelectorAI::customActions)
        .field("supportedConfiguration", &NVAttackSelectorAI::supportedConfiguration)
        .field("supportedConfigurations", &NVAttackSelectorAI::supportedConfigurations);
}
ENGINE_REGISTER(NVAttackSelectorAI);

}  // namespace quillon
