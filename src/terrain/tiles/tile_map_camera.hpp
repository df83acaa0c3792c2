#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Places the main camera so that a unit covers one pixel, and tells what it sees at a depth.
class TileMapCam : public engine::Component {
public:
    Ref<engine::Camera> mainCam;

    /// The main camera's, added when it has none.
    static Ref<TileMapCam> Shared();

    engine::Transform& tr() const { return transform(); }
    void setPosition(Vec3 position) const { tr().setLocalPosition(position); }
    /// A perspective camera takes the depth that this needs, and a flat one the size.
    void setPixelPerfecPosition(Vec3 position);
    /// What it sees of the plane at world depth `z`.
    Rect getKadraj(float z);

    static void describe(engine::TypeBuilder<TileMapCam>& type);

private:
    /// What the two half sizes below follow from.
    struct Lens {
        bool isOrthographic = false;
        float aspectRatio = 0.0f;
        float opening = 0.0f;  ///< The orthographic size, or else the field of view.

        bool operator==(const Lens&) const = default;
    };

    void refreshProperties();

    Lens lens_;
    Vec2 camScale_;   ///< Half the view for each unit of depth.
    Vec2 camOffset_;  ///< Half the view at no depth.
};

}  // namespace quillon
