/*
 * Graph nodes that calculate with vectors, split them, report positions and steer a transform.
 * Each node turns its port number into an In value and either changes stored state, fires an
 * output or returns a result to the caller, sometimes both of the latter. The arithmetic node
 * keeps its left operand between calls, and the transform node keeps its target, so an input that
 * sets either must arrive before the inputs that rely on it.
 */
#include "logic/values/vector_nodes.hpp"

#include "engine/physics/body.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

Value NVMapVector3Operations::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::WithNumber:
            // The payload's type picks the overload of calculate: a number goes to the float
            // version, a vector to the Vec3 one.
            return send(calculate(payload.asFloat()));
        case In::SetLeft:
            leftHandOpeand = payload.asVector();
            return {};
        case In::SendLeft:
            return fireTrigger(Out::Result, leftHandOpeand);
        case In::SetX:
        case In::SetY:
        case In::SetZ:
            // The three ports are consecutive, so the distance from SetX is the component's index:
            // SetY is one further and writes index 1, which is y.
            leftHandOpeand[port - Port(In::SetX).number] = payload.asFloat();
            return {};
        case In::GetLeft:
            return leftHandOpeand;
        default:
            return send(calculate(payload.asVector()));
    }
}

// Dot yields a single number, the other cases a vector, hence the Value as return type. Cross
// depends on the order of its operands: a left of (1, 0, 0) and a payload of (0, 1, 0) give (0, 0,
// -1).
Value NVMapVector3Operations::calculate(Vec3 right) const {
    switch (operation) {
        case Operations::Addition:
            return leftHandOpeand + right;
        case Operations::Substraction:
            return leftHandOpeand - right;
        case Operations::Dot:
            return glm::dot(right, leftHandOpeand);
        case Operations::Cross:
            return glm::cross(right, leftHandOpeand);
        default:
            // Multiplies component by component: (1, 2, 3) and (2, 2, 0.5) give (2, 4, 1.5).
            return leftHandOpeand * right;
    }
}

Value NVMapVector3Operations::calculate(float right) const {
    return operation == Operations::FloatMultiplication ? leftHandOpeand * right
                                                        : leftHandOpeand / right;
}

// Hands the result over twice, to whatever is wired to the output and to the caller of
// handleInput.
Value NVMapVector3Operations::send(const Value& result) {
    fireTrigger(Out::Result, result);
    return result;
}

void NVMapVector3Operations::describe(engine::TypeBuilder<NVMapVector3Operations>& type) {
    type.base<KXModifierPos>()
        .field("leftHandOpeand", &NVMapVector3Operations::leftHandOpeand)
        .field("operation", &NVMapVector3Operations::operation);
}
ENGINE_REGISTER(NVMapVector3Operations);

Value NVVector3ToFloat::handleInput(int, const Value& payload) {
    const Vec3 vector = payload.asVector();
    // The components leave one after another, so a receiver of X runs before Y and Z have been
    // sent.
    fireTrigger(Out::X, vector.x);
    fireTrigger(Out::Y, vector.y);
    fireTrigger(Out::Z, vector.z);
    return {};
}
ENGINE_REGISTER(NVVector3ToFloat);

Vec3 NVMapPos::Pos() const {
    // With a parent the stored point counts as local to it and follows its transform; without one
    // it is used as it stands.
    return parent ? parent->tr().transformPoint(pos3()) : pos3();
}

Value NVMapPos::handleInput(int port, const Value&) {
    switch (static_cast<In>(port)) {
        case In::Send:
            fireTrigger(Out::Position, Pos());
            break;
        case In::Get:
            return Pos();
    }
    return {};
}
ENGINE_REGISTER(NVMapPos);

Value NVTransformOperations::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetPosition:
            tr->setPosition(payload.asVector());
            break;
        case In::SetLocalX:
        case In::SetLocalY:
        case In::SetLocalZ: {
            // The local position is read, altered in one component and written back whole, which
            // preserves the other two.
            Vec3 position = tr->localPosition();
            position[port - Port(In::SetLocalX).number] = payload.asFloat();
            tr->setLocalPosition(position);
            break;
        }
        case In::Activate:
            tr->object().setActive(true);
            break;
        case In::Deactivate:
            tr->object().setActive(false);
            break;
        case In::SendPosition:
            fireTrigger(Out::Position, tr->position());
            break;
        case In::Shift:
            // Moves by an offset along the world's axes, whatever the rotation of the transform or
            // its parent.
            tr->setPosition(tr->position() + payload.asVector());
            break;
        case In::GetPosition:
            return tr->position();
        case In::SetParent:
            reparentInLevel(*tr, payload.asObject<engine::Transform>());
            break;
        case In::AddBody:
            return addBody();
        default:
            // Replaces the target. The other ports use tr without a check, so it has to be set
            // here or in the authored field first.
            tr = payload.asObject<engine::Transform>();
    }
    return {};
}

Value NVTransformOperations::addBody() {
    const auto body = tr->addComponent<engine::Body>();
    // A kinematic body is moved by its transform or by code and not by forces. Both settings are
    // made before the output fires, so receivers get a body that is already configured.
    body->setKinematic(true);
    body->setInterpolated(true);
    fireTrigger(Out::BodyAdded, body);
    return body;
}

void NVTransformOperations::describe(engine::TypeBuilder<NVTransformOperations>& type) {
    type.base<KXModifierPos>().field("tr", &NVTransformOperations::tr);
}
ENGINE_REGISTER(NVTransformOperations);

}  // namespace quillon
