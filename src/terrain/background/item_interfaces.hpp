#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A placement inside a parent. A larger z lies further from the camera.
struct BackgroundMovable {
    Vec3 pos;
    Quat realRot;
    Vec2 scl{1.0f};

    Vec3 scl3D() const { return {scl.x, scl.y, std::abs(scl.x)}; }
    void setScl3D(Vec3 scale) { scl = scale; }
    Mat4 matrix() const { return engine::compose(pos, realRot, scl3D()); }

    /// Becomes `child` placed inside `parent`.
    void multiply(const BackgroundMovable& parent, const BackgroundMovable& child);
    /// Becomes `child` as seen from inside `parent`.
    void divide(const BackgroundMovable& parent, const BackgroundMovable& child);
    BackgroundMovable newInversed() const;

    /// Hangs `transform` under `parent` at this placement.
    void place(engine::Transform& transform, engine::Transform* parent) const;
    /// The same with a depth scale of 0.
    void placeFlat(engine::Transform& transform, engine::Transform* parent) const;

    static void describe(engine::TypeBuilder<BackgroundMovable>& type);
};

/// One decoration as a level places it.
struct BackgroundItem : BackgroundMovable {
    static constexpr int noState = -1;

    int id = 0;  ///< A resource's slot, or 1024 plus a generator entry's slot.
    Color color = Color::white();
    int state = noState;

    BackgroundItem clone() const { return *this; }

    static void describe(engine::TypeBuilder<BackgroundItem>& type);
};

/// Something outside the background that follows its colour sets.
class IColorful {
public:
    virtual Color getColor() const = 0;
    virtual void setColor(Color color) = 0;

protected:
    ~IColorful() = default;
};

/// One item of a built background, or a template of one.
class SBItemInterface {
public:
    /// Readies what the copies of a template share.
    virtual void prepare() {}
    /// None for an item that exists only as merged geometry.
    virtual Ref<engine::Transform> Tr() const = 0;
    virtual Color getColor() const = 0;
    virtual void setColor(Color color) = 0;

protected:
    ~SBItemInterface() = default;
};

/// A maker of background items. By default it offers one, and has nothing to prepare.
class SBItemGeneratorInterface {
public:
    /// The item's `id` is this generator's own index, and its colour includes the group's.
    /// Answers none for merged geometry whose colour is fixed.
    virtual Ref<SBItemInterface> generateItem(const BackgroundItem& item,
                                              engine::Transform* parent) = 0;
    virtual std::string getItemName(int index) const = 0;
    virtual int itemCount() const { return 1; }
    virtual void prepare() {}
    virtual void setUnprepared() {}
    /// Drops what `prepare` built.
    virtual void clearMemory() {}

protected:
    ~SBItemGeneratorInterface() = default;
};

/// An item with numbered looks.
class SBStatefulItem {
public:
    virtual int stateCount() const = 0;
    virtual void setState(int state) = 0;
    virtual std::string getStateName(int state) const = 0;

protected:
    ~SBStatefulItem() = default;
};

/// An item that is no component, and so lasts for as long as a Ref points at it.
class DetachedItem : public engine::Asset, public SBItemInterface {};

/// An item that is only a transform, and takes no tint.
class UntintedItem : public DetachedItem {
public:
    explicit UntintedItem(Ref<engine::Transform> transform = nullptr) : transform_(transform) {}

    Ref<engine::Transform> Tr() const override { return transform_; }
    void setTr(Ref<engine::Transform> transform) { transform_ = transform; }
    Color getColor() const override { return Color::white(); }
    void setColor(Color /*color*/) override {}

private:
    Ref<engine::Transform> transform_;
};

/// Answers `transform`, or throws unless it is that of `owner`'s own object.
Ref<engine::Transform> requireOwnTransform(const engine::Component& owner,
                                           Ref<engine::Transform> transform);

}  // namespace quillon
