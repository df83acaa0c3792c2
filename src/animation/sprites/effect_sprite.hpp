#pragma once

#include "animation/sprites/sprite.hpp"

namespace quillon {

/// A quad of its own that shows the whole texture of one of several materials.
class EffectSprite : public NVSprite {
public:
    Ref<engine::Material> mat;  ///< When set, it takes no part in quad drawing.
    float realIndex = 0.0f;     ///< A float, so that clips can run through the materials.
    std::vector<Ref<engine::Material>> materials;

    static Ref<EffectSprite> construct(Ref<engine::Material> material, std::string name);

    int spriteIndex() const;
    void setSpriteIndex(int index);
    bool hasMat() const;

    Ref<engine::Mesh> mesh();
    /// None unless `hasMat`.
    Ref<engine::Mesh> generateMesh() const;
    void setMesh(Ref<engine::Mesh> newMesh);
    void refreshMesh() { setMesh(generateMesh()); }
    void updateMeshColor();
    void setColorFromEditor(Color stored);

    int PictureCount() const override { return mat ? 0 : 1; }
    int draw(QuadLists& quads, int index) override;
    static void describe(engine::TypeBuilder<EffectSprite>& type);

private:
    void eachFrame() override;
    void whenDestroyed() override;
    engine::MeshRenderer& meshRenderer();
};

}  // namespace quillon
