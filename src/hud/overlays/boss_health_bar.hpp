#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Two health pictures side by side.
class KXBossHPBarHPPair : public engine::Component {
public:
    Ref<engine::ui::Image> leftImage;
    Ref<engine::ui::Image> rightImage;
    Ref<engine::ui::Box> tr;

    static void describe(engine::TypeBuilder<KXBossHPBarHPPair>& type);
};

/// A boss's health on the HUD. It empties from the left, and changes colour as it does.
class KXBossHPBarUI : public engine::Component {
public:
    Ref<engine::ui::Group> canvasGroup;
    Ref<engine::ui::Box> tr;
    Ref<KXBossHPBarHPPair> pairRes;
    std::vector<Ref<KXBossHPBarHPPair>> pairs;  ///< From the right.
    int maxPairCount = 5;
    engine::Gradient hpColor;     ///< From full to empty.
    Ref<engine::ui::Image> face;  ///< Optional: the boss's picture beside the bar.

    /// With `usePairs` each picture is one unit of health; without, each pair is. With no
    /// `ownFace` the bar shows the face that it was made with.
    void setVisible(bool visible, int pairCount = 0, bool usePairs = false,
                    Ref<engine::Sprite> ownFace = nullptr);
    void decreaseHpByOne();
    int leftHealt() const { return leftHp_; }

    static void describe(engine::TypeBuilder<KXBossHPBarUI>& type);

private:
    void whenCreated() override { ensure(); }
    void eachFrame() override;

    void ensure();
    void arrangePairs(int count);

    int leftHp_ = 0;
    int maxHp_ = 0;
    bool usingPairs_ = false;
    NVActionManager actionManager_;
};

/// Lets a level's wiring show the boss bar and take health from it.
class KXBossHPBarModifier : public KXModifierPos {
public:
    enum class In { Show, Hit };  ///< Any other port shows too.
    enum class Out { HealthLeft };

    int hpPairCount = 4;
    bool hasPairs = false;
    Ref<engine::Sprite> face;  ///< The boss's own, for the bar; none keeps the bar's.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXBossHPBarModifier>& type);
};

}  // namespace quillon
