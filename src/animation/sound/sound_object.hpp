#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Gives the sounds that are posted on its object a place in the world.
class AKBasicGameObj : public engine::Component {
public:
    bool dontUnregisterOnDestroy = false;
    int listenerMask = 1;

    static void describe(engine::TypeBuilder<AKBasicGameObj>& type);

private:
    /// The position that was last sent. Sounds carry equally in all directions.
    struct posData {
        Vec3 pos;

        void sendDirect(const engine::Transform& transform);
        bool sendIfChange(const engine::Transform& transform);
    };

    void whenCreated() override;
    void eachFrame() override;
    void whenDestroyed() override;

    posData posData_;
};

}  // namespace quillon
