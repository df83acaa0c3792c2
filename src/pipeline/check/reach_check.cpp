#include "characters/attacks/combo_attack.hpp"
#include "characters/attacks/melee_attack.hpp"
#include "characters/player/player.hpp"
#include "enemies/brains/attack_selector.hpp"
#include "engine/physics/collider.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

/// How far the hero's body reaches either side of his middle, or nothing when no template is he.
std::optional<float> heroHalfWidth(const std::vector<ContentFile>& files) {
    for (const ContentFile& file : files) {
        const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
        if (!root || !root->component<KXCharacter2>()) {
            continue;
        }
        float half = 0.0f;
        for (const Ref<engine::Collider>& collider : root->components<engine::Collider>()) {
            if (!collider->isTrigger()) {
                half = std::max(half, collider->bounds().max().x - root->transform().position().x);
            }
        }
        return half;
    }
    return std::nullopt;
}

std::vector<Ref<engine::Collider>> strikingColliders(const NVWalkingCharacterAction& attack) {
    std::vector<Ref<engine::Collider>> colliders;
    if (const auto* melee = dynamic_cast<const KXCharacter2MeleeAttack*>(&attack)) {
        colliders.push_back(melee->attackCol);
    } else if (const auto* combo = dynamic_cast<const NVWCComboAttack*>(&attack)) {
        for (const NVWCBaseWalkingAttack::AttackData& hit : combo->attacks) {
            colliders.push_back(hit.attackCol);
        }
    }
    std::erase_if(colliders, [](const Ref<engine::Collider>& collider) { return !collider; });
    return colliders;
}

/// Where each entry of a selector written in this file sets its area.
std::vector<std::string> areaPlaces(const ContentFile& file) {
    std::vector<std::string> places;
    file.forEachMap([&](const engine::Node& map) {
        if (const engine::Node* area = map.find("targetArea"); area && map.find("attack")) {
            places.push_back(area->where());
        }
    });
    return places;
}

/// An area that holds the hero where none of the attack's colliders can touch him: the enemy
/// strikes, and strikes again, at nothing. Checked in the file that writes the list out, and not
/// again in those that include it.
void checkSelector(const ContentFile& file, const NVAttackSelectorAI& selector, float heroHalf) {
    const std::vector<std::string> places = areaPlaces(file);
    if (places.size() != selector.attacks.size()) {
        return;
    }
    const float middle = selector.transform().position().x;
    for (std::size_t i = 0; i < selector.attacks.size(); ++i) {
        const NVAttackSelectorAI::AttackInfo& info = selector.attacks[i];
        if (!info.attack) {
            continue;
        }
        const std::vector<Ref<engine::Collider>> colliders = strikingColliders(*info.attack);
        if (colliders.empty()) {
            continue;
        }
        float reach = 0.0f;
        for (const Ref<engine::Collider>& collider : colliders) {
            reach = std::max(reach, collider->bounds().max().x - middle);
        }
        const float touched = reach + heroHalf;
        if (info.targetArea.xMax() > touched + 0.005f) {
            engine::log::error(
                "{}: the area reaches {:g} ahead, but {} touches the hero only within {:.2f}",
                places[i], info.targetArea.xMax(), info.attack->typeInfo().name(), touched);
        }
    }
}

}  // namespace

void checkMeleeReach(const std::vector<ContentFile>& files) {
    const std::optional<float> heroHalf = heroHalfWidth(files);
    if (!heroHalf) {
        return;
    }
    for (const ContentFile& file : files) {
        if (const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>()) {
            for (const Ref<NVAttackSelectorAI>& selector :
                 root->componentsInChildren<NVAttackSelectorAI>(true)) {
                checkSelector(file, *selector, *heroHalf);
            }
        }
    }
}

}  // namespace quillon::pipeline
