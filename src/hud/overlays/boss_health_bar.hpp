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
    engine::Gradient hpColor;  ///< From full to empty.

    /// With `usePairs` each picture is one unit of health; without, each pair is.
    void setVisible(bool visible, int pairCount = 0, bool usePairs = false);
    void decreaseHpByOne();
    int leftHealt() const { return leftHp; }

    static void describe(engine::TypeBuilder<KXBossHPBarUI>& type);

private:
    void whenCreated() override { ensure(); }
    void eachFrame() override;

    void ensure();
    void arrangePairs(int count);

    int leftHp = 0;
    int maxHp = 0;
    bool usingPairs = false;
    NVActionManager actionManager;
};

/// Lets a level's wiring show the boss bar and take health from it.
class KXBossHPBarModifier : public KXModifierPos {
public:
    enum class In { Show, Hit };  ///< Any other port shows too.
    enum class Out { HealthLeft };

    int hpPairCount = 4;
    bool hasPairs = false;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXBossHPBarModifier>& type);
};

}  // namespace quillon
