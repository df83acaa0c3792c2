#pragma once

#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// Puts its object at its parent's origin, and then goes.
class GoToOriginOnAwake : public engine::Component {
private:
    void whenCreated() override;
};

/// Destroys its object once the particles have all gone.
class AutoParticleDestroy : public engine::Component {
public:
    Ref<engine::ParticleSystem> ps;

    static void describe(engine::TypeBuilder<AutoParticleDestroy>& type);

private:
    void eachFrame() override;
};

/// Spreads pieces downward along a length.
class Lengthener : public engine::Component {
public:
    struct Piece {
        float z = 0;
        Ref<engine::Transform> tr;
        float positionRate = 0;

        static void describe(engine::TypeBuilder<Piece>& type);
    };

    std::vector<Piece> pieces;

    void setLength(float length);
    static void describe(engine::TypeBuilder<Lengthener>& type);
};

/// Pushes its object's 3D body over the ground plane.
class MoveObject : public engine::Component {
public:
    void Move(Vec2 axis);
    static void describe(engine::TypeBuilder<MoveObject>& type);
};

}  // namespace quillon
