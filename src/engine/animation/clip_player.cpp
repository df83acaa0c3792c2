/*
 * Plays named clips on an object and spares the work of sampling looping ones that no camera is
 * near. A clip begins in start(), which binds it on first use; animate() then moves its time on,
 * samples it, and ends it or goes over to the next in the queue. For a clip that may nap, see()
 * gathers the box it draws in over one loop, and ClipNaps tests that box against the camera views.
 * During a nap the time still runs while the pose stands still, until wake() samples it at
 * napTime_.
 */
#include "engine/animation/clip_player.hpp"

#include <algorithm>

#include "engine/animation/clip_binding.hpp"
#include "engine/render/culling.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

/// Room round where a clip has drawn, for what lies between the poses of the frames it was seen
/// in, as a share of the size of that place and in units.
constexpr float sightMarginShare = 0.25f;
constexpr float sightMargin = 0.5f;

// Stands in for the parent of an object that has none. placement() answers a reference, so this
// has to outlive the call.
const Mat4 unplaced{1.0f};

void gatherRenderers(const SceneObject& object, std::vector<Ref<Renderer>>& found) {
    for (Component* component : object.allComponents()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component)) {
            found.emplace_back(renderer);
        }
    }
    for (const Transform* child : object.transform().children()) {
        gatherRenderers(child->object(), found);
    }
}

}  // namespace

/// The clip players whose clips may nap: each culling, once the cameras are where they will be
/// drawn from, wakes those that a camera comes near and lets the others nap.
class ClipNaps {
public:
    ClipNaps() {
        shared<Culling>().watchViews([](const std::vector<Culling::View>& views) {
            if (ClipNaps* naps = sharedIfMade<ClipNaps>()) {
                naps->look(views);
            }
        });
    }

    // The flag keeps a player from being listed twice. look() clears it as it drops a player, or a
    // later add() would be ignored.
    void add(ClipPlayer& player) {
        if (!std::exchange(player.listed_, true)) {
            players_.emplace_back(player);
        }
    }

private:
    void look(const std::vector<Culling::View>& views) {
        // Waking one can move another below it, which is then looked at again.
        for (bool woke = true; woke;) {
            // A pass counts as a waking only when a player was napping, and one just woken is not
            // put to nap again in the same look, so the loop ends.
            woke = false;
            for (ClipPlayer* player : players_) {
                if (player && player->isRunning() && player->watching_) {
                    // lookOut() stands first so that it runs for each player. The other way round,
                    // || would skip it once one had woken.
                    woke = lookOut(*player, views) || woke;
                }
            }
        }
        std::erase_if(players_, [](const Ref<ClipPlayer>& player) {
            if (!player) {
                return true;
            }
            player->listed_ = player->isRunning() && player->watching_;
            return !player->listed_;
        });
    }

    static bool lookOut(ClipPlayer& player, const std::vector<Culling::View>& views) {
        ClipPlayer::Sight& sight = player.sight_;
        // The box holds only for the placement it was gathered at, so a moved object must show
        // itself for a whole loop again before it can nap.
        if (player.placement() != sight.placement) {
            sight.restart(player.placement());
            return player.wake();
        }
        // Stays awake until a whole loop has been seen, and during a fade, when the pose depends
        // on more than the clip's time.
        if (!isFinite(sight.reach.center) || player.current_->binding_->isFading() ||
            !player.queue_.empty()) {
            return player.wake();
        }
        // With no camera at all, the poses are all there is to see.
        if (views.empty() || std::ranges::any_of(views, [&](const Culling::View& view) {
                return view.frustum.touches(sight.reach);
            })) {
            return player.wake();
        }
        // What it shows now, should it wake before it is next animated.
        player.napTime_ = player.current_->time;
        player.napping_ = true;
        return false;
    }

    std::vector<Ref<ClipPlayer>> players_;
};

