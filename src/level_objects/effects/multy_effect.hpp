#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Switches groups of components on for a time, such as the glow of the hero's shield.
class NVMultyEffect : public engine::Component {
public:
    struct extraData {
        float finishTime = 0.0f;  ///< Game time.
        std::vector<Ref<engine::Component>> effects;

        bool active() const { return engine::time::now() < finishTime; }
        bool enabled() const { return effects.at(0)->enabled(); }
        void setEnabled(bool on) const;

        static void describe(engine::TypeBuilder<extraData>& type);
    };

    std::vector<extraData> extras;

    /// A short request never cuts a longer one short.
    void enableEffect(int index, float time);
    /// Counts as off at once; its components follow in the next frame.
    void disableEffect(int index);
    bool isEffectEnabled(int index) const;

    static void describe(engine::TypeBuilder<NVMultyEffect>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    std::vector<std::size_t> activeList_;  ///< Indices into `extras`.
};

}  // namespace quillon
