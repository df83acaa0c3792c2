#pragma once

#include <map>
#include <memory>
#include <vector>

#include "characters/mushrooms/mushroom.hpp"
#include "foundation/layers.hpp"
#include "input/schemes/control_filter.hpp"
#include "input/schemes/mushroom_search.hpp"
#include "input/touch/button.hpp"

namespace quillon {

/// What both control schemes share: the way to the hero, what the level allows, and the mushrooms.
class KXBaseControl : public Button4, public KXMushroom2::Listener {
public:
    using WalkArgs = quillon::WalkArgs;
    using walkType = quillon::walkType;
    using InputResult = quillon::InputResult;
    using ControlFilter = quillon::ControlFilter;
    using tstate = quillon::tstate;
    using growMushrommParams = quillon::growMushrommParams;

    /// The bits of `enabledControls`.
    enum ControlType : int { MushroomJump = 1, Attack = 2, DownAttack = 4, DownJump = 8 };
    static constexpr int ALL_CONTROLS = 0x7fffffff;
    /// A stroke is a down gesture when it falls more steeply than this.
    static constexpr float MIN_DOWNGESTURE_TANGENT = 0.8f;
    static constexpr int growableLayerMask = layers::growableMask;

    Callback<void(KXMushroom2&)> mushroomPlanted;
    Callback<InputResult(const WalkArgs&)> walkToTarget;
    Ref<ControlFilter> controlFilter;
    Color nextMushroomColor = Color::neutral();

    /// Grows one on the body at `pos`, or else on `defaultRb`.
    Ref<KXMushroom2> GrowMushroom(Vec2 pos, Vec2 dir, engine::Body* defaultRb = nullptr,
                                  int id = -1);
    /// None without a body.
    Ref<KXMushroom2> growMushroom(Vec2 start, Vec2 end, engine::Body* rb, Vec2 groundNormal,
                                  int id = -1);
    static Ref<KXMushroom2> defaultMushroomRes();
    /// Fills the pool of that template to at least `count`.
    virtual void setUnactiveMushroomCount(int count, const Ref<KXMushroom2>& res);
    void handleDestruction(KXMushroom2& mushroom) override;

    virtual int enabledControls() const { return enabledControls_; }
    virtual void setEnabledControls(int controls) { enabledControls_ = controls; }
    bool isControlEnabled(int control) const { return (enabledControls() & control) != 0; }
    void setControlEnabled(int control, bool enable);
    bool hasControlFilter() const { return controlFilter != nullptr; }

    /// The level lets the player steer.
    virtual bool ingameEnabled() const { return ingameEnabled_; }
    virtual void setIngameEnabled(bool value) { ingameEnabled_ = value; }
    /// No menu has taken over.
    virtual bool manlyEnabled() const { return enabled(); }
    virtual void setManlyEnabled(bool value) { setEnabled(value); }
    virtual bool isUiVisible() const { return isUiVisible_; }
    virtual void setIsUiVisible(bool value) { isUiVisible_ = value; }
    bool canSendInput() const { return ingameEnabled() && manlyEnabled(); }
    virtual void onPause(bool /*paused*/) {}

    static bool pointsSteeplyDown(Vec2 stroke);

protected:
    void whenCreated() override;

    Ref<KXMushroom2> plant(const growMushrommParams& place);

private:
    std::vector<Ref<KXMushroom2>>& poolOf(const Ref<KXMushroom2>& res);
    Ref<KXMushroom2> newMushroom(const Ref<KXMushroom2>& res);
    void storeMushroom(KXMushroom2& mushroom);

    /// By the template's instance id.
    std::map<int, std::vector<Ref<KXMushroom2>>> unactiveMushroomLists_;
    bool ingameEnabled_ = true;
    bool isUiVisible_ = true;
    int enabledControls_ = ALL_CONTROLS;
};

}  // namespace quillon
