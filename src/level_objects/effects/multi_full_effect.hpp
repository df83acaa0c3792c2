#pragma once

#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

/// Plays one of several effects on request, each after its own delay.
class KXMultiFullEffect : public engine::Component {
public:
    struct PlayInfo {
        float delay = 0.0f;
        NVFullEffectPlayInfo playInfo;

        static void describe(engine::TypeBuilder<PlayInfo>& type);
    };

    std::vector<PlayInfo> effects;
    Ref<engine::Transform> tr;  ///< Where they appear.

    /// A delayed effect replaces one that is still waiting. An index outside the list is ignored.
    void playEffect(int index);
    void cancelLastEffect() { setEnabled(false); }

    static void describe(engine::TypeBuilder<KXMultiFullEffect>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void playNow(std::size_t index) const;

    float time_ = 0.0f;
    std::size_t effectIndex_ = 0;
};

}  // namespace quillon
