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

    static void describe(TypeBuilder<Renderer>& type);

protected:
    void whenEnabled() override;
    void whenDisabled() override;

    /// The first material, or else the shared one of that shader.
    const Material& materialOr(std::string_view shaderName) const;

private:
    friend class Culling;

    Ref<Material> ownMaterial_;
    int slot_ = -1;  ///< Its place among the running renderers.
    bool visible_ = false;
    bool believedVisible_ = false;  ///< What its object was last told.
};

}  // namespace engine
