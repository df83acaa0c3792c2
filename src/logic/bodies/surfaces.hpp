#pragma once

#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

class TM2GroundType;

/// An unseen solid outline. Input 0 switches it on, and any other off.
class KXMapSurface : public KXPolygonModifier {
public:
    enum class In { Enable, Disable };
    enum Modes : int { HasRigidbody = 1 };  ///< Keeps it off the level's static body.

    int layer = 0;
    Modes modes{};
    Ref<TM2GroundType> surfaceType;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    bool hasMode(Modes mode) const { return (modes & mode) != 0; }
    Ref<engine::Collider> col() const { return col_; }

    static void describe(engine::TypeBuilder<KXMapSurface>& type);

private:
    Ref<engine::Collider> col_;
};

/// A surface that tells how hard it is hit: filter i fires output i with the collision, when its
/// threshold is the greatest that the impact exceeds.
class KXMapCollisionFilter : public KXMapSurface {
public:
    struct Filter {
        float minVelocitySquare = 0;

        static void describe(engine::TypeBuilder<Filter>& type);
    };

    std::vector<Filter> filters{Filter{5}};

    void init(KXMap& map) override;
    void onCollision(const engine::Collision& collision, bool entered);

    static void describe(engine::TypeBuilder<KXMapCollisionFilter>& type);
};

/// Lets some blocks pass through one another.
class KXMapIgnoreCollision : public KXModifierPos {
public:
    std::vector<Ref<KXMapObject>> objs;

    void init(KXMap& map) override;
    std::string IconGizmoName() const override { return "ignoreCollision"; }

    static void describe(engine::TypeBuilder<KXMapIgnoreCollision>& type);
};

}  // namespace quillon
