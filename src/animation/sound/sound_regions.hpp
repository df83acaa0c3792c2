#pragma once

#include "logic/graph/modifiers.hpp"
#include "physics/regions/rectangle_regions.hpp"

namespace quillon {

/// A level's ambience. It posts a start event, and then an event for each region that the camera
/// enters, all named after the level.
class NVAkMapSoundRegions
    : public KXModifierPos,
      public Norvak::CollisionDetection::CollisionDetection2D::CollisionHandler {
public:
    using Detection = Norvak::CollisionDetection::CollisionDetection2D;

    static constexpr std::string_view DISABLED_CHARS = " -+;()";
    static constexpr char REPLACEMENT_CHAR = '_';

    /// What the game decides once, for all levels.
    struct Settings {
        std::string EventPrefix;
        bool SendEndEvents = true;
        /// So that the ambience carries on when a level is loaded again.
        bool DontSendTheSameStartConsecutively = false;
    };

    std::vector<std::string> layerList;  ///< The event name of each region layer.
    Ref<Norvak::CollisionDetection::RectangleRegions> regions;  ///< None for no regions.
    Vec2 trackerSize{1.2f};
    bool dontCallStart = false;

    static Settings& settings();
    /// The next level posts its start event, also when it is the same one.
    static void resetLastStartEvent();
    static const std::vector<Ref<NVAkMapSoundRegions>>& activeRegionList();
    static std::string initLevelPrefix(std::string name);

    void init(KXMap& map) override;
    void handleCollision(const Detection::Collision& collision) override;

    std::string getFullEventName(const std::string& name) const { return levelPrefix_ + name; }
    /// The layer that was last posted.
    const std::string& currentState() const { return currentState_; }

    static void describe(engine::TypeBuilder<NVAkMapSoundRegions>& type);

private:
    void eachFrame() override;
    void whenDestroyed() override;

    void start();
    void initTracker();
    void startEvent();
    void layerChanged();
    void sendEvent(const std::string& fullName) const;

    Ref<KXMap> map_;
    std::shared_ptr<Detection> detection_;
    Detection::ColliderBounds* bounds_ = nullptr;
    Ref<engine::Transform> tracker_;
    Norvak::CollisionDetection::TouchingLayers touchingLayers_;
    std::string levelPrefix_;
    std::string currentState_;
};

}  // namespace quillon
