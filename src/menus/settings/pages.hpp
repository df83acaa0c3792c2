#pragma once

#include "menus/settings/settings.hpp"

namespace quillon {

/// Subtitles and the static joypad.
class KXSettings::optionsPageHandler : public pageHandler {
public:
    void prepare(const Rows& rows, KXSettings& settings) override;
    std::vector<pageInfo> GetPages() const override;
};

/// Credits that scroll by themselves unless the player moves them.
class KXSettings::creditsPageHandler : public pageHandler {
public:
    static constexpr float MOVE_START_DELAY = 0.3f;
    /// Unscaled seconds for which a page that has just been built stays at its start, so that its
    /// first lines can be read whole before they roll away under the top edge.
    static constexpr float START_HOLD = 2.0f;

    void prepare(const Rows& rows, KXSettings& settings) override;
    void update(KXSettings& settings) override;
    std::vector<pageInfo> GetPages() const override;

private:
    void scrolled(float value);

    bool moving_ = false;  ///< The change under way is our own.
    float lastMoveTime_ = 0.0f;
    Ref<KXScrollbarControl> scrollBar_;
    Ref<engine::ui::ScrollView> rect_;
    float lastValue_ = 0.0f;
};

/// A page kind that the screen does not install. Its first row would be the static joypad.
class KXSettings::controlsPageHandler : public pageHandler {
public:
    void prepare(const Rows& rows, KXSettings& settings) override;
    std::vector<pageInfo> GetPages() const override { return {}; }
};

/// A page kind that the screen does not install. It has no rows.
class KXSettings::audioPageHandler : public pageHandler {
public:
    void prepare(const Rows& /*rows*/, KXSettings& /*settings*/) override {}
    std::vector<pageInfo> GetPages() const override { return {}; }
};

}  // namespace quillon
