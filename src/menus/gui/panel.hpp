#pragma once

#include "input/touch/button.hpp"

namespace quillon {

struct GUIPanelEventArgs {};

/// A touch target that covers a part of the screen at some depth, with a camera of its own that
/// shows exactly that part.
class GUIPanel : public Button4 {
public:
    static constexpr int noLayer = -1;

    Event<GUIPanel&, GUIPanelEventArgs> Resized;
    bool useCam = true;
    Ref<engine::Camera> cam;

    /// In fractions of the screen.
    virtual Rect Bounds() const { return bounds_; }
    virtual void setBounds(const Rect& area);
    LayoutItemData Data() const override;
    void setData(const LayoutItemData& data) override;

    float Z() const { return z_; }
    /// Takes effect with the next bounds.
    void setZ(float depth) { z_ = depth; }
    /// In world units.
    Vec2 Size() const { return size_; }

    int UniqueLayer() const { return uniqueLayer_; }
    /// Hides that layer from the main camera.
    void setUniqueLayer(int layer);
    bool ButtonEnabled() const;
    void setButtonEnabled(bool enabled);

    /// `offset` is where the ray meets the panel's plane, from its centre, inside or not.
    bool intersectsRay(const engine::Ray& ray, Vec3& offset) const;
    static bool intersectsRay(Vec3 center, Vec2 size, const engine::Ray& ray, Vec3& offset);
    static Vec3 rayPosition(const engine::Ray& ray, float deltaZ);

    static void refreshMainCamCulling();
    void refreshEditorRect();

    static void describe(engine::TypeBuilder<GUIPanel>& type);

protected:
    void whenCreated() override;
    void whenEnabled() override;
    void whenDisabled() override;
    void whenDestroyed() override;

private:
    void init();
    void place();

    Rect bounds_;
    float z_ = 0.0f;
    int uniqueLayer_ = noLayer;
    Vec2 size_;
};

}  // namespace quillon
