#pragma once

#include <map>

#include "platform/storage/level_path.hpp"
#include "tools/recording/connection.hpp"
#include "tools/recording/payloads.hpp"
#include "tools/recording/player.hpp"

namespace quillon {

class KXCamera;
class KXMap;
class KXParticleItem;
class Layer;

namespace Collections {
class IndexedComponentCash;
}

/// Opens a recording's level and shows the run again. Nothing is simulated: the hero and the camera
/// are put where they were, mushrooms are grown, and touches are marked on the screen.
class KXGamePlayPlayback : public engine::Component {
public:
    /// `onLoad` is called once the level is there. It destroys itself at the recording's end.
    static Ref<KXGamePlayPlayback> construct(const GamePlayInfo& info,
                                             Callback<void(KXMap*)> onLoad);

    /// Seconds played.
    float time() const { return player_->time(); }
    void setTime(float time) { player_->setTime(time); }
    float totalTime() const { return player_->totalTime(); }
    int lastFps() const { return lastFps_; }

    /// Null, for a level that could not be loaded, ends the playback.
    void initMapCallbacks(KXMap* map);
    void finish();

    static Pelmar::Bson::BSONObject toBson(const LevelPath& path);
    static LevelPath bsonToLevelPath(const Pelmar::Bson::BSONValue& document);
    static bool isMosueId(int id) { return id == payloads::TouchInfo::mouseId; }

private:
    void eachFrame() override;
    void whenDestroyed() override;

    void init(std::shared_ptr<const Recording> recording);
    void handleEvent(const RecordedEvent& event);
    void applyToLevel(const std::string& key, const Pelmar::Bson::BSONValue& payload);

    void handleTouch(const payloads::TouchInfo& touch);
    void addTouch(const payloads::TouchInfo& touch);
    void handleMove(const payloads::TouchInfo& touch);
    void deleteTouch(int id);
    Vec3 calculateTouchPos(Vec2 recorded) const;

    Ref<KXMap> map_;
    std::optional<GPPlayer> player_;
    Vec2 screenRes_{1.0f};
    std::map<int, Ref<KXParticleItem>> touches_;
    std::shared_ptr<Collections::IndexedComponentCash> touchCash_;
    Ref<Layer> layer_;
    int lastFps_ = 0;
    bool hasTouch_ = false;
    Callback<void(KXMap*)> onLoad_;
};

}  // namespace quillon
