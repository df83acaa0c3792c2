#pragma once

#include "engine/core.hpp"

namespace quillon::playthroughs {

enum class Move { Jump, Attack, Down, LeverLeft, LeverRight, Confirm, Cancel };

/// One way of holding the game. Everything goes in as injected input.
class Hands {
public:
    virtual ~Hands() = default;

    /// Each axis is -1, 0 or 1, and stays so until the next call.
    virtual void lean(engine::Vec2i direction) = 0;
    virtual void hold(Move move, bool held) = 0;
};

class KeyboardHands : public Hands {
public:
    void lean(engine::Vec2i direction) override;
    void hold(Move move, bool held) override;

private:
    engine::Vec2i leaning_;
};

class GamepadHands : public Hands {
public:
    GamepadHands();

    void lean(engine::Vec2i direction) override;
    void hold(Move move, bool held) override;
};

}  // namespace quillon::playthroughs
