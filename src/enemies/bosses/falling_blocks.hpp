#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// Stages a boss's attack in which blocks come down one by one, each with a script of what happens
/// round it. Other nodes move the boss: this one says where to, and waits as long as they answer.
class KXRockBossTetrisAttack : public KXModifierPos {
public:
    static constexpr int CUSTOM_OUTPUT_START_INDEX = 128;
    static constexpr float WALK_EXTRA_TOLERANCE = 0.25f;

    /// An unlisted port is Start, which carries the point where the stack's bottom centre goes.
    enum class In { Start, SetBoss, NextStep, Shake };
    enum class Out {
        JumpTo,  ///< These two must be answered with the seconds that they take.
        RunTo,
        AboutToRun = 3,  ///< With the way along x.
        Shake,
        Ended,
        GroundRose,  ///< With the rise.
        PieceFalls,  ///< These three carry the piece's position.
        PieceWaits,
        PieceLanded,
    };

    enum class ActionType {
        Run,
        Jump,
        BringBlockDown,
        BringBlockDownSlow,
        FireOutput = 5,
        UpdateGroundLevel,
        DelayZOfPoint,
        Pause,  ///< Until the input NextStep.
    };

    /// One step of a script.
    struct Action {
        Vec3 point;  ///< In the piece's space.
        ActionType type = ActionType::Run;
        int outputIndex = 0;

        bool hasOutputIndex() const { return outputIndex >= CUSTOM_OUTPUT_START_INDEX; }
        bool operator<(const Action& other) const { return outputIndex < other.outputIndex; }

        static void describe(engine::TypeBuilder<Action>& type);
    };

    struct Piece {
        Ref<engine::Body> rb;  ///< Kinematic, and authored where it is to lie within `bounds`.
        std::vector<Action> actions;
        std::optional<Vec2> originalPos;  ///< From the bottom centre of `bounds`.

        std::string ToString() const;
        static void describe(engine::TypeBuilder<Piece>& type);
    };

    Rect bounds;                   ///< From the node.
    float middleHeight = 5.0f;     ///< Where the next piece waits, above its place.
    float startingHeight = 12.0f;  ///< Where all the others do.
    int preRunAnimIndex = -1;
    float preRunAnimTime = 0.0f;
    int brakeAnimIndex = -1;
    float brakeTime = 0.5f;  ///< Before the end of a run.
    float shakeDelay = 0.5f;
    float bringAnimTime = 1.0f;
    std::vector<Piece> pieces;

    void init(KXMap& /*map*/) override { setEnabled(false); }
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXRockBossTetrisAttack>& type);

private:
    void eachPhysicsStep() override { actionManager_.Update(engine::time::delta()); }

    void start(Vec3 point);
    void beginScript();
    void nextStep();
    void perform(const Action& step, const engine::Body& piece);
    void after(float seconds, Callback<> next);
    void runTo(Vec3 point, Callback<> next);
    void shake(Callback<> next);
    void setGroundLevel(float level);
    void bringDown(float timeFactor);
    void moveToMiddle(std::size_t index, float timeFactor, Callback<> next);
    void movePiece(const Piece& piece, float above, float timeFactor, Out arrival, Callback<> next);

    Vec3 startPos_;
    std::size_t objectIndex_ = 0;
    int actionIndex_ = -1;
    Ref<engine::Body> bossBody_;
    Ref<NVWalkingGameCharacter> chr_;
    float height_ = 0.0f;  ///< Of the ground, above `startPos`.
    NVActionManager actionManager_;
};

}  // namespace quillon
