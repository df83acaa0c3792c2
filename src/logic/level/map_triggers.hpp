#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Turns the events of the level into outputs.
class KXMapTriggers : public KXModifierPos {
public:
    enum class Out {
        Started,
        Checkpoint,  ///< 0 at every start, and a checkpoint's index + 2 when it is reached.
        TouchControls,
        JoypadControls,
        Completed,
        Closing,
        HeroDied,
        CameraPosition,
    };
    enum Flags : int { CameraPos = 1 };  ///< Sends the camera's position each frame.

    Flags flags{};

    void init(KXMap& map) override;
    bool hasFlag(Flags flag) const { return (flags & flag) != 0; }

    static void describe(engine::TypeBuilder<KXMapTriggers>& type);

private:
    void eachFrame() override;
};

}  // namespace quillon
