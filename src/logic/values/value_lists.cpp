/*
 * Graph nodes that pass on stored values by index or draw random numbers. A number or a new range
 * limit arrives in handleInput as a port and a payload. Results leave through outputs or an event,
 * while the returned Value stays empty. The random node keeps its range in min and max, so a
 * changed limit affects the next draw and sends nothing itself.
 */
#include "logic/values/value_lists.hpp"

#include <algorithm>
#include <numeric>

#include "foundation/collections/common_collections.hpp"

namespace quillon {

ENGINE_REGISTER(NVMapColorList);
ENGINE_REGISTER(NVMapMultiFloat);
ENGINE_REGISTER(NVMapMultiVector3);
ENGINE_REGISTER(NVMapStringList);

Value NVColorSlots::handleInput(int, const Value& payload) {
    // The bounds-checked at() throws for an index outside the list, before any listener is told.
    ColorChange(colors.at(payload.asInt()));
    return {};
}

void NVColorSlots::describe(engine::TypeBuilder<NVColorSlots>& type) {
    type.field("colors", &NVColorSlots::colors).field("ColorChange", &NVColorSlots::ColorChange);
}
ENGINE_REGISTER(NVColorSlots);

void NVMapRandom::init(KXMap&) {
    if (mode & AutoTrigger) {
        fire();
    }
}

Value NVMapRandom::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Draw:
            fire();
            break;
        case In::SetMin:
            min = payload.asFloat();
            break;
        case In::SetMax:
            max = payload.asFloat();
            break;
        case In::DrawDistinct:
            fireDistinct(engine::truncateToInt(payload.asFloat()));
            break;
    }
    return {};
}

void NVMapRandom::fire() {
    if (mode & IntegerMode) {
        // The limits are rounded before the draw: 0.6 and 3.4 become 1 and 3, which gives 1 or 2.
        fireTrigger(Out::Number,
                    engine::random::range(engine::roundToInt(min), engine::roundToInt(max)));
    } else {
        fireTrigger(Out::Number, engine::random::range(min, max));
    }
}

// Sends up to count different numbers, each a whole step above min, and stops early once the steps
// run out. With min 2 and max 5 the steps are 0, 1 and 2, so the candidates are 2, 3 and 4.
void NVMapRandom::fireDistinct(int count) {
    constexpr float roundingSlack = 0.1f;
    // The slack keeps a difference such as 2.9999 from being cut to 2. A max below min gives an
    // empty list, and nothing is sent.
    std::vector<float> steps(std::max(0, engine::truncateToInt(max - min + roundingSlack)));
    std::iota(steps.begin(), steps.end(), 0.0f);
    for (int i = 0; i < count && !steps.empty(); ++i) {
        const int drawn = engine::random::range(0, CommonCollections::getLength(steps));
        fireTrigger(Out::Number, min + steps[drawn]);
        // Taking the drawn step out is what prevents a repeat within one call.
        CommonCollections::FastRemoveAt(steps, drawn);
    }
}

void NVMapRandom::describe(engine::TypeBuilder<NVMapRandom>& type) {
    type.base<KXModifierPos>()
        .field("min", &NVMapRandom::min)
        .field("max", &NVMapRandom::max)
        .field("mode", &NVMapRandom::mode);
}
ENGINE_REGISTER(NVMapRandom);

}  // namespace quillon
