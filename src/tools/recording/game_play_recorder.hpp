#pragma once

#include "platform/storage/level_path.hpp"
#include "tools/recording/payloads.hpp"

namespace quillon {

class GPRecorder;
class KXMap;
class KXMushroom2;

/// Samples a level while it is played, and records what has changed enough to be seen.
class KXGamePlayRecorder : public engine::Component {
public:
    static constexpr float SAVE_POSITIONS_INTERVAL = 0.1f;  ///< Seconds of game time.
    static constexpr float MIN_MOVE_DISTANCE = 0.1f;
    static constexpr float MIN_MOVE_ROTATION_DEG = 5.0f;

    using Vector2 = Vec2;
    using Vector3 = Vec3;
    using rbState = payloads::rbState;
    using rbStateWithIndex = payloads::rbStateWithIndex;
    using Ray = payloads::Ray;
    using TouchInfo = payloads::TouchInfo;
    using MushroomGrow = payloads::MushroomGrow;

    /// Goes on the level root's object, and starts a recording. `recorder` must outlive it.
    static Ref<KXGamePlayRecorder> construct(KXMap& map, const LevelPath& path,
                                             GPRecorder& recorder, int checkpoint = 0);
    static std::string GameName();

    /// Ends the recording, which sends it. Only the first call counts.
    void stop();

    // Whether a new sample is too close to the last recorded one to be worth recording.
    static bool isIntSame(const int& last, const int& value) { return last == value; }
    static bool isPosSame(const Vec3& last, const Vec3& value);
    static bool isRbStateSame(const rbState& last, const rbState& value);
    static bool isRBWithIndexSame(const rbStateWithIndex& last, const rbStateWithIndex& value);

private:
    void eachFrame() override;

    void init(const LevelPath& path);
    void recordSamples();
    void recordTouches(bool isTick);
    void handleMushroom(KXMushroom2& mushroom);
    template <class T>
    void addIfDifferent(const char* key, std::optional<T>& last, const T& value,
                        bool (*isSame)(const T&, const T&));

    Ref<KXMap> map_;
    GPRecorder* rec_ = nullptr;  ///< Null once it has stopped.
    float saveUpdateTime_ = 0.0f;
    int updateCount_ = 0;
    float lastFpsTime_ = 0.0f;
    std::optional<int> lastFps_;
    std::optional<rbState> lastCharacter_;
    std::optional<Vec3> lastCamera_;
    int total_ = 0;
    int valid_ = 0;
};

}  // namespace quillon
