#pragma once

#include "logic/movers/path.hpp"

namespace quillon {

/// Carries several bodies round one path, each at its own offset along it.
class GroupSplineTracker : public BaseSplineTracker {
public:
    enum class In { Rise, Fall, Stop };
    static constexpr int STATIC_SLOT_COUNT = 6;  ///< Input 6 + i gives item i its body.
    enum class Direction : std::uint8_t { Idle, Falling, Rising };

    struct STItemInfo {
        Ref<engine::Body> rb;
        float rate = 0;

        static void describe(engine::TypeBuilder<STItemInfo>& type);
    };

    std::vector<STItemInfo> items;
    bool autoTrigger = true;  ///< Has no effect in play.
    float progress = 0;
    Direction direction = Direction::Idle;

    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> TrackerTr() const override { return nullptr; }

    static void describe(engine::TypeBuilder<GroupSplineTracker>& type);

private:
    void eachPhysicsStep() override;

    void start(Direction way);
    void finishMovement();
    void adopt(STItemInfo& item, Ref<engine::Body> body) const;
    void updateItem(const STItemInfo& item) const;
    float rateOf(const STItemInfo& item) const { return engine::repeat(item.rate + progress, 1); }
    float degreesOf(const STItemInfo& item) const;
};

}  // namespace quillon
