/*
 * Holds the stored settings of a pressure plate's look and sounds, together with the sprites
 * derived from them.
 */
#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

namespace Norvak {
class SpriteSheet;
}

/// One look of a pressure plate.
struct PressurePlateData {
    bool exist = false;
    Ref<Norvak::SpriteSheet> sheet;
    // Names of frames in `sheet`; their order becomes the order of `frames`.
    std::vector<std::string> frameNames;
    std::string name;
    Color Color1{0.3f, 0.3f, 0.3f, 0.5f};
    Color Color2{0.7f, 0.7f, 0.7f, 0.5f};
    bool colorAnimEnabled = true;
    float colorAnimDuation = 3.0f;
    engine::audio::Id pressSoundEvent;
    engine::audio::Id releaseSoundEvent;
    // Derived and not stored: empty until `prepare` has run, then one sprite per frame name.
    std::vector<Ref<engine::Sprite>> frames;

    /// Cuts `frames` from the sheet.
    void prepare();

    static void describe(engine::TypeBuilder<PressurePlateData>& type);
};

}  // namespace quillon
