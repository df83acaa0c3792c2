#pragma once

#include <map>

#include "animation/sprites/frame.hpp"

namespace quillon {

class BaseSprite;

namespace Norvak {

/// An atlas and its named frames. Its parts are "#material", "#texture" and a sprite for each
/// frame.
class SpriteSheet : public engine::Asset {
public:
    struct FrameData {
        std::shared_ptr<Frame> frame;
        Ref<engine::Sprite> orvexSprite;
    };
    using FrameTable = std::map<std::string, FrameData, std::less<>>;

    static constexpr int customAlignment = 9;
    static constexpr std::string_view frameExtension = ".png";

    Vec2 uvMultiplayer;
    Ref<engine::Material> material;
    std::vector<std::shared_ptr<Frame>> frames;
    std::vector<Ref<engine::Sprite>> orvexSprites;  ///< One for each frame, or none at all.
    std::vector<std::string> keys;                  ///< The frames' names.
    int orvexSpriteAlignment = customAlignment;
    float z = 0.0f;
    std::int64_t version = 0;

    static std::string DefaultShadeName() { return "Game/Default"; }

    void refreshUvMultiplier();
    void initData(const std::vector<std::shared_ptr<Frame>>& frameList,
                  const std::vector<std::string>& keyList);

    /// None for an unknown name. The name's ".png" may be left out.
    std::shared_ptr<Frame> getFrame(std::string_view name) const {
        return getFrameData(name).frame;
    }
    FrameData getFrameData(std::string_view name) const;
    /// The same, but throws for an unknown name.
    FrameData requireFrame(std::string_view name) const;
    const FrameTable& FrameDatas() const { return data_; }
    /// Empty when no frame has the same corners.
    std::string findFrameName(const Frame& frame) const;
    static std::string findFrameName(const Frame& frame,
                                     const std::vector<std::shared_ptr<Frame>>& frameList,
                                     const std::vector<std::string>& keyList);

    /// Turns texels into texture coordinates.
    Vec2 multiplyUv(float u, float v) const {
        return {u * uvMultiplayer.x, v * uvMultiplayer.y + 1.0f};
    }
    Vec2 multiplyUv(Vec2 texel) const { return multiplyUv(texel.x, texel.y); }

    /// The material's render queue, counted from the transparent one.
    int Layer() const;
    void setLayer(int layer);

    /// Has the sprite drawn in this frame, in one mesh with its neighbours.
    void AddSprite(BaseSprite& sprite, int pictureCount);

    Ref<engine::Object> assetPart(std::string_view name) override;
    static void describe(engine::TypeBuilder<SpriteSheet>& type);

private:
    void whenLoaded() override;

    FrameTable data_;
};

}  // namespace Norvak
}  // namespace quillon
