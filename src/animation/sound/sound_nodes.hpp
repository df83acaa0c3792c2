#pragma once

#include "engine/audio/sound_id.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class AKBasicGameObj;
class KXSided;

/// Posts an event at its place for each input port.
class NVAkMapSoundEvent : public KXModifierWithTransform {
public:
    static constexpr int MAX_ITEM_COUNT = 32767;

    /// Every lower port posts that entry of `eventList`, and answers its playing id.
    enum class In { move = MAX_ITEM_COUNT, stop };

    std::vector<engine::audio::Id> eventList;
    int autoPlay = -1;  ///< A port to post at the start.
    /// For this many frames after the start, ports post nothing.
    float ignoredFrameCount = -1.0f;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVAkMapSoundEvent>& type);

private:
    void whenDestroyed() override;

    Ref<AKBasicGameObj> obj_;
    engine::audio::PlayingId lastEvent_ = 0;
};

/// Sets a global sound parameter.
class NVAkMapSoundParameter : public KXModifierPos {
public:
    enum class In {
        value,
        fraction,  ///< Of the way from `minValue` to `maxValue`; not clamped.
    };

    float minValue = 0.0f;
    float maxValue = 100.0f;
    float value = 0.0f;
    std::string parameterId;

    void init(KXMap&) override { sendValue(); }
    Value handleInput(int port, const Value& payload) override;
    void sendValue() const;

    static void describe(engine::TypeBuilder<NVAkMapSoundParameter>& type);
};

/// Posts the impact sound of the damage side that it is given.
class NVAkDamageImpact : public KXModifierPos {
public:
    struct SideEventPair {
        int side = 0;
        engine::audio::Id akEvent;

        static void describe(engine::TypeBuilder<SideEventPair>& type);
    };

    std::vector<SideEventPair> events;
    Ref<engine::SceneObject> soundObj;  ///< By default its own.

    /// On any port, the payload is the side.
    Value handleInput(int port, const Value& payload) override;
    void handleImpact(engine::Collider* collider, KXSided& attacker);
    void playImpactSound(int side);

    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    void setTransformForEditor(const KXMapElements* root, engine::Transform* space) override;

    static void describe(engine::TypeBuilder<NVAkDamageImpact>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
