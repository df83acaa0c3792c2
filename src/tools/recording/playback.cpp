/*
 * Replays a recording by letting a GPPlayer hand out its events and applying them to a real level.
 * init() plays the first event, which asks for the level, and the component stays disabled until
 * initMapCallbacks() receives the map. After that eachFrame() lets the player pass the events that
 * are due through handleEvent() to applyToLevel(). The level's camera component is off meanwhile,
 * and whenDestroyed() switches it on again.
 */
#include "tools/recording/playback.hpp"

#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "foundation/collections/component_pools.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/camera/camera_area_manager.hpp"
#include "logic/blocks/items.hpp"
#include "logic/graph/map_object.hpp"
#include "menus/gui/layer.hpp"

namespace quillon {

namespace commands = KXGamePlayCommands;
using engine::input::TouchPhase;
using payloads::TouchInfo;
using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;

namespace {

constexpr const char* markerPath = "Quillon/Effect/SwipeEffect/touchParticles";
constexpr int markerBucket = 0;
constexpr int markersKept = 10;

/// Which playback has switched the camera off, and so must switch it on again.
struct CameraLoan {
    // Kept in one shared slot that the latest playback overwrites. An older one that is destroyed
    // later finds another holder here, and leaves the camera off for its successor.
    Ref<KXGamePlayPlayback> holder;
    Ref<KXCamera> camera;
};

}  // namespace

ENGINE_REGISTER(KXGamePlayPlayback);

Ref<KXGamePlayPlayback> KXGamePlayPlayback::construct(const GamePlayInfo& info,
                                                      Callback<void(KXMap*)> onLoad) {
    const auto playback = engine::createObject("game player")->addComponent<KXGamePlayPlayback>();
    // Stored before init(), which starts loading the level and so may lead to the callback.
    playback->onLoad_ = std::move(onLoad);
    playback->init(info.gameData);
    return playback;
}

void KXGamePlayPlayback::init(std::shared_ptr<const Recording> recording) {
    layer_ = addComponent<Layer>();
    layer_->setZ(1.0f);
    touchCash_ = std::make_shared<Collections::IndexedComponentCash>(
        [] { return engine::instantiate(engine::load<KXParticleItem>(markerPath)); });
    player_.emplace(
        std::move(recording), bind(&KXGamePlayPlayback::handleEvent),
        [] { return engine::time::now(); }, bind(&KXGamePlayPlayback::finish));
    // Nothing more is played until the first event has brought the level.
    setEnabled(false);
    // Runs after the component has been disabled. The other way round, a map delivered during this
    // call would enable it, only for it to be disabled again.
    player_->doNextEvent();
    // Normally 1 from here on, so that going back in time replays from the second event and
    // doesn't load the level again. It stays 0 when there was no event to play, and then the
    // playback ends.
    player_->minIndex = player_->nextIndex();
    if (player_->minIndex == 0) {
        finish();
    }
}

void KXGamePlayPlayback::initMapCallbacks(KXMap* map) {
    if (!map) {
        finish();
        return;
    }
    map->CameraAreaManager()->setEnabled(false);
    map_ = map;
    setEnabled(true);
    // Noted before the camera is switched off, so that whenDestroyed() can tell whose loan it is.
    engine::shared<CameraLoan>() = {this, KXCamera::Shared()};
    KXCamera::Shared()->setEnabled(false);
    onLoad_(map);
}

void KXGamePlayPlayback::eachFrame() {
    player_->update();
    // Set after the events in every frame, because the player's clock is the game time: another
    // scale left by the level would make the recording run faster or slower.
    engine::time::setScale(1.0f);
}

void KXGamePlayPlayback::finish() {
    engine::destroy(object());
}

void KXGamePlayPlayback::whenDestroyed() {
    const CameraLoan& loan = engine::shared<CameraLoan>();
    if (loan.holder == this && loan.camera) {
        loan.camera->setEnabled(true);
    }
}

void KXGamePlayPlayback::handleEvent(const RecordedEvent& event) {
    if (event.key() == commands::LOAD_MAP) {
        KXLevelContext::Shared()->loadMap(bsonToLevelPath(event.extra()), OpeningReason::PlayBack,
                                          0, true, {}, bind(&KXGamePlayPlayback::initMapCallbacks));
    } else if (map_) {
        applyToLevel(event.key(), event.extra());
    } else {
        // Reached by an event that comes before the level is there, such as a recording that
        // doesn't begin with load_map.
        finish();
    }
}

void KXGamePlayPlayback::applyToLevel(const std::string& key, const BSONValue& payload) {
    if (key == commands::CHR_RB) {
        payloads::rbState::from(payload).setProperties(map_->character->rb());
    } else if (key == commands::MO_RB) {
        const auto block = payloads::rbStateWithIndex::from(payload);
        // The index must fit the loaded level's layers, as at() throws beyond their end.
        block.state.setProperties(*map_->layers.at(block.index)->rb);
    } else if (key == commands::TOUCH) {
        handleTouch(TouchInfo::from(payload));
    } else if (key == commands::CAMERA_POS) {
        const Vec3 point = GPRecorder::bsonToVector3(payload);
        KXCamera& camera = *KXCamera::Shared();
        camera.stayAtPoint(point, Vec3(0.0f));
        camera.setPosition(point);
        camera.setTarget(nullptr);
    } else if (key == commands::NEW_KX) {
        const auto grown = payloads::MushroomGrow::from(payload);
        KXLevelContext::Shared()->GrowthManager()->GrowMushroom(grown.ray.pos, grown.ray.dir,
                                                                map_->rb, grown.id);
    } else if (key == commands::FPS_RECORD) {
        lastFps_ = payload.toInt();
    } else if (key == commands::SCREEN_RES) {
        // Until this event the size is (1, 1), which keeps calculateTouchPos() from dividing by
        // zero. It is among the events that are replayed after going back.
        screenRes_ = GPRecorder::bsonToVector2(payload);
    }
}

void KXGamePlayPlayback::handleTouch(const TouchInfo& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            addTouch(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            handleMove(touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            deleteTouch(touch.id);
            break;
    }
}

/// A device with a touch screen reports each touch as the mouse too, which then gets no marker.
void KXGamePlayPlayback::addTouch(const TouchInfo& touch) {
    // An id may already have its marker, for instance when Began is replayed after going back in
    // time. Adding another would lose hold of the first one.
    if (touches_.contains(touch.id) || (isMosueId(touch.id) && hasTouch_)) {
        return;
    }
    // Never cleared again, so after the first real touch the mouse stays unmarked for the rest of
    // the playback.
    hasTouch_ = hasTouch_ || !isMosueId(touch.id);
    const auto marker = touchCash_->generateObject(markerBucket).as<KXParticleItem>();
    touches_[touch.id] = marker;
    marker->transform().setParent(&transform(), engine::Transform::Keep::Local);
    // Places the new marker at once, without waiting for a Moved event. It needs the entry in
    // touches_ to exist already.
    handleMove(touch);
}

void KXGamePlayPlayback::handleMove(const TouchInfo& touch) {
    // The mouse's Began may have come before that of the touch it mirrors, so its marker is taken
    // away at its next move. Moves of ids without a marker are ignored.
    if (isMosueId(touch.id) && hasTouch_) {
        deleteTouch(touch.id);
    } else if (touches_.contains(touch.id)) {
        touches_[touch.id]->transform().setLocalPosition(calculateTouchPos(touch.pos));
    }
}

void KXGamePlayPlayback::deleteTouch(int id) {
    // Taking the entry out of the map first means that an unknown id, or a second Ended, does
    // nothing.
    if (const auto entry = touches_.extract(id)) {
        touchCash_->deleteObject(markerBucket, markersKept, *entry.mapped());
    }
}

/// By the height, so that a screen of another shape keeps its proportions.
Vec3 KXGamePlayPlayback::calculateTouchPos(Vec2 recorded) const {
    // Recorded on 1920 x 1080, the point (1500, 810) is (540, 270) from the centre, or (0.5, 0.25)
    // of the height. On a layer of 1600 x 800 that becomes (400, 200) from the centre, at (1200,
    // 600).
    const Vec2 fromCentre = (recorded - screenRes_ / 2.0f) / screenRes_.y;
    return engine::toVec3(fromCentre * layer_->size.y + layer_->size / 2.0f);
}

BSONObject KXGamePlayPlayback::toBson(const LevelPath& path) {
    return {{"game", path.game},
            {"world", path.world},
            {"level", path.level},
            {"subLevel", path.subLevel}};
}

LevelPath KXGamePlayPlayback::bsonToLevelPath(const BSONValue& document) {
    return {document["game"].toInt(), document["world"].toInt(), document["level"].toInt(),
            document["subLevel"].toInt()};
}

}  // namespace quillon
