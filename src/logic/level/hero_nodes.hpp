#pragma once

#include "logic/graph/modifiers.hpp"
#include "logic/level/walk_filter.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// Makes the hero run by himself while it is enabled. Once it has, the player cannot walk him for
/// as long as the node exists.
class KXModeAutoRunner : public KXModifierPos, public WalkFilter {
public:
    enum class In { RunRight, RunLeft, Stop, Enable, Disable };
    enum class RunCommand { Right, Left, Stop };

    RunCommand startCommand = RunCommand::Right;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    bool shouldWalk(WalkArgs& command) override;

    static void describe(engine::TypeBuilder<KXModeAutoRunner>& type);

private:
    void eachFrame() override;

    Ref<KXMap> map_;
};

/// Holds back a trigger's report of a character until that stands on the ground, or is in the air.
class NVMapGameCharacterFilter : public KXModifierPos {
public:
    enum class In { Entered, Left };
    enum class Out { Entered, Left };
    enum Filters : int { OnGround = 1, OnAir = 2 };

    Filters filters{};

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapGameCharacterFilter>& type);

private:
    void whenCreated() override { setEnabled(false); }
    void eachFrame() override;
    void release(const engine::Body* body);

    Ref<NVWalkingGameCharacter> chr_;
};

}  // namespace quillon
