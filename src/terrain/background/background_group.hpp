#pragma once

#include "logic/graph/modifiers.hpp"
#include "terrain/background/background_data.hpp"

namespace quillon {

/// A group of background items placed anywhere in a level, which wiring can hide, fade and tint.
class KXBackgroundGroup : public WithDepth<KXModifierObj>,
                          public IColorful,
                          public KXSpawnerInterface {
public:
    /// Any other port tints, as SetColor does.
    enum class In { Hide, Show, FadeOut, FadeIn, SetColor, GetTransform, SetParent, Unused };

    std::vector<SBData::Item> items;
    Ref<SBData> background;  ///< Let go of once the group is built.
    float scale = 1.0f;
    Color color = Color::white();  ///< Multiplies every item's.

    /// Throws for an asset other than the level's, unless the level allows several.
    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    Color getColor() const override { return color; }
    void setColor(Color value) override;

    /// None without an asset.
    Ref<engine::Transform> generateGroup(engine::Transform* under);
    /// Multiplies the alpha of every item, and remembers it for a fade to start from.
    void loadAlphas(float multiplier);

    std::string IconGizmoName() const override { return "BG_GRUP"; }
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXBackgroundGroup>& type);

private:
    void fade(bool in);
    void hangOn(Ref<engine::Transform> newParent);

    Ref<engine::Transform> objects_;
    std::vector<float> alphas_;
    std::vector<Ref<SBItemInterface>> itemInstances_;
    Ref<KXMap> map_;
};

}  // namespace quillon
