/*
 * Clip starts arrive through animStarted, are noted by fireEvent and handled in the next
 * eachFrame, which looks the clip up in the sorted infos. The entry found either plays one random
 * event at once or has its events timed step by step against the animation's clock. Before it
 * takes over, the old entry is ended by its stopBehaviour, except that a loop may be carried on or
 * given a short wait. current_ points into infos, so the vector must not be reordered or resized
 * while an entry is current.
 */
#include "animation/controllers/clip_events.hpp"

#include "animation/cutout/data/animation_data.hpp"

namespace quillon {

void TBEventsBase::Event::describe(engine::TypeBuilder<Event>& type) {
    type.field("id", &Event::id).field("delay", &Event::delay);
}

// A name leaves the index at 0 until sortInfos replaces it.
void TBEventsBase::ClipId::readFrom(const engine::Node& node, engine::Reader& reader) {
    *this = node.isNumber() ? ClipId{reader.read<int>(node)} : ClipId{0, node.text()};
}

void TBEventsBase::EventInfo::setId(int index, EventId value) {
    (index < 0 ? stopEvent : eventList.at(index).id) = value;
}

void TBEventsBase::EventInfo::describe(engine::TypeBuilder<EventInfo>& type) {
    type.field("id", &EventInfo::id)
        .field("needsUpdate", &EventInfo::needsUpdate)
        .field("eventList", &EventInfo::eventList)
        .field("stopEvent", &EventInfo::stopEvent)
        .field("stopBehaviour", &EventInfo::stopBehaviour);
}

void TBEventsBase::setEventAt(EventPath path, const Event& event) {
    infos.at(path.EventInfoIndex).setId(path.EventIndex, event.id);
}

// Only the latest start is kept: if clips 3 and 5 start before the next step, 3 is skipped.
void TBEventsBase::fireEvent(int clipIndex) {
    nextId_ = clipIndex;
    setEnabled(true);
}

void TBEventsBase::sortInfos() {
    const Ref<ITBAnimation> cutout = anim.as<ITBAnimation>();
    for (EventInfo& info : infos) {
        if (info.id.name.empty()) {
            continue;
        }
        const std::vector<CutoutClip>& clips = cutout->animData()->AnimInfo()->animations;
        const auto found = std::ranges::find(clips, info.id.name, &CutoutClip::name);
        if (found == clips.end()) {
            throw std::invalid_argument("there is no clip \"" + info.id.name + "\"");
        }
        info.id.index = static_cast<int>(found - clips.begin());
    }
    // handleClipStart searches by bisection, which needs this order. Among entries for the same
    // clip, the first authored stays first and is the one found.
    std::ranges::stable_sort(infos, {}, [](const EventInfo& info) { return info.id.index; });
}

void TBEventsBase::whenCreated() {
    setEnabled(false);
    if (!anim) {
        anim = componentInChildren<INVAnimation>(true);
    }
    // Names are resolved through anim, so it has to be found before this. Subscribing comes last,
    // so that no start meets unsorted infos.
    sortInfos();
    anim->animStarted.add(bind(&TBEventsBase::fireEvent));
}

void TBEventsBase::whenDestroyed() {
    if (anim) {
        anim->animStarted.removeAllOf(*this);
    }
    endCurrent();
}

void TBEventsBase::eachFrame() {
    if (nextId_ != NULL_Event_ID) {
        // The noted id is cleared before handling, so a start raised meanwhile by play or stop is
        // kept for a step of its own.
        handleClipStart(std::exchange(nextId_, NULL_Event_ID));
        if (!enabled() || nextId_ != NULL_Event_ID) {
            return;
        }
    }
    // A negative value counts up to 0: continueLoop sets -2, the same step makes it -1, and the
    // next reaches 0 and ends the loop, unless another start came first.
    if (lastLoopFrame_ >= 0) {
        playTimedEvents();
    } else if (++lastLoopFrame_ == 0) {
        setEnabled(false);
        endCurrent();
        current_ = nullptr;
    }
}

void TBEventsBase::handleClipStart(int clipIndex) {
    const auto found = std::ranges::lower_bound(
        infos, clipIndex, {}, [](const EventInfo& info) { return info.id.index; });
    const EventInfo* next =
        found != infos.end() && found->id.index == clipIndex ? &*found : nullptr;
    if (current_ && (current_->stopBehaviour == StopBehaviour::loopEvent ||
                     current_->stopBehaviour == StopBehaviour::loopStop)) {
        continueLoop(next);
    } else {
        endCurrent();
        startNormally(next);
    }
}

void TBEventsBase::startNormally(const EventInfo* next) {
    current_ = next;
    if (next && next->needsUpdate) {
        playUpdatableState();
        return;
    }
    // Disabled before play, so that a clip start raised from there can enable the component again.
    setEnabled(false);
    if (next) {
        play(anyOf(next->eventList).id);
    }
}

void TBEventsBase::continueLoop(const EventInfo* next) {
    if (!next) {
        lastLoopFrame_ = -MAX_LOOP_WAIT_FRAME;
    } else if (!next->needsUpdate && next->stopBehaviour == current_->stopBehaviour &&
               next->at(0).id == current_->at(0).id) {
        setEnabled(false);
        // The loop goes on untouched; only the entry that will decide how it ends changes.
        current_ = next;
    } else {
        endCurrent();
        startNormally(next);
    }
}

void TBEventsBase::endCurrent() {
    switch (current_ ? current_->stopBehaviour : StopBehaviour::DoNothing) {
        case StopBehaviour::Stop:
        case StopBehaviour::loopStop:
            stop();
            break;
        case StopBehaviour::playEvent:
        case StopBehaviour::loopEvent:
            play(current_->stopEvent);
            break;
        case StopBehaviour::DoNothing:
            break;
    }
}

void TBEventsBase::playUpdatableState() {
    const std::shared_ptr<INVAnimState> clip = anim->CurrentState();
    setEnabled(clip != nullptr);
    lastLoopFrame_ = 0;
    period_ = clip ? clip->Period() : 0.0f;
    nextEvent_ = 0;
    lastTime_ = -1.0f;
}

void TBEventsBase::playTimedEvents() {
    const std::shared_ptr<INVAnimState> clip = anim->CurrentState();
    if (!current_ || !clip) {
        return;
    }
    const std::vector<Event>& events = current_->eventList;
    const float time = anim->Time() / period_;
    std::vector<Event> passed;
    // Time running backwards means that the clip has wrapped. With events at 0.25 and 0.75 and
    // steps at 0.7 and then 0.3, the remaining 0.75 and the new 0.25 have both passed, and one of
    // the two is drawn below.
    if (time < lastTime_) {
        passed.assign(events.begin() + std::exchange(nextEvent_, 0), events.end());
    }
    // This stops at the first event not yet reached, so eventList has to be in ascending order of
    // delay.
    while (nextEvent_ < std::ssize(events) && events[nextEvent_].delay < time) {
        passed.push_back(events[nextEvent_++]);
    }

    const bool isFirstStep = std::exchange(lastTime_, time) < 0.0f;
    if (passed.empty()) {
        return;
    }
    // On the first step, an event that lies too far back belongs to before these events began.
    constexpr float lookBack = 1.05f;
    const float earliest = time * (1.0f - clip->Speed() * anim->FrameRate() * lookBack);
    if (const Event& event = anyOf(passed); !isFirstStep || earliest <= event.delay) {
        play(event.id);
    }
}

const TBEventsBase::Event& TBEventsBase::anyOf(const std::vector<Event>& events) {
    return events.at(engine::random::range(0, static_cast<int>(events.size())));
}

void TBEventsBase::describe(engine::TypeBuilder<TBEventsBase>& type) {
    type.field("infos", &TBEventsBase::infos).field("anim", &TBEventsBase::anim);
}

void TBActionOnEvent::whenStarted() {
    anim->animStarted.add(bind([this](int clipIndex) {
        if (clipIndex == eventID) {
            action();
        }
    }));
}

void TBActionOnEvent::describe(engine::TypeBuilder<TBActionOnEvent>& type) {
    type.field("action", &TBActionOnEvent::action)
        .field("anim", &TBActionOnEvent::anim)
        .field("eventID", &TBActionOnEvent::eventID);
}
ENGINE_REGISTER(TBActionOnEvent);

}  // namespace quillon
