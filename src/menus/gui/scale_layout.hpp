#pragma once

#include <memory>
#include "input/touch/layout_item.hpp"

namespace quillon {

class Layer;
class ScaleLayoutItem;

/// Flags: the edges from which an item's position counts.
enum class LayoutAnchor { None = 0, Up = 1, Down = 2, Left = 4, Right = 8 };
/// The dimension of the plane that an item's size follows.
enum class ScaleAnchor { Horizontal, Vertical, Both };

/// Lays out the items on a Layer again whenever the view changes shape.
class ScaleLayout : public engine::Component {
public:
    Ref<Layer> layer;
    std::vector<Ref<ScaleLayoutItem>> items;

    float Z() const;
    void setZ(float depth);
    void layout();
    Vec2 size() const;

    // For authoring.
    void addItem(ScaleLayoutItem& item);
    void refreshItems();
    void ensureLayer();
    void setZInTemplate(float depth);

    static void describe(engine::TypeBuilder<ScaleLayout>& type);

private:
    void eachFrame() override;

    float aspect_ = 0.0f;
};

/// Lets a layout place a bare transform.
class TransformLayoutItem : public engine::Object, public ILayoutItem {
public:
    explicit TransformLayoutItem(engine::Transform& moved) : tr_(moved) {}

    LayoutItemData Data() const override;
    void setData(const LayoutItemData& data) override;

private:
    Ref<engine::Transform> tr_;
};

/// Where and how large one element is on its parent's plane.
class ScaleLayoutItem : public engine::Component {
public:
    LayoutAnchor layoutAnchor = LayoutAnchor::None;
    ScaleAnchor scaleAnchot = ScaleAnchor::Horizontal;
    Vec2
        positionOffset;  ///< In own sizes from an anchored edge, or else in fractions of the plane.
    Vec2 scale;
    Ref<ScaleLayout> parent;
    bool scaledOverScreen = false;  ///< The target wants fractions of the plane.

    void refreshTransform();
    void refreshLayoutItem();

    // For authoring.
    /// The inverse of `refreshTransform`.
    void saveTransform();
    bool refreshParent();
    static float calculatePos(bool near, bool far, float total, float unitPos, float scale);
    static float calculateUnitPos(bool near, bool far, float total, float pos, float scale);

    static void describe(engine::TypeBuilder<ScaleLayoutItem>& type);

private:
    void whenCreated() override { refreshLayoutItem(); }

    bool anchoredTo(LayoutAnchor edge) const;
    Vec2 scaleBasis(Vec2 plane) const;
    ILayoutItem& target();

    Ref<ILayoutItem> layoutItem_;
    std::unique_ptr<TransformLayoutItem> ownItem_;
};

}  // namespace quillon
