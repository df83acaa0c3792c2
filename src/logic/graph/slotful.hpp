#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

class KXMap;
class KXMapElements;

/// The number of a port, given as such or as one of a node's named ports.
struct Port {
    int number;

    template <class T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    constexpr Port(T port) : number(static_cast<int>(port)) {}
};

/// Anything that takes input from the level's wiring.
class NVISlotful {
public:
    virtual Value handleInput(int port, const Value& payload) = 0;

protected:
    ~NVISlotful() = default;
};

/// A node of the level's wiring, with numbered input and output ports.
///
/// It holds and describes its own wires, so a node class only overrides `handleInput` and calls
/// `fireTrigger`. Inputs reach disabled nodes too, and may come before a node's `init`.
class SlotfulComponent : public engine::Component, public NVISlotful {
public:
    /// One wire. Authored as `[output, target, input]`.
    struct Connection {
        Ref<SlotfulComponent> target;
        int inputPort = 0;
        int outputPort = 0;

        bool operator==(const Connection& other) const;
        void readFrom(const engine::Node& node, engine::Reader& reader);
        void copyFrom(const Connection& other, engine::Relinker& relinker);
    };

    enum class SlotType {
        Void,
        Transform,
        RigidBody,
        Float,
        Collider,
        String,
        Vector3,
        Bool,
        Color
    };

    /// How an editor shows one port.
    struct SlotInfo {
        SlotType type = SlotType::Void;
        SlotType returnType = SlotType::Void;
        Vec3 offset;
        std::string name;
        int indexOffset = -1;
        Vec3 origin;
        int index = -1;

        SlotInfo(SlotType type, Vec3 pos, std::string name, SlotType returnType = SlotType::Void,
                 int index = -1, int indexOffset = -1);
        std::string ToString() const;
    };

    std::vector<Connection> wires;  ///< Of all outputs, in the order in which they are called.

    Value handleInput(int port, const Value& payload) override;

    /// Calls every input wired to that output, at once and depth first, and answers what the last
    /// one answers. Throws when the wiring goes round in a circle that does not end.
    Value fireTrigger(Port output, const Value& payload = {});
    Value triggerConnections(Port output, const Value& payload = {}) {
        return fireTrigger(output, payload);
    }
    std::vector<Connection> getConnections(Port output) const;
    /// Output by output.
    std::vector<Connection> allConnections() const;

    // The node's placement in world space. `root` is the level or compound that holds it, or null.
    virtual Vec3 getRealPosForEditor(const KXMapElements* root) const;
    virtual Quat getRotationForEditor(const KXMapElements* root) const;
    virtual void setRealPosFromEditor(const KXMapElements* root, Vec3 position);
    virtual void setRotationFromEditor(const KXMapElements* root, Quat rotation);

    /// What that output would carry, for an editor that fires it by hand.
    virtual Value triggerOutputForEditor(int port);

    static void describe(engine::TypeBuilder<SlotfulComponent>& type);
};

/// Something that an editor lists with an icon.
class ISelectableSceneObject {
public:
    /// Empty for no icon.
    virtual std::string IconGizmoName() const { return {}; }

protected:
    ~ISelectableSceneObject() = default;
};

}  // namespace quillon
