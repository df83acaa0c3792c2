/*
 * Sets up a character standing on a wide static floor and hands tests the means to replace, lift,
 * strike or wall it in. SetUp writes one YAML template, and another() and equip() both build from
 * it by including /walker. The helpers share the `walker` reference: body() and group() read
 * through it, so they follow the new character after equip(). equip() and lift() step frames
 * themselves, while another(), block() and strike() leave that to the test.
 */
#pragma once

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "physics/movers/base_mover.hpp"
#include "support/engine_test.hpp"

namespace quillon {

/// A plain character with 3 health, who walks at 4, on a floor at y = 0 under a gravity of -25.
class WalkerTest : public ContentTest {
protected:
    // The template has to be written before another() includes it, and the floor has to be there
    // before the character is spawned above it.
    void SetUp() override {
        ContentTest::SetUp();
        writeContent("walker.yaml", R"(
include: /Quillon/Characters/holdrin_look
id: look
layer: enemies
components:
  - Body: {freezeRotation: true}
  - CircleCollider: {radius: 0.4, offset: [0, 0.4], material: {friction: 0}}
  - NVFeet: {feetPosition: [0, 0.2], checkDistance: 0.3, minGroundNormalY: 0.6}
  - NVWalkingGameCharacter: {controller: self, health: 3, side: 1, height: 1.4, walkSpeed: 4, minWalkDistance: -1}
  - TBCharacterController: {feet: self, animController: look.groups, walkForce: 60, walkFlags: 0}
)");
        spawn("{position: [0, 0, -30], tag: MainCamera, components: [Camera]}");
        // A height of 2 about y = -1 puts the top at y = 0, and the width reaches from x = -100 to
        // 100.
        block({0, -1}, {200, 2});
        walker = another({0, 0});
        runFrames(10);
    }

    // Doubled braces come out of fmt as single ones: {-8, 0} gives "{include: /walker, position:
    // [-8, 0]}".
    Ref<NVWalkingGameCharacter> another(Vec2 at) {
        return spawn<NVWalkingGameCharacter>(
            fmt::format("{{include: /walker, position: [{}, {}]}}", at.x, at.y));
    }

    void block(Vec2 center, Vec2 size) {
        spawn(
            fmt::format("{{position: [{}, {}], components: [Body: {{kind: Static}}, BoxCollider: "
                        "{{size: [{}, {}]}}]}}",
                        center.x, center.y, size.x, size.y));
    }

    /// A damage area of the hero's weapon, over the origin.
    Ref<engine::SceneObject> strike(float damage = 1) {
        // Reaches 15 units from the origin each way, so a walker just lifted to y = 20 is above
        // it.
        return spawn(
            fmt::format("{{layer: damage, components: [BoxCollider: {{trigger: true, size: [30, "
                        "30]}}, KXWeapon: {{side: 4, damage: {}}}]}}",
                        damage));
    }

    /// Replaces the walker by one with more components, which name it `character: self`.
    template <class Action>
    Action& equip(std::string_view components, std::string_view polled = "",
                  std::string_view children = "") {
        // The old walker goes and a frame passes before the new one is spawned. Take references
        // such as body() again after this call.
        walker->destroySelf();
        runFrames();
        walker = spawn<NVWalkingGameCharacter>(
            fmt::format("{{include: /walker, set: {{NVWalkingGameCharacter: {{actions: [{}]}}}}, "
                        "components: [{}], children: [{}]}}",
                        polled, components, children));
        runFrames(10);
        // The action must be among the given components or children, as the result is dereferenced
        // unchecked.
        return *walker->componentInChildren<Action>();
    }

    /// Puts it high in the air, at rest.
    void lift() {
        // Gravity acts during the six frames, so the speed is cleared after them, not before.
        walker->tr().setPosition({0, 20, 0});
        runFrames(6);
        body().setVelocity({});
    }

    engine::Body& body() const { return walker->controller->rb(); }
    int group() const { return walker->animController().idleAnimIndex; }

    Ref<NVWalkingGameCharacter> walker;
};

}  // namespace quillon
