#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Plays back numbers at recorded times, by physics steps.
class NVKeyPlayer : public KXModifierPos {
public:
    enum class In { Play, Stop };
    enum class Out { Action, Finished };

    static constexpr float MIN_DISTANCE_FROM_CRITIC_TIMES = 0.0005f;
    static constexpr float MIN_DISTANCE_BETWEEN_TIMES = 0.0005f;

    struct KeyAction {
        float time = 0;
        float action = 0;

        static void describe(engine::TypeBuilder<KeyAction>& type);
    };

    /// One take of a recording, as an editor keeps it.
    struct Version {
        static constexpr const char* DATE_FORMAT = "%H:%M:%S %d:%m:%y";

        std::vector<KeyAction> actions;
        std::string createTime;

        /// Stamped with the local time.
        explicit Version(std::vector<KeyAction> actions);
        /// A stamp may also be a time of day alone. Throws when it is neither.
        std::tm getDate() const;
        std::string ToString() const;
    };

    std::string Name;
    std::vector<KeyAction> actions;

    int CurrentIndex() const { return currentIndex_; }
    float CurrentTime() const { return currentTime_; }
    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVKeyPlayer>& type);

private:
    void whenCreated() override { setEnabled(false); }
    void eachPhysicsStep() override;
    void finish();

    float currentTime_ = 0;
    int currentIndex_ = 0;
};

/// Holds what an editor records for an NVKeyPlayer. It takes no part in play.
class NVKeyRecorder : public KXModifierPos {
public:
    enum class ButtonState { Pressed, Released };

    struct KeyBinding {
        int key = 0;
        ButtonState state = ButtonState::Pressed;
        float action = 0;

        static void describe(engine::TypeBuilder<KeyBinding>& type);
    };

    std::vector<NVKeyPlayer::KeyAction> actions;
    std::vector<KeyBinding> temporaryBindings;

    void init(KXMap& map) override;
    static void describe(engine::TypeBuilder<NVKeyRecorder>& type);
};

}  // namespace quillon
