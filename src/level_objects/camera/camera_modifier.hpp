#pragma once

#include "level_objects/camera/camera_area.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A camera area with its limits, which count from the area's position. NaN means no limit.
struct CameraAreaSettings {
    KXCameraArea area;
    float minY = engine::notSet;  ///< For the bottom edge of the frame.
    float maxY = engine::notSet;  ///< For its top edge.
    /// Both side limits, packed. Author them as `limitsX: [left, right]`.
    float minMaxX = engine::notSet;
    float frontOffsetRate = engine::notSet;  ///< How many frame widths the camera may lead by.
    float backOffsetRate = engine::notSet;   ///< And trail by; the same unless it is set.
    /// With a lead, how far the camera sinks for each unit right of the area's camera point.
    float frontYOffsetMultiplayer = engine::notSet;

    /// The left limit is kept in sixteenths. Setting one side alone leaves unset limits unset.
    float minX() const { return limitsX().x; }
    float maxX() const { return limitsX().y; }
    void setMinX(float value) { setLimitsX({value, maxX()}); }
    void setMaxX(float value) { setLimitsX({minX(), value}); }
    Vec2 limitsX() const;
    void setLimitsX(Vec2 limits);

    static void describe(engine::TypeBuilder<CameraAreaSettings>& type);
};

/// Named settings. Also known as `KXCameraModifier::CameraData`.
struct CameraAreaPreset : CameraAreaSettings {
    std::string name;

    CameraAreaPreset clone() const { return *this; }
    const std::string& ToString() const { return name; }

    static void describe(engine::TypeBuilder<CameraAreaPreset>& type);
};

/// An outline within which the camera follows the rules of one area.
class KXCameraModifier : public KXPolygonModifier {
public:
    using CameraData = CameraAreaPreset;

    enum class In { ForceOn, Release, Disable, Enable, SetImmediate, SetTightness };

    CameraAreaSettings settings;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    Ref<engine::Collider> Trigger() const { return trigger_; }
    CameraData properties() const { return {settings, {}}; }
    void setProperties(const CameraData& data) { settings = data; }
    static Ref<engine::Transform> target() { return KXCamera::Shared()->target(); }

    static void describe(engine::TypeBuilder<KXCameraModifier>& type);

private:
    /// Reports after the manager has dropped a stale area and before the camera moves, so that no
    /// move falls between two areas.
    void afterFrame() override;
    int afterFrameOrder() const override { return -1; }

    void placeArea();
    void bodyEntered(engine::Collider& other);
    void bodyLeft(engine::Collider& other);
    void switchTo(bool reporting, bool triggerOn);
    void applyLimits(KXCamera::CameraPosModifyArgs& args);
    void leadTarget(KXCamera::CameraPosModifyArgs& args);

    Ref<engine::Collider> trigger_;
    Ref<engine::Transform> parentTr_;
    Ref<engine::Collider> enteringCollider_;
    std::optional<int> origialPriority_;  ///< While it is forced on.
    Vec2 targetPos_;
    float targetCameraPos_ = 0.0f;  ///< The x that the lead aims at.
};

}  // namespace quillon