ClipState::ClipState(std::string name, Ref<Clip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

// Defined here, where ClipBinding is a complete type, as the unique_ptr to it needs that to delete
// it.
ClipState::~ClipState() = default;

// States are made when first asked for and then kept, so a speed set on one still holds the next
// time it plays. With clips "idle" and "run" and no defaultClip, an empty name gives "idle".
Ref<ClipState> ClipPlayer::state(std::string_view name) {
    if (name.empty() && !clips.entries.empty()) {
        name = defaultClip.empty() ? clips.entries.front().name : defaultClip;
    }
    for (const std::unique_ptr<ClipState>& known : states_) {
        if (known->name() == name) {
            return known.get();
        }
    }
    const auto entry = std::ranges::find(clips.entries, name, &NamedClips::Entry::name);
    if (entry == clips.entries.end()) {
        return nullptr;
    }
    // Each state has its own allocation, so current_ stays valid when the vector grows.
    return states_.emplace_back(std::make_unique<ClipState>(entry->name, entry->clip)).get();
}

Ref<ClipState> ClipPlayer::play(std::string_view name) {
    return crossFade(name, 0.0f);
}

Ref<ClipState> ClipPlayer::crossFade(std::string_view name, float seconds) {
    const Ref<ClipState> found = state(name);
    if (found) {
        queue_.clear();
        start(*found, seconds);
    }
    return found;
}

void ClipPlayer::crossFadeQueued(std::string_view name, float seconds) {
    if (!current_) {
        // The name is checked before it is queued, because animate() dereferences the state it
        // finds without a test.
        crossFade(name, seconds);
    } else if (state(name)) {
        queue_.push_back({std::string(name), seconds});
    }
}

void ClipPlayer::stop() {
    // Has to come before current_ is cleared: wake() needs it to show the pose that the nap held
    // back.
    wake();
    watching_ = false;
    current_ = nullptr;
    queue_.clear();
}

void ClipPlayer::sample() {
    napping_ = false;
    if (current_) {
        current_->binding_->sample(current_->time);
    }
}

bool ClipPlayer::loops() {
    const Ref<ClipState> found = state();
    return found && found->loops();
}

void ClipPlayer::start(ClipState& state, float fade) {
    // Comes first, while current_ is still the old clip, so that the fade begins from the pose
    // that clip has reached and not from the one before its nap.
    wake();
    if (!state.binding_) {
        state.binding_ = std::make_unique<ClipBinding>(state.clip_, object());
    }
    current_ = &state;
    justStarted_ = true;
    state.time = 0.0f;
    state.binding_->begin(fade);
    sample();
    watch();
}

void ClipPlayer::watch() {
    const ClipState& playing = *current_;
    // A clip of no length is left out because see() would return at once and never give it a
    // reach.
    watching_ = playing.loops() && playing.length() > 0.0f && playing.binding_->onlyMovesDrawings();
    if (!watching_) {
        return;
    }
    if (!sight_.gathered) {
        gatherRenderers(object(), sight_.renderers);
    }
    sight_.gathered = true;
    sight_.restart(placement());
    shared<ClipNaps>().add(*this);
}

const Mat4& ClipPlayer::placement() const {
    // A clip that moves its own object is seen from where the object's parent is.
    if (current_->binding_->movesRoot()) {
        const Transform* parent = transform().parent();
        return parent ? parent->localToWorld() : unplaced;
    }
    return transform().localToWorld();
}

void ClipPlayer::Sight::restart(const Mat4& from) {
    placement = from;
    min = Vec3(infinity);
    max = Vec3(-infinity);
    secondsSeen = 0.0f;
    reach = {Vec3(infinity), Vec3(infinity)};
}

// Widens the box by the pose just sampled. In a clip of 2 seconds, steps of 0.5 complete it at the
// fourth call. A box 4 units wide then gets a margin of 4 * 0.25 + 0.5 = 1.5 on either side, 7 in
// all. Time played backwards counts as well.
void ClipPlayer::see(float clipSeconds) {
    Sight& sight = sight_;
    if (sight.secondsSeen >= current_->length()) {
        return;
    }
    for (const Ref<Renderer>& renderer : sight.renderers) {
        if (renderer) {
            const Bounds bounds = renderer->bounds();
            const Vec3 half = glm::abs(bounds.size) / 2.0f;
            sight.min = glm::min(sight.min, bounds.center - half);
            sight.max = glm::max(sight.max, bounds.center + half);
        }
    }
    sight.secondsSeen += std::abs(clipSeconds);
    if (sight.secondsSeen >= current_->length()) {
        const Vec3 margin = (sight.max - sight.min) * sightMarginShare + sightMargin;
        const Bounds reach = Bounds::fromCorners(sight.min - margin, sight.max + margin);
        // With no renderers the corners stay infinite, so the reach is left unset and the clip
        // never naps.
        if (isFinite(reach.center) && isFinite(reach.size)) {
            sight.reach = reach;
        }
    }
}

bool ClipPlayer::wake() {
    if (!std::exchange(napping_, false)) {
        return false;
    }
    if (current_) {
        current_->binding_->sample(napTime_);
    }
    return true;
}

void ClipPlayer::animate() {
    if (!current_) {
        return;
    }
    ClipState& playing = *current_;
    const float length = playing.length();
    // Waits for the first frame so that the caller can set a negative speed after play(). A time
    // that was also set by hand is kept.
    if (std::exchange(justStarted_, false) && playing.speed < 0.0f && playing.time == 0.0f) {
        playing.time = length;
    }
    const float delta = unscaledTime ? time::unscaledDelta() : time::delta();
    playing.time += delta * playing.speed;
    // At speed 0 the fade runs on unscaled time, so it also ends while game time stands still.
    playing.binding_->advanceFade(playing.speed == 0.0f ? time::unscaledDelta() : delta);
    if (napping_) {
        napTime_ = playing.time;
    } else {
        playing.binding_->sample(playing.time);
        if (watching_) {
            see(delta * playing.speed);
        }
    }

    const bool canEnd = !playing.loops() && playing.speed != 0.0f;
    // In seconds of play, not of the clip: at 1.5 of 2 seconds and speed 0.5 there is 1 left, and
    // at 0.4 with speed -1 there is 0.4. Speed 0 gives no usable number, but canEnd is false then.
    const float secondsLeft =
        ((playing.speed > 0.0f ? length : 0.0f) - playing.time) / playing.speed;
    // Kept for the events, since the time may be clamped below, or set to 0 when the same clip is
    // started again.
    const float reached = playing.time;
    if (canEnd && !queue_.empty() && secondsLeft <= queue_.front().fade) {
        const Queued next = queue_.front();
        queue_.erase(queue_.begin());
        start(*state(next.name), next.fade);
    } else if (canEnd && secondsLeft <= 0.0f && !playing.binding_->isFading()) {
        playing.time = clamp(playing.time, 0.0f, length);
        current_ = nullptr;
    }
    // Last, so that an event at the end can start another clip.
    playing.binding_->fireEventsUpTo(reached, playing.loops());
}

void ClipPlayer::whenEnabled() {
    AnimatedComponent::whenEnabled();
    // A clip kept from before the player was switched off goes on rather than starting anew.
    if (playAutomatically && !current_) {
        play();
    } else if (current_ && watching_) {
        // The naps let go of it while it was switched off.
        shared<ClipNaps>().add(*this);
    }
}

void ClipPlayer::whenDisabled() {
    // A player that does not run is dropped by ClipNaps, so nothing else would show the pose held
    // back. Switched off on an active object, the player keeps its clip for whenEnabled().
    wake();
    if (!object().isActive()) {
        stop();
    }
}

void ClipPlayer::checkClips() const {
    for (const NamedClips::Entry& entry : clips.entries) {
        // Built only for what its constructor logs, then thrown away.
        ClipBinding(entry.clip, object());
    }
    if (!defaultClip.empty() &&
        std::ranges::count(clips.entries, defaultClip, &NamedClips::Entry::name) == 0) {
        log::error("{}: there is no clip \"{}\"", logName(), defaultClip);
    }
}

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& type) {
    type.field("clips", &ClipPlayer::clips)
        .field("defaultClip", &ClipPlayer::defaultClip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .field("unscaledTime", &ClipPlayer::unscaledTime)
        .method("play", &ClipPlayer::play)
        .method("stop", &ClipPlayer::stop);
}
ENGINE_REGISTER(ClipPlayer);

}  // namespace engine
