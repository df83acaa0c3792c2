#pragma once

#include "physics/ropes/rope.hpp"
#include "physics/ropes/rope_node.hpp"

namespace quillon {

class NVFullEffect;

/// A rope whose pieces carry what touches them toward its first point. It flows while it is
/// enabled; stopped, it looks still but goes on pushing.
class NVRiver : public NVRope {
public:
    /// A body in the water.
    struct CollisionInfo {
        Ref<NVFullEffect> effect;
        Vec2 offset;        ///< From the body to where it first touched.
        float time = 0.0f;  ///< Of the last push.
        Ref<engine::Body> rb;

        Vec2 position() const;
        bool outdated() const;
    };

    float flowSpeed = 0.0f;  ///< Negative flows toward the last point.
    float flowPower = 0.0f;
    Ref<NVFullEffect> effect;  ///< Optional; follows the body that was pushed last.
    std::vector<CollisionInfo> collisions;

    static void describe(engine::TypeBuilder<NVRiver>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void listenTo(const Piece& piece);
    void push(const engine::Transform& piece, engine::Body& body, Vec2 offset);
    void noteInWater(engine::Body& body, Vec2 offset);
    void switchBoxes(bool on) const;
    void scrollTexture() const;
    void followBodies();

    std::vector<NVFullEffectPlayInfo> effects_;
    float particleEndTime_ = 0.0f;
};

/// The node of a river, which starts and stops its flow.
class KXRiverComponent : public KXRopeComponent {
public:
    enum class In { Flow, Stop };

    bool flowingAtTheBeginning = true;

    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXRiverComponent>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
