#pragma once

#include <string>

#include "foundation/core.hpp"

namespace quillon {

namespace Norvak {
class SpriteSheet;
}

/// The picture of one option of a lever. Also known as KXCustomComponentData::ManuelTriggerArrow.
struct ManuelTriggerArrow {
    Ref<Norvak::SpriteSheet> sheet;
    std::string frameName;
    float rotation = 0;  ///< Degrees.
    std::string name;
    float scale = 1;
    Ref<engine::Sprite> sprite;  ///< Cut from the sheet by `prepare`.

    void prepare();
    static void describe(engine::TypeBuilder<ManuelTriggerArrow>& type);
};

}  // namespace quillon
