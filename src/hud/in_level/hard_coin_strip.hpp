#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXGameHud2;
class KXMap;
class KXObjectiveCoin;
class NVFullEffect;

/// A row of badge slots. It fades in, catches a prize that flies up from the level, and fades out.
class KXHardCoinHud : public engine::Component {
public:
    std::vector<Ref<engine::ui::Image>> images;
    std::vector<Ref<NVFullEffect>> effects;  ///< One for each slot.
    Ref<engine::ui::Group> canvasGroup;
    Ref<NVFullEffect> completedEffect;  ///< Optional; plays once every slot is filled.
    float floatDuration = 0.8f;
    float fadeOutTime = 0.8f;
    float displayTime = 5.0f;
    float completeDelay = 0.35f;

    engine::ui::Box& rTr() const;

    void prepare(KXGameHud2& hud);
    /// Before the coin is added to the run's statistics.
    void takeHardCoin(KXMap& map, KXObjectiveCoin& coin);
    void takeDreamBadge(Vec3 position);

    static void describe(engine::TypeBuilder<KXHardCoinHud>& type);

private:
    /// Which end of a flight the flyer's present scale belongs to.
    enum class ScaleIs { start, final };

    void whenCreated() override;

    void prepareAnim();
    void prepareImage(std::size_t index, bool shown);
    void doBadgeFloatAnim(std::size_t slot, engine::Transform& flyer, Callback<> onBadgeArrive,
                          ScaleIs scaleIs);
    void arrive(std::size_t slot);
    void celebrateIfComplete();
    void fadeOut();

    Ref<KXGameHud2> hud_;
    Ref<engine::Transform> animBadge_;
    NVActionManager::Handle action_;
    Callback<> onBadgeArrive_;  ///< Of the flight under way.
    Vec3 imageScale_{1.0f};
};

}  // namespace quillon
