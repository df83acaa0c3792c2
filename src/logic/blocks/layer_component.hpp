#pragma once

#include "logic/graph/map_object.hpp"

namespace quillon {

class KXLayer;

/// Lets wiring fade, hide and show a block's terrain.
class KXLayerComponent : public KXMapComponent {
public:
    enum class In { SetAlpha, Hide, Show };

    Ref<KXLayer> layer;             ///< By default the one on this object.
    Ref<engine::Shader> midShader;  ///< For the fill, while it can be seen through.

    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXLayerComponent>& type);

private:
    void onCreate() override { findLayer(); }
    void findLayer();
    void fade(float alpha);
    void resetShader(bool opaque);

    Ref<engine::Shader> originalMidShader_;  ///< Noted at the first fade.
    int originalRenderQueue_ = 0;
};

}  // namespace quillon
