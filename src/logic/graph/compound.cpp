/*
 * Spawns reusable pieces of level and ties their wiring to the instance that placed them. An
 * instance copies the piece, connects its outgoing signals, places, activates and starts it, then
 * replays inputs that came too early. From then on inputs go straight to the latest piece, and
 * with autoSpawn set its special modifiers handle saved state and coins.
 */
#include "logic/graph/compound.hpp"

#include <algorithm>

#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

void KXCompoundObject::speakThrough(SlotfulComponent& host) {
    inputHandler = host.bind(&SlotfulComponent::fireTrigger);
}

void KXCompoundObject::whenCreated() {
    gatherElements();
    object().setActive(false);
}

void KXCompoundObject::describe(engine::TypeBuilder<KXCompoundObject>& type) {
    type.base<KXMapElements>()
        .field("modifiers", &KXCompoundObject::modifiers)
        .field("objects", &KXCompoundObject::objects)
        .field("width", &KXCompoundObject::width)
        .field("outputConnectionCount", &KXCompoundObject::outputConnectionCount)
        .field("inputConnectionCount", &KXCompoundObject::inputConnectionCount);
}
ENGINE_REGISTER(KXCompoundObject);

void NVCompoundInstance::init(KXMap& map) {
    // Kept even without autoSpawn, because a later input may spawn and needs the map.
    map_ = map;
    if (autoSpawn) {
        spawn(map);
    }
}

Value NVCompoundInstance::handleInput(int port, const Value& payload) {
    // Input 10000 spawns, 3 goes to output 3 of the piece or is stored, and 10001 does nothing.
    if (port == SELF_SLOT_START_INDEX) {
        spawn(*map_);
    } else if (port < SELF_SLOT_START_INDEX) {
        if (instance_) {
            return instance_->fireTrigger(port, payload);
        }
        storeInput(port, payload);
    }
    return {};
}

void NVCompoundInstance::storeInput(int port, const Value& payload) {
    const auto earlier = std::ranges::find(storedInputs_, port, &StoredInput::first);
    // Each port keeps its last payload in the place of its first: A on 2, B on 5, then C on 2
    // replays as C on 2, B on 5.
    if (earlier == storedInputs_.end()) {
        storedInputs_.emplace_back(port, payload);
    } else {
        earlier->second = payload;
    }
}

Ref<KXCompoundObject> NVCompoundInstance::generate(engine::Transform* parent) {
    if (res) {
        // Inputs and saved state now refer to this piece; the former one is not destroyed here.
        instance_ = engine::instantiate(res, parent);
    }
    return res ? instance_ : nullptr;
}

void NVCompoundInstance::spawn(KXMap& map) {
    const Ref<KXCompoundObject> piece = generate(&map.transform());
    if (!piece) {
        return;
    }
    // Must come before callInitFunctions, since inputHandler is not set until here and a modifier
    // may send something out of the piece as it starts.
    piece->speakThrough(*this);
    place(piece->transform());
    piece->object().setActive(true);
    specialModifiers_ = KXSpecialModifiers(*piece);
    callInitFunctions(*piece, map);

    // The list is emptied as the replay begins, so a later spawn does not send the same inputs
    // again.
    for (const auto& [port, payload] : std::exchange(storedInputs_, {})) {
        piece->fireTrigger(port, payload);
    }
}

// Separate passes let a modifier's init rely on every block having had its own:
// KXMapIgnoreCollision, for one, gathers the colliders of blocks there.
void NVCompoundInstance::callInitFunctions(KXCompoundObject& piece, KXMap& map) {
    for (const auto& modifier : piece.modifiers) {
        modifier->settleIn(map);
    }
    for (const auto& block : piece.objects) {
        block->init(map);
    }
    for (const auto& modifier : piece.modifiers) {
        modifier->init(map);
    }
}

SavedState NVCompoundInstance::State() const {
    return isSaved() ? SavedState{specialModifiers_.State()} : SavedState{};
}

// State that arrives before a piece has spawned is dropped, so init must come first.
void NVCompoundInstance::setState(const SavedState& state) {
    if (isSaved()) {
        specialModifiers_.setState(state.as<SavedState::List>());
    }
}

void NVCompoundInstance::passOnRestored() {
    if (isSaved()) {
        specialModifiers_.passOnRestored();
    }
}

int NVCompoundInstance::CoinCount() const {
    return isSaved() ? specialModifiers_.CoinCount() : 0;
}

// Without a saved piece this writes nothing and Deserialize reads nothing, so both need the same
// pieces spawned to keep `index` in step.
void NVCompoundInstance::Serialize(std::vector<bool>& bits, int& index) const {
    if (isSaved()) {
        specialModifiers_.Serialize(bits, index);
    }
}

void NVCompoundInstance::Deserialize(const std::vector<bool>& bits, int& index) {
    if (isSaved()) {
        specialModifiers_.Deserialize(bits, index);
    }
}

// Only makes the copy: connecting, placing, activating and starting it are left to the caller.
Ref<engine::Transform> NVCompoundInstance::spawnObject(engine::Transform* parent) {
    const Ref<KXCompoundObject> piece = generate(parent);
    return piece ? &piece->transform() : nullptr;
}

void NVCompoundInstance::describe(engine::TypeBuilder<NVCompoundInstance>& type) {
    type.base<WithDepth>()
        .field("res", &NVCompoundInstance::res)
        .field("autoSpawn", &NVCompoundInstance::autoSpawn);
}
ENGINE_REGISTER(NVCompoundInstance);

void NVCompoundInstanceMultiple::describe(engine::TypeBuilder<NVCompoundInstanceMultiple>& type) {
    type.base<WithDepth>()
        .field("res", &NVCompoundInstanceMultiple::res)
        .field("instances", &NVCompoundInstanceMultiple::instances)
        .field("initialSpawnCount", &NVCompoundInstanceMultiple::initialSpawnCount);
}
ENGINE_REGISTER(NVCompoundInstanceMultiple);

}  // namespace quillon
