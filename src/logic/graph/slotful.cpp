/*
 * Carries signals along the level's wires: firing an output calls each wired target's
 * `handleInput` directly, and a target may fire its own outputs before the call returns. One
 * shared depth counter covers these nested calls and stops endless circles. The rest reads,
 * copies, compares and lists wires, and gives node classes default answers to override.
 */
#include "logic/graph/slotful.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace quillon {

namespace {

/// Counts the firings under way, and ends an endless circle of wires before the stack does.
class NestedFiring {
public:
    NestedFiring() {
        // Checked before counting up, because a constructor that throws gets no destructor call to
        // count down again. The 500th nested firing still runs and the 501st throws; the guards
        // outside it then bring the count back as the exception unwinds them.
        if (depth_ >= maxDepth) {
            throw std::runtime_error("the wiring goes round in a circle; put a delay in it");
        }
        ++depth_;
    }
    // A copy would count down a second time for a single count up.
    NestedFiring(const NestedFiring&) = delete;
    ~NestedFiring() { --depth_; }

private:
    struct Depth {
        int value = 0;
    };

    static constexpr int maxDepth = 500;

    int& depth_ = engine::shared<Depth>().value;
};

}  // namespace

bool SlotfulComponent::Connection::operator==(const Connection& other) const {
    // Compares which node is the target, not what the node contains.
    return target.get() == other.target.get() && inputPort == other.inputPort &&
           outputPort == other.outputPort;
}

void SlotfulComponent::Connection::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (!node.isList() || node.items().size() != 3) {
        node.fail("a wire is [output, target, input]");
    }
    // The authored order follows the signal and differs from the order of the fields: [1, door, 4]
    // means output 1 of this node goes to input 4 of door.
    reader.read(node.items()[0], outputPort);
    reader.read(node.items()[1], target);
    reader.read(node.items()[2], inputPort);
}

void SlotfulComponent::Connection::copyFrom(const Connection& other, engine::Relinker& relinker) {
    *this = other;
    relinker.relink(target, other.target);
}

SlotfulComponent::SlotInfo::SlotInfo(SlotType type, Vec3 pos, std::string name, SlotType returnType,
                                     int index, int indexOffset)
    : type(type),
      returnType(returnType),
      offset(pos),
      name(std::move(name)),
      indexOffset(indexOffset),
      origin(pos),
      index(index) {}

std::string SlotfulComponent::SlotInfo::ToString() const {
    return fmt::format("{} ({}->{})", name, engine::enumName(type), engine::enumName(returnType));
}

Value SlotfulComponent::handleInput(int, const Value&) {
    return {};
}

Value SlotfulComponent::fireTrigger(Port output, const Value& payload) {
    const NestedFiring firing;
    const Value sent = payload;  // It may be a field that one of the receivers overwrites.
    Value result;
    // Receivers run inside this loop, so they must not add or remove wires of this node meanwhile;
    // that could invalidate the iteration.
    for (const Connection& wire : wires) {
        if (wire.outputPort == output.number && wire.target) {
            // Each receiver's answer replaces the one before, even with none: answers of 3 and
            // then none give none. With no matching wire the result stays none.
            result = wire.target->handleInput(wire.inputPort, sent);
        }
    }
    return result;
}

std::vector<SlotfulComponent::Connection> SlotfulComponent::getConnections(Port output) const {
    std::vector<Connection> found;
    std::ranges::copy_if(wires, std::back_inserter(found),
                         [&](const Connection& wire) { return wire.outputPort == output.number; });
    return found;
}

std::vector<SlotfulComponent::Connection> SlotfulComponent::allConnections() const {
    std::vector<Connection> sorted = wires;
    // The sort has to be stable, so that wires of the same output stay in the order in which they
    // are called. Outputs 2, 0, 2 come out as 0, 2, 2, with the two 2s in their old order.
    std::ranges::stable_sort(sorted, {}, &Connection::outputPort);
    return sorted;
}

// By default a node is placed by its own object, so the root plays no part here or in the three
// accessors that follow.
Vec3 SlotfulComponent::getRealPosForEditor(const KXMapElements*) const {
    return transform().position();
}

Quat SlotfulComponent::getRotationForEditor(const KXMapElements*) const {
    return transform().rotation();
}

void SlotfulComponent::setRealPosFromEditor(const KXMapElements*, Vec3 position) {
    transform().setPosition(position);
}

void SlotfulComponent::setRotationFromEditor(const KXMapElements*, Quat rotation) {
    transform().setRotation(rotation);
}

Value SlotfulComponent::triggerOutputForEditor(int) {
    return {};
}

void SlotfulComponent::describe(engine::TypeBuilder<SlotfulComponent>& type) {
    type.field("wires", &SlotfulComponent::wires);
}

}  // namespace quillon
