#pragma once

#include "engine/core.hpp"
#include "engine/render/material.hpp"

namespace engine {

class DrawList;

/// Something that cameras see. Opaque things are drawn first; the rest by sorting order, then by
/// render queue, then from far to near by the depth of the centre of their bounds.
///
/// Whether any camera sees its bounds is worked out every frame, with or without a display, and
/// the components of its object hear when that changes.
class Renderer : public Component {
public:
    /// Shared with whoever else has them; one for each sub-mesh. Authored also as `material`.
    std::vector<Ref<Material>> materials;
    int sortingOrder = 0;
    /// Uniforms for this renderer alone, over those of its materials.
    ShaderValues values;

    /// The first of `materials`, or none.
    Ref<Material> sharedMaterial() const;
    void setSharedMaterial(Ref<Material> material);
    /// The first material, replaced by a copy of its own unless it already is one.
    Ref<Material> ownMaterial();

    /// As of the last culling; false before the first, and while it is not running.
    bool isVisible() const { return visible_; }
    /// In world space.
    virtual Bounds bounds() const = 0;
    /// Adds its triangles. Called only when a picture is made, so it must change nothing in play.
    virtual void draw(DrawList& list) const = 0;
    /// When set, no other camera sees it.
    virtual Camera* onlyCamera() const { return nullptr; }
    /// True when its bounds change only with its object's placement and layer and with what it
    /// says through `boundsChanged`. The culling then leaves it alone while it is still.
    virtual bool tellsOfNewBounds() const { return false; }

    static void describe(TypeBuilder<Renderer>& type);

protected:
    void whenEnabled() override;
    void whenDisabled() override;
    void whenMoved() override;
    void whenLayerChanged() override;

    /// What the bounds are made of has changed.
    void boundsChanged();

    /// The first material, or else the shared one of that shader.
    const Material& materialOr(std::string_view shaderName) const;

private:
    friend class Culling;
    template <class T>
    friend class BoundsPart;

    Ref<Material> ownMaterial_;
    int slot_ = -1;  ///< Its place among the running renderers.
    bool visible_ = false;
    bool believedVisible_ = false;  ///< What its object was last told.
};

/// A part that a renderer's bounds are made of, read like a `Ref`. A new value tells the culling.
template <class T>
class BoundsPart {
public:
    explicit BoundsPart(Renderer& owner) : owner_(&owner) {}
    BoundsPart(const BoundsPart&) = delete;
    BoundsPart& operator=(const BoundsPart& other) { return *this = other.value_; }
    BoundsPart& operator=(Ref<T> value) {
        value_ = std::move(value);
        owner_->boundsChanged();
        return *this;
    }

    operator const Ref<T>&() const { return value_; }
    operator T*() const { return value_.get(); }
    T* get() const { return value_.get(); }
    T* operator->() const { return value_.operator->(); }
    T& operator*() const { return *value_; }

private:
    Renderer* owner_;
    Ref<T> value_;
};

}  // namespace engine
