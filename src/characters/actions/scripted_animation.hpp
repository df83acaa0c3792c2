#pragma once

#include <string>
#include <vector>

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Takes a character through a list of timed steps, when any of its ports fires.
class NVWalkingCharacterAnim : public KXBaseCharacter2Action, public NVISlotful {
public:
    enum ActionFlags : int {
        PlayAnim = 1,
        PlayGroupAnim = 2,
        Walk = 4,
        DisablePhysics = 8,
        DisableKinematic = 16,
        DeactivateObject = 32,
    };

    struct Action {
        float time = 0.5f;
        ActionFlags type = {};
        int animIndex = 0;       ///< A clip for PlayAnim, a group for PlayGroupAnim.
        float walkSpeed = 0.0f;  ///< Also the speed of the clip.
        Ref<engine::SceneObject> obj;

        float animSpeed() const { return walkSpeed; }
        bool containsFlag(int flag) const { return (type & flag) != 0; }
        int getAnimGroupIndex(int otherwise) const;
        Action clone() const { return *this; }
        std::string visibleName(NVAnimationController& animation) const;

        static void describe(engine::TypeBuilder<Action>& type);
    };

    std::vector<Action> actions;

    float calculateTotalTime() const;

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWalkingCharacterAnim>& type);

private:
    void turnAtWalls();
    void actionChanged();

    float time_ = 0.0f;  ///< Left of this step.
    std::size_t next_ = 10000;
    bool returnsOnWall_ = false;
};

}  // namespace quillon
