#pragma once

#include <vector>

#include "foundation/layers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCharacter2;
class KXCompoundObject;
class NVFullEffectCash;

/// Finds out whether there is room for a usable object, and shows it when there is not.
class KXUsableAvailabilityCheck : public engine::Asset {
public:
    using Answer = Callback<void(bool available)>;
    static constexpr int layerMask = layers::groundMask;

    float radius = 1;
    Ref<NVFullEffectCash> effectCash;
    int effectIndex = 0;        ///< Marks a refused spot.
    int trailEffectIndex = -1;  ///< Flies to the spot before the test.
    float trailTime = 0.3f;

    void isAvailable(Vec3 castPosition, Vec3 target, const Answer& answer) const;
    void isAvailable(Vec3 position, const Answer& answer) const;

    static void describe(engine::TypeBuilder<KXUsableAvailabilityCheck>& type);
};

/// Once armed, makes the hero's next attack put a compound down in front of him. It cycles through
/// a fixed set of them, and what they send comes out of its own outputs.
class KXUsableSpawner : public KXModifierPos {
public:
    enum class In { Arm };

    int maxSimultaniousInstance = 1;
    float hideAnimTime = 0.3f;
    float bornAnimTime = 0.3f;
    Vec3 positionOffset;  ///< From the hero's centre, when he faces right.
    Ref<KXCompoundObject> compoundInstance;
    Ref<KXUsableAvailabilityCheck> availabilityCheck;

    // The compound's inputs. It is not told what has a negative one.
    int indexSlotUsedAtPose = 0;
    int indexSlotHideWithAnimation = 0;
    int indexSlotHideImmediately = 0;
    int indexSlotSetDirectionVector = 0;
    int indexSlotSetCharacterGround = 0;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    static void callInstanceSlot(KXCompoundObject& instance, int index, const Value& payload = {});

    static void describe(engine::TypeBuilder<KXUsableSpawner>& type);

private:
    struct instanceData {
        enum class State { Hidden = 0, Visible = 5, VisibleButWaiting = 6 };

        Ref<KXCompoundObject> instance;
        State state = State::Hidden;
        float endTime = 0;  ///< Of its appearing or hiding.

        bool transitionEnd() const { return endTime <= engine::time::now(); }
        void enter(State next, float duration);
    };

    void characterAttack(KXCharacter2& hero);
    bool becomeVisible(int index, KXCharacter2& hero);
    void putDown(int index, const KXCharacter2& hero, Vec3 spot);
    void hideOneIfNecessary();

    std::vector<instanceData> instances_;
    int nextInstance_ = 0;
    Ref<KXCharacter2> armed_;
};

}  // namespace quillon
