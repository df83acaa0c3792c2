#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVFullEffect;
class NVFullEffectCash;

/// Names one effect of a pool. Authored as {cash, effectIndex}, or as the name of an effect of the
/// game's own pool.
struct NVFullEffectPlayInfo {
    Ref<NVFullEffectCash> cash;
    int effectIndex = 0;

    /// Has the pool make its instances ahead of their use.
    void ensure() const;
    /// `pos` is local to `parent`. None without a pool.
    Ref<NVFullEffect> playAtPos(Vec3 pos, engine::Transform* parent) const;

    void readFrom(const engine::Node& node, engine::Reader& reader);
    static void describe(engine::TypeBuilder<NVFullEffectPlayInfo>& type);
};

}  // namespace quillon
