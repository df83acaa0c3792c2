/*
 * Posts ambience events whose names derive from the level: one at the start, one for each region
 * layer the camera comes into, and one at the end if the settings ask for it. A node waits until
 * its map has an active camera area, then creates a tracker object that follows the camera and
 * feeds region detection. Collisions reported back choose the layer. The settings, the last start
 * event and the list of started nodes are shared between all nodes.
 */
#include "animation/sound/sound_regions.hpp"

#include <strings.h>

#include "animation/sound/sound_banks.hpp"
#include "animation/sound/sound_object.hpp"
#include "engine/audio/audio.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/camera/camera_area_manager.hpp"

namespace quillon {

namespace {

struct Ambience {
    NVAkMapSoundRegions::Settings settings;
    std::string lastStart;
    std::vector<Ref<NVAkMapSoundRegions>> active;
};

Ambience& ambience() {
    return engine::shared<Ambience>();
}

Vec2 trackerPos() {
    return KXCamera::Shared()->transform().position();
}

bool holdsAt(const std::string& text, std::size_t position, std::string_view part) {
    // The size test must come first. For a name of 3 letters, the caller's 3 - 9 wraps round to a
    // huge position, and the short circuit keeps it from being used. Case is ignored.
    return text.size() >= part.size() &&
           strncasecmp(text.c_str() + position, part.data(), part.size()) == 0;
}

}  // namespace

void NVAkMapSoundRegions::describe(engine::TypeBuilder<NVAkMapSoundRegions>& type) {
    type.base<KXModifierPos>()
        .field("layerList", &NVAkMapSoundRegions::layerList)
        .field("regions", &NVAkMapSoundRegions::regions)
        .field("trackerSize", &NVAkMapSoundRegions::trackerSize)
        .field("dontCallStart", &NVAkMapSoundRegions::dontCallStart);
}
ENGINE_REGISTER(NVAkMapSoundRegions);

NVAkMapSoundRegions::Settings& NVAkMapSoundRegions::settings() {
    return ambience().settings;
}

void NVAkMapSoundRegions::resetLastStartEvent() {
    // With no name remembered, the next start event is posted even if it equals the previous one.
    ambience().lastStart.clear();
}

const std::vector<Ref<NVAkMapSoundRegions>>& NVAkMapSoundRegions::activeRegionList() {
    return ambience().active;
}

std::string NVAkMapSoundRegions::initLevelPrefix(std::string name) {
    constexpr std::string_view copyMark = "(Clone)";
    constexpr std::string_view levelMark = "(L)";
    // Marks are stripped before characters are replaced, since replacement could alter the marks:
    // "(L)Mill(Clone)" is first cut to "(L)Mill", then to "Mill".
    if (holdsAt(name, name.size() - copyMark.size(), copyMark)) {
        name.resize(name.size() - copyMark.size());
    }
    if (holdsAt(name, 0, levelMark)) {
        name.erase(0, levelMark.size());
    }
    std::ranges::replace_if(
        name, [](char letter) { return DISABLED_CHARS.find(letter) != std::string_view::npos; },
        REPLACEMENT_CHAR);
    // The prefix is added last, so its own characters are never replaced.
    return settings().EventPrefix + name;
}

void NVAkMapSoundRegions::init(KXMap& map) {
    map_ = map;
    levelPrefix_ = initLevelPrefix(map.name());
}

void NVAkMapSoundRegions::eachFrame() {
    // The tracker doubles as the sign that the node has started, so start runs once and later
    // frames only follow the camera.
    if (tracker_) {
        tracker_->setLocalPosition2D(trackerPos());
        if (detection_) {
            detection_->updatePos(*bounds_, trackerPos(), trackerSize);
        }
    } else if (map_ && map_->CameraAreaManager()->ActiveArea()) {
        start();
    }
}

void NVAkMapSoundRegions::start() {
    initTracker();
    if (const Ref<KXAkBank> banks = KXAkBank::Shared()) {
        // Reloaded banks have lost their playing ambience, so the start event is asked for again
        // after each reload.
        banks->onReload.add(bind(&NVAkMapSoundRegions::startEvent));
    }
    ambience().active.emplace_back(this);
}

void NVAkMapSoundRegions::initTracker() {
    tracker_ = engine::createObject("sound tracker", transform().parent())->transform();
    // The order matters: the component sends the tracker's position when it is created, and it
    // must be there before the first event is posted on the tracker.
    tracker_->setLocalPosition2D(trackerPos());
    tracker_->addComponent<AKBasicGameObj>();
    startEvent();
    if (regions) {
        detection_ = regions->initDetection();
        bounds_ = &regions->newTracker(*detection_, trackerSize, trackerPos(), this);
    }
}

void NVAkMapSoundRegions::startEvent() {
    const std::string name = getFullEventName("_Start");
    // The exchange stores the new name and compares the old one, so starts A, A, B, A post A, B,
    // A. A node with dontCallStart stops at the first test and leaves the remembered name alone.
    if (dontCallStart || (settings().DontSendTheSameStartConsecutively &&
                          std::exchange(ambience().lastStart, name) == name)) {
        return;
    }
    sendEvent(name);
}

void NVAkMapSoundRegions::handleCollision(const Detection::Collision& collision) {
    if (touchingLayers_.update(collision)) {
        layerChanged();
    }
}

/// Leaving all regions posts nothing: the last ambience goes on.
void NVAkMapSoundRegions::layerChanged() {
    // A negative current layer means that no region is touched. Otherwise it is an index: with
    // layers "Cave" and "Lake", 1 gives the suffix "_Lake", and an index past the list throws.
    if (touchingLayers_.current() >= 0 && !layerList.empty()) {
        currentState_ = layerList.at(touchingLayers_.current());
        sendEvent(getFullEventName("_" + currentState_));
    }
}

void NVAkMapSoundRegions::sendEvent(const std::string& fullName) const {
    engine::audio::postEvent(fullName, tracker_->object());
}

void NVAkMapSoundRegions::whenDestroyed() {
    // A node that never started has no tracker to post on, and so no ambience to end.
    if (settings().SendEndEvents && tracker_) {
        sendEvent(getFullEventName("_End"));
    }
    // Does nothing for a node that never joined the list.
    std::erase(ambience().active, this);
}

}  // namespace quillon
