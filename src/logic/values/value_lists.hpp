#pragma once

#include <string>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Authored values, sent by index. Inputs below 100 send their own entry; the others that of the
/// payload. An entry leaves by the output of its index, or with `singleOutput` by 100.
template <class T, SlotfulComponent::SlotType payloadType>
class NVMapMultiBase : public KXModifierPos {
public:
    using listType = T;
    static constexpr SlotType slotType = payloadType;
    static constexpr int MAX_VALUE_COUNT = 100;

    bool singleOutput = false;
    std::vector<T> values;

    Value handleInput(int port, const Value& payload) override {
        return fireIndex(port < MAX_VALUE_COUNT ? port : payload.asInt());
    }

    Value fireIndex(int index) {
        return fireTrigger(singleOutput ? MAX_VALUE_COUNT : index, values.at(index));
    }

    static void describe(engine::TypeBuilder<NVMapMultiBase>& type) {
        type.template base<KXModifierPos>()
            .field("singleOutput", &NVMapMultiBase::singleOutput)
            .field("values", &NVMapMultiBase::values);
    }
};

class NVMapColorList : public NVMapMultiBase<Color, SlotfulComponent::SlotType::Color> {};
class NVMapMultiFloat : public NVMapMultiBase<float, SlotfulComponent::SlotType::Float> {};
class NVMapMultiVector3 : public NVMapMultiBase<Vec3, SlotfulComponent::SlotType::Vector3> {};
class NVMapStringList : public NVMapMultiBase<std::string, SlotfulComponent::SlotType::String> {};

/// Lets wiring pick one of a character's colours by index.
class NVColorSlots : public engine::Component, public NVISlotful {
public:
    std::vector<Color> colors;
    AuthoredEvent<Color> ColorChange;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVColorSlots>& type);
};

/// A source of random numbers.
class NVMapRandom : public KXModifierPos {
public:
    enum class In { Draw, SetMin, SetMax, DrawDistinct };
    enum class Out { Number };
    enum Mode : int {
        IntegerMode = 1,  ///< Whole numbers, and never `max`.
        AutoTrigger = 2,  ///< Draws one when the level starts.
    };

    float min = 0;
    float max = 0;
    Mode mode{};

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapRandom>& type);

private:
    void fire();
    void fireDistinct(int count);
};

}  // namespace quillon
