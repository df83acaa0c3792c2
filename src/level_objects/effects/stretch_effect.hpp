#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Stretches an object between two moving anchors, from how it lies once all three are known.
class KXMapTransformStretchEffect : public KXModifierPos {
public:
    enum class In { FirstAnchor, SecondAnchor, Stretched };
    enum class Mode { BalanceScale = 1 };  ///< It thins as it grows longer.

    std::array<Ref<engine::Transform>, 2> anchors;
    Ref<engine::Transform> trToStretch;
    Mode modes{};
    Vec3 upVector{0.0f, 0.0f, -1.0f};

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXMapTransformStretchEffect>& type);

private:
    void eachFrame() override;

    void takeHold();
    void updatePivot();

    bool initialized_ = false;
    Ref<engine::Transform> middleTransform_;
    Vec3 scaleNormalazer_{1.0f};
};

}  // namespace quillon
