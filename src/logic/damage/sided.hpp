#pragma once

#include <string>

#include "logic/damage/side_data.hpp"

namespace quillon {

/// Gives the colliders of its object a side, in whose name they hurt what they touch.
///
/// The victim asks KXSideData, calls `handleHit`, and then takes `damage`.
class KXSided : public engine::Component {
public:
    struct HitArgs {
        Ref<engine::Body> attackedRb;
        int side = 0;  ///< The victim's.
    };

    Ref<engine::Object> owner;
    int side = 0;

    virtual int Side() const { return side; }
    virtual void setSide(int value) { side = value; }
    virtual float damage() const { return 1; }
    virtual void setDamage(float /*value*/) {}
    /// How the attacker reacts to having hit something.
    virtual void handleHit(const HitArgs& /*hit*/) {}

    static void describe(engine::TypeBuilder<KXSided>& type);
};

/// A side with a damage of its own and an event for its hits.
class KXSideWithCallback : public KXSided {
public:
    /// With the victim's side once more.
    AuthoredEvent<const HitArgs&, int> onHitSomething;

    float damage() const override { return damage_; }
    void setDamage(float value) override { damage_ = value; }
    void handleHit(const HitArgs& hit) override { onHitSomething(hit, hit.side); }

    static void describe(engine::TypeBuilder<KXSideWithCallback>& type);

private:
    float damage_ = 1;
};

/// The same, but silent about hits on some sides. Those still take the damage.
class KXFilteredSideWithCallback : public KXSideWithCallback {
public:
    KXSideMask dontNotify;

    void handleHit(const HitArgs& hit) override;
    static void describe(engine::TypeBuilder<KXFilteredSideWithCallback>& type);
};

/// A side that reports its hits to a described method, which takes the HitArgs.
class KXSideWithSerializableCallback : public KXSided {
public:
    Ref<engine::Object> target;
    std::string methodName;

    void setListener(engine::Object* listener, std::string method);
    void handleHit(const HitArgs& hit) override;
    static void describe(engine::TypeBuilder<KXSideWithSerializableCallback>& type);

private:
    float storedDamage_ = 1;  ///< Authored, but its hits deal the usual 1.
};

}  // namespace quillon
