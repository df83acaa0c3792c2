#pragma once

#include <vector>

#include "characters/action.hpp"
#include "characters/controller.hpp"

namespace quillon {

/// Freezes any number of characters for a while, by being the active action of them all.
class NVWCFreezeMultipleCharacter : public RequestedAction {
public:
    int side = 0;
    int interruptPriority = 100;  ///< Characters busy at this priority or above are spared.
    float duration = 2.5f;

    NVWCFreezeMultipleCharacter() { priority_ = 50; }

    void initializeFreeze();
    bool tryAddCharacter(NVWalkingGameCharacter& victim);

    bool update() override { return enabled(); }

    static void describe(engine::TypeBuilder<NVWCFreezeMultipleCharacter>& type);

private:
    struct chrinfo {
        Ref<NVWalkingGameCharacter> chr;
        TBCharacterControllerBase::Walk walk;
    };

    void eachPhysicsStep() override;

    float unfreezeTime_ = -1.0f;
    std::vector<chrinfo> infos_;
};

}  // namespace quillon
