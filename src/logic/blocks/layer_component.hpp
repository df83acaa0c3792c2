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

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXLayerComponent>& type);

private:
    void onCreate() override;
    void fade(float alpha);
    void resetShader(bool opaque) const;

    Ref<engine::Shader> originalMidShader_;
    int originalRenderQueue_ = 0;
};

}  // namespace quillon
