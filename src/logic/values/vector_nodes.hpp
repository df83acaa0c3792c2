#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Combines a stored left operand with the vector or number that comes in.
class NVMapVector3Operations : public KXModifierPos {
public:
    enum class In { WithVector, WithNumber, SetLeft, SendLeft, SetX, SetY, SetZ, GetLeft };
    enum class Out { Result };
    enum class Operations {
        Addition,
        Substraction,
        Dot,
        Cross,  ///< The payload comes first.
        Scale,
        FloatMultiplication = 20,
        FloatDivision = 21,
    };

    Vec3 leftHandOpeand;
    Operations operation = Operations::Addition;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapVector3Operations>& type);

private:
    Value calculate(Vec3 right) const;
    Value calculate(float right) const;
    Value send(const Value& result);
};

/// Takes a vector apart.
class NVVector3ToFloat : public KXModifierPos {
public:
    enum class Out { X, Y, Z };

    Value handleInput(int port, const Value& payload) override;
};

/// A fixed point of the level, or of a block.
class NVMapPos : public WithDepth<KXModifierObj> {
public:
    enum class In { Send, Get };
    enum class Out { Position };

    Vec3 Pos() const;
    Value handleInput(int port, const Value& payload) override;
};

/// Moves, switches and re-parents a transform.
class NVTransformOperations : public KXModifierPos {
public:
    enum class In {
        SetTarget,
        SetPosition,
        SetLocalX,
        SetLocalY,
        SetLocalZ,
        Activate,
        Deactivate,
        SendPosition,
        Shift,
        GetPosition,
        SetParent,
        AddBody
    };
    enum class Out { Position, BodyAdded };

    Ref<engine::Transform> tr;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVTransformOperations>& type);

private:
    Value addBody();
};

}  // namespace quillon
