#pragma once

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class TBAnimation;

/// An animal of the scenery, which does something now and then. Colour sets do not tint it.
class BackgroundAnimal : public engine::Component, public SBItemInterface {
public:
    Ref<engine::Transform> tr;  ///< Its own when none.
    Ref<TBAnimation> anim;
    std::vector<int> loopAnims;        ///< Idle clips; there need not be any.
    std::vector<int> occasionalAnims;  ///< At least one.
    float waitingTime = 0.0f;          ///< Seconds of game time between two actions.

    Ref<engine::Transform> Tr() const override;
    Color getColor() const override { return Color::white(); }
    void setColor(Color /*color*/) override {}

    static void describe(engine::TypeBuilder<BackgroundAnimal>& type);

protected:
    /// Plays an occasional clip, and then an idle one.
    void playOccasional(float speed, bool crossFade) const;

private:
    void eachFrame() override;
    virtual void act() = 0;

    float time_ = 0.0f;
};

/// A grazing animal.
class KXBackgroundCow : public BackgroundAnimal {
private:
    void act() override;
};

/// A bird that idles and turns about, and flies off for good when a body comes near.
class KXBackgroundCrow : public BackgroundAnimal {
public:
    std::vector<int> turnAnims;  ///< At least one; they must end by themselves.
    std::vector<int> flyAnim;    ///< The take-off, which must end by itself, and the flight.

    static void describe(engine::TypeBuilder<KXBackgroundCrow>& type);

private:
    void whenStarted() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void act() override;

    void turn();
    void takeOff();
    void flyAway();
    /// Calls `next` in the physics step that finds no clip playing any more.
    void afterClips(Callback<> next);

    Ref<engine::CircleCollider> col_;
    bool tookOff_ = false;
};

}  // namespace quillon
