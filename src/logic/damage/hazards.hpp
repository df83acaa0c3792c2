#pragma once

#include "logic/damage/sides.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A tuft of spikes, standing on `pos`.
class KXMapDeadly1 : public KXModifierWithTransform {
public:
    static constexpr int side = sides::spikes;
    static constexpr Vec2 SpriteScale{1.0f, 1.0f};
    static constexpr Vec2 anchor{0.0f, -0.5f};

    void init(KXMap& map) override;
    /// Just in front of the ground, whatever was authored.
    float Z() const override { return -0.01f; }
};

/// Marks an object as spikes.
class KXMapDeadlyBody : public engine::Component {};

/// Lets wired objects take hits: any input carries a collider that may be an attacker.
class KXMapDamagable : public KXModifierPos {
public:
    enum class Out { Damage, AttackerBody, AttackerSide };

    int side = 0;
    bool flags = false;  ///< Also report the attacker's side.
    Ref<engine::Body> body;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXMapDamagable>& type);
};

}  // namespace quillon
