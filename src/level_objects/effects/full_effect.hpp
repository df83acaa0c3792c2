#pragma once

#include "level_objects/effects/effect_part.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

/// A short visual effect made of parts. It plays while it is enabled, and tells its owner once no
/// part shows any more.
class NVFullEffect : public engine::Component, public SBItemInterface {
public:
    enum class Flags { Color = 1, EffectByRotation = 2 };
    using GoingInvisible = Callback<void(NVFullEffect& effect, bool destroying)>;

    std::vector<Ref<NVFEComponent>> components;  ///< Those in its tree, unless authored.
    Ref<engine::Transform> tr;                   ///< Its own.
    int id = 0;                                  ///< Its kind in the pool that made it.
    GoingInvisible onGoingInvisible;
    Flags useColor{};
    Color color = Color::neutral();

    void Resume();
    void Stop();
    void Pause();
    /// Restarts it, unless `alreadyPlaying`.
    void playIfFalse(bool alreadyPlaying);
    void restart() { playIfFalse(false); }
    void updateColors();
    bool hasFlag(Flags flag) const;
    bool findIsVisible() const;
    bool isPlaying() const { return isPlaying_; }

    Ref<engine::Transform> Tr() const override { return transform(); }
    Color getColor() const override { return color; }
    /// The parts get it at the next start, or from `updateColors`.
    void setColor(Color value) override { color = value; }

    static void describe(engine::TypeBuilder<NVFullEffect>& type);

private:
    void whenCreated() override;
    void whenEnabled() override { Resume(); }
    void whenDisabled() override { Stop(); }
    void eachFrame() override;

    int startFrame_ = 0;
    bool isPlaying_ = false;
    bool hasLoop_ = false;
};

}  // namespace quillon
