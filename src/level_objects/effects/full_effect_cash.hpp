#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

/// A pool of effects by id. It works from its template, and keeps its idle instances under the
/// level root, so that they end with the level.
class NVFullEffectCash : public engine::Component {
public:
    /// The pool that holds the game's common effects.
    static constexpr std::string_view gamePoolPath = "Quillon/Effect/pool";

    struct EffectInfo {
        Ref<NVFullEffect> effectRes;
        int initialCashCount = 0;
        std::vector<Ref<NVFullEffect>> cash;  ///< The idle instances.

        void initStack(engine::Transform& holder);
        Ref<NVFullEffect> generateEffect(engine::Transform* parent);
        void addEffectToCash(NVFullEffect& effect, engine::Transform& holder);
        Ref<NVFullEffect> instantiateEffect() const;
        std::string ToString() const;

        static void describe(engine::TypeBuilder<EffectInfo>& type);
    };

    using EffectList = Norvak::ConstantIndexedList<EffectInfo>;

    EffectList effectList;
    Ref<engine::Transform> cashParent;

    /// Makes the idle instances, once in each level. Does nothing outside a level.
    void ensureInitialization();
    /// The effect returns to the pool by itself. Throws when the id names no effect.
    Ref<NVFullEffect> PlayEffect(int id, engine::Transform* parent, Vec3 localPos);
    void AddEffectToCash(NVFullEffect& effect, bool destroying);

    /// The id of the effect whose template has that name.
    std::optional<int> findEffect(std::string_view templateName);

    static void describe(engine::TypeBuilder<NVFullEffectCash>& type);

private:
    EffectInfo& kind(int id);
};

}  // namespace quillon
