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
    /// Called before every frame, for motions that take more than one.
    virtual void advance() {}
    /// Says what the next `Confirm` is for. Answers false if these hands cannot point, and must
    /// move the selection there.
    virtual bool pointAt(engine::Vec2 /*pixel*/) { return false; }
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

/// Two thumbs on the on-screen joypad: the left one steers, and the right one taps and flicks.
class TouchHands : public Hands {
public:
    void lean(engine::Vec2i direction) override { leaning_ = direction; }
    void hold(Move move, bool held) override;
    void advance() override;
    bool pointAt(engine::Vec2 pixel) override;

private:
    engine::Vec2 spotFor(Move move);

    engine::Vec2i leaning_;
    bool steering_ = false;
    std::optional<engine::Vec2> target_;
    std::vector<engine::Vec2> flick_;  ///< Where the right thumb will be in the next frames.
};

}  // namespace quillon::playthroughs
