#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon {

/// The materials that an item's state chooses from, copied for each texture on first use.
class SBMaterialSource : public engine::Asset {
public:
    struct extraProperties {
        int renderQueue = 0;

        static void describe(engine::TypeBuilder<extraProperties>& type);
    };
    using Variants = std::vector<Ref<engine::Material>>;

    std::vector<Ref<engine::Material>> originalMaterials;
    /// One for each of `originalMaterials`.
    std::vector<extraProperties> extras;

    int count() const { return static_cast<int>(originalMaterials.size()); }
    /// Without a texture, the variant carries that of the first request.
    Ref<engine::Material> getMaterial(Ref<engine::Texture> texture, int index);
    Variants initMaterials(Ref<engine::Texture> texture) const;
    void clearCash();
    /// The first state with the same shader, or -1.
    int indexOfMaterial(const engine::Material& material) const;
    std::string getName(int index) const;
    /// Keeps `extras` in step with the materials.
    void beforeSave() { extras.resize(originalMaterials.size()); }

    static void describe(engine::TypeBuilder<SBMaterialSource>& type);

private:
    void whenUnloaded() override { clearCash(); }

    Variants materials_;
    std::map<int, Variants> mats_;  ///< By the texture's instance id.
};

}  // namespace quillon
