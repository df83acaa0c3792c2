/*
 * Runs three small HUD pieces: the bars of a scripted scene, the label shown after a save, and the
 * pause event for chosen platforms. The bars and the label give their waiting to the HUD's action
 * manager and return at once, and a timed callback hides them later.
 */
#include "hud/in_level/hud_parts.hpp"

#include "engine/animation/animator.hpp"
#include "engine/ui/ui.hpp"
#include "hud/in_level/game_hud.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {
namespace {

// The wait between starting the closing clip and hiding the bars, whatever the clip's own length.
constexpr float barsClosingTime = 1.0f;

// The remainder keeps the shift within 0 to 63, so platforms 6 and 70 share bit 6, and -1, made
// unsigned first, lands on bit 63.
std::uint64_t bitOf(int platform) {
    return std::uint64_t{1} << (static_cast<unsigned>(platform) % 64);
}

}  // namespace

void HudCinematic::describe(engine::TypeBuilder<HudCinematic>& type) {
    type.field("anim", &HudCinematic::anim)
        .field("openAnimName", &HudCinematic::openAnimName)
        .field("closeAnimName", &HudCinematic::closeAnimName);
}

void HudCinematic::prepare() {
    setGoActive(false);
    state_ = State::closed;
}

void HudCinematic::open() {
    if (std::exchange(state_, State::open) != State::open) {
        setGoActive(true);
        anim->play(openAnimName);
    }
}

void HudCinematic::close(KXGameHud2& hud) {
    state_ = State::closing;
    anim->play(closeAnimName);
    hud.ActionManager().doTimedAction(barsClosingTime, {}, hud.bind([this] {
        // If open() ran during the wait, the state is open again and the bars have to stay
        // visible.
        if (state_ == State::closing) {
            prepare();
        }
    }));
}

bool HudCinematic::goActive() const {
    return anim->object().activeSelf();
}

void HudCinematic::setGoActive(bool active) const {
    anim->object().setActive(active);
}

void HudSaveLabel::describe(engine::TypeBuilder<HudSaveLabel>& type) {
    type.field("fadeTime", &HudSaveLabel::fadeTime)
        .field("stayTime", &HudSaveLabel::stayTime)
        .field("group", &HudSaveLabel::group);
}

void HudSaveLabel::prepare() const {
    group->object().setActive(false);
}

void HudSaveLabel::showLabel(KXGameHud2& hud) const {
    if (group->object().activeSelf()) {
        return;
    }
    group->object().setActive(true);
    group->alpha = 0.0f;
    const float duration = 2.0f * fadeTime + stayTime;
    const auto fade = [this, duration](float progress) {
        // Time to the nearer end, so one formula serves both fades. With the defaults 0.3 and 3.0
        // the duration is 3.6, and progress 0.05 gives 0.18, hence alpha 0.6. A fadeTime of zero
        // takes the first branch and never divides.
        const float secondsFromAnEnd = std::min(progress, 1.0f - progress) * duration;
        group->alpha = secondsFromAnEnd >= fadeTime ? 1.0f : secondsFromAnEnd / fadeTime;
    };
    hud.ActionManager().doTimedAction(duration, hud.bind(fade), hud.bind([this] { prepare(); }));
}

void HudAnchors::HudAnchorInfo::describe(engine::TypeBuilder<HudAnchorInfo>& type) {
    type.field("tr", &HudAnchorInfo::tr);
}

void HudAnchors::describe(engine::TypeBuilder<HudAnchors>& type) {
    type.field("anchorInfos", &HudAnchors::anchorInfos);
}

void HudPauseNotifier::describe(engine::TypeBuilder<HudPauseNotifier>& type) {
    type.field("allItems", &HudPauseNotifier::allItems)
        .field("invisiblePlatformsBitmap", &HudPauseNotifier::invisiblePlatformsBitmap);
}

void HudPauseNotifier::notifyPaused(bool paused) const {
    if (isInvisibleForPlatform(static_cast<int>(runningPlatform))) {
        allItems(paused);
    }
}

bool HudPauseNotifier::isInvisibleForPlatform(int platform) const {
    return (invisiblePlatformsBitmap & bitOf(platform)) != 0;
}

void HudPauseNotifier::setInvisibleForPlayform(int platform, bool invisible) {
    // Clearing the bit first lets the same call switch it on or off, whatever it held before.
    invisiblePlatformsBitmap &= ~bitOf(platform);
    invisiblePlatformsBitmap |= invisible ? bitOf(platform) : 0;
}

}  // namespace quillon
