#pragma once

#include "animation/cutout/animation_interfaces.hpp"
#include "engine/audio/sound_id.hpp"

namespace quillon {

/// Turns an animation's clip changes and clip time into `play` and `stop`. It is enabled only
/// while it has something to do. `anim` defaults to the first animation at or below it.
///
///     infos: [{id: walk, needsUpdate: true, eventList: [{id: 0, delay: 0.25}]}]
class TBEventsBase : public engine::Component {
public:
    /// What becomes of a clip's events when the next clip starts.
    enum class StopBehaviour : std::uint8_t {
        DoNothing,
        Stop,
        playEvent,
        loopEvent,  ///< As playEvent, unless the next clip carries the same loop on.
        loopStop,   ///< As Stop, with the same exception.
    };

    /// A number, or the name of a sound event.
    using EventId = engine::audio::Id;

    struct Event {
        EventId id;
        float delay = 0.0f;  ///< As a fraction of the clip.

        static void describe(engine::TypeBuilder<Event>& type);
    };

    /// A clip by its index, or by its name.
    struct ClipId {
        int index = 0;
        std::string name;

        void readFrom(const engine::Node& node, engine::Reader& reader);
    };

    /// The events of one clip.
    struct EventInfo {
        ClipId id;
        bool needsUpdate = false;  ///< Timed within the clip; otherwise one plays as it starts.
        std::vector<Event> eventList{Event()};
        EventId stopEvent;
        StopBehaviour stopBehaviour = StopBehaviour::DoNothing;

        /// A negative index stands for the stop event.
        Event at(int index) const { return index < 0 ? Event{stopEvent} : eventList.at(index); }
        void setId(int index, EventId value);

        static void describe(engine::TypeBuilder<EventInfo>& type);
    };

    struct EventPath {
        int EventInfoIndex = 0;
        int EventIndex = 0;
    };

    std::vector<EventInfo> infos;
    Ref<INVAnimation> anim;

    Event eventAt(EventPath path) const {
        return infos.at(path.EventInfoIndex).at(path.EventIndex);
    }
    void setEventAt(EventPath path, const Event& event);

    /// Notes a clip start, for its next step to handle.
    void fireEvent(int clipIndex);
    /// Also looks up the clips that are given by name.
    void sortInfos();

    static void describe(engine::TypeBuilder<TBEventsBase>& type);

protected:
    virtual void play(EventId id) = 0;
    virtual void stop() = 0;

    void whenCreated() override;
    void whenDestroyed() override;

private:
    static constexpr int NULL_Event_ID = -5;
    static constexpr int MAX_LOOP_WAIT_FRAME = 2;

    void eachFrame() override;
    void handleClipStart(int clipIndex);
    void startNormally(const EventInfo* next);
    void continueLoop(const EventInfo* next);
    void endCurrent();
    void playUpdatableState();
    void playTimedEvents();
    static const Event& anyOf(const std::vector<Event>& events);

    const EventInfo* current_ = nullptr;
    float period_ = 0.0f;
    float lastTime_ = -1.0f;  ///< Negative right after a start.
    int nextEvent_ = 0;
    int lastLoopFrame_ = 0;  ///< Negative while waiting for another clip to carry a loop on.
    int nextId_ = NULL_Event_ID;
};

/// Raises an action whenever one clip starts.
class TBActionOnEvent : public engine::Component {
public:
    AuthoredEvent<> action;
    Ref<ITBAnimation> anim;
    int eventID = 0;

    static void describe(engine::TypeBuilder<TBActionOnEvent>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
