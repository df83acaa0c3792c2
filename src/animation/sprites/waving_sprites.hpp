#pragma once

#include "animation/sprites/sprite.hpp"

namespace quillon {

/// A picture that waves sideways, in horizontal slices.
class WavingSprite : public NVSprite {
public:
    float time = 0.0f;
    float phaseFrequency = 1.0f;  ///< Waves a second.
    float frequency = 2.0f;       ///< Waves from top to bottom.
    float amplitude = 0.2f;       ///< As a fraction of the width.

    int Sampling() const { return sampling_; }
    void setSampling(int slices) { sampling_ = slices < 2 ? 1 : slices; }

    int PictureCount() const override { return sampling_; }
    int draw(QuadLists& quads, int index) override;
    bool writesTexels() const override { return true; }
    static void describe(engine::TypeBuilder<WavingSprite>& type);

private:
    void whenCreated() override;

    int sampling_ = 8;
};

/// A strip that hangs from a line of points down to its object's height.
class WavyBackgroundSprite : public NVSprite {
public:
    static Ref<WavyBackgroundSprite> construct(Norvak::SpriteSheet& sheet, const Frame& frame,
                                               std::vector<Vec3> dots);

    const std::vector<Vec3>& Dots() const { return dots_; }
    void setDots(std::vector<Vec3> dots);

    int PictureCount() const override { return static_cast<int>(dots_.size()) - 1; }
    int draw(QuadLists& quads, int index) override;
    bool writesTexels() const override { return true; }
    static void describe(engine::TypeBuilder<WavyBackgroundSprite>& type);

private:
    std::vector<Vec3> dots_{Vec3()};
};

}  // namespace quillon
