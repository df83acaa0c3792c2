/*
 * Turns an authored reference into a pool and an id, and passes requests to play on to that pool.
 * A reference without a pool is allowed and plays nothing.
 */
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

void NVFullEffectPlayInfo::describe(engine::TypeBuilder<NVFullEffectPlayInfo>& type) {
    type.field("cash", &NVFullEffectPlayInfo::cash)
        .field("effectIndex", &NVFullEffectPlayInfo::effectIndex);
}

void NVFullEffectPlayInfo::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (node.isNull()) {
        *this = {};
    } else if (node.isMap()) {
        reader.readFields(node, *this);
    } else {
        // A plain name is looked up while reading, so only the id is kept. A pool that can't be
        // loaded and a name it lacks are reported alike.
        const auto pool = engine::load<NVFullEffectCash>(NVFullEffectCash::gamePoolPath);
        const std::optional<int> id = pool ? pool->findEffect(node.text()) : std::nullopt;
        if (!id) {
            node.fail(fmt::format("there is no effect named \"{}\"", node.text()));
        }
        *this = {pool, *id};
    }
}

void NVFullEffectPlayInfo::ensure() const {
    if (cash) {
        cash->ensureInitialization();
    }
}

Ref<NVFullEffect> NVFullEffectPlayInfo::playAtPos(Vec3 pos, engine::Transform* parent) const {
    return cash ? cash->PlayEffect(effectIndex, parent, pos) : nullptr;
}

}  // namespace quillon
