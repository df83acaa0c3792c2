#pragma once

#include "physics/regions/rectangle_regions.hpp"

namespace quillon {
class NVWalkingGameCharacter;
}

namespace quillon::Norvak::CollisionDetection {

class Light2DRegions;

/// Tints a walking character by the light of the place where it stands.
class Light2DCharacterColor : public engine::Component,
                              public CollisionDetection2D::CollisionHandler {
public:
    static constexpr float COLOR_VELOCITY = 2.0f;  ///< Length of the RGBA change in a second.

    Ref<NVWalkingGameCharacter> character;  ///< That of its own object, unless authored.

    /// The character's own colour, which multiplies the light. White leaves it as it is.
    Color color() const { return color_; }
    void setColor(Color color);
    /// Shows `color` in the present light at once, without keeping it.
    void setColorImmediately(Color color);
    /// Neutral grey outside every region.
    Color RegionColor() const;

    void layerChanged() { setDirty(); }
    void setDirty() { needUpdateColor_ = true; }
    void handleCollision(const CollisionDetection2D::Collision& collision) override;

    static void describe(engine::TypeBuilder<Light2DCharacterColor>& type);

private:
    void whenCreated() override;
    void whenStarted() override;
    void eachFrame() override;
    void approachTargetColor();

    bool needUpdateColor_ = false;
    Color color_ = Color::white();
    Ref<Light2DRegions> regions_;
    CollisionDetection2D::ColliderBounds* tracker_ = nullptr;  ///< Lives in `regions`.
    TouchingLayers touchingLayers_;
};

}  // namespace quillon::Norvak::CollisionDetection
