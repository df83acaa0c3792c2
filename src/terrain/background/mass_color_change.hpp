#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Blends the level's background to colour set n when input n fires.
class KXMassColorChange : public KXModifierPos {
public:
    float transitionDuration = 3.0f;
    int initialSet = -1;  ///< Shown from the start; -1 leaves the colours as built.

    /// Throws in a level with fewer than two colour sets.
    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXMassColorChange>& type);

private:
    Ref<KXMap> map_;
};

}  // namespace quillon
