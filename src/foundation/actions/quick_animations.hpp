#pragma once

#include <vector>

#include "foundation/actions/settling.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Takes one object from wherever it is to one of its authored poses, stepped by its owner.
/// It is enabled only while it is on its way.
class QABaseNoUpdate : public engine::Component {
public:
    enum class State { Moving, MovingIgnoreTimeScale, Paused, PausedIgnoreTimeScale };
    /// It is the time left that is bent, so 3 and 4 are the other way round than for actions.
    enum class MoveType { Linear = 1, Soft = 2, EaseOut = 3, EaseIn = 4 };

    float frequency = 5;  ///< 1 / duration.
    int target = -1;      ///< The pose being approached, or reached.
    State state = State::Moving;
    MoveType moveType = MoveType::Linear;
    float leftDelay = -1;
    float leftTime = 0;

    /// Does nothing when that is the target already. While a level settles, it is there at once,
    /// and so is each pose that it goes on to by itself, until it would come round again.
    void goToPosition(int index);
    void goToPositionWithDelay(int index, float delay);
    virtual void goToPositionImmediate(int index);

    float duration() const { return 1 / frequency; }
    void setDuration(float seconds) { frequency = 1 / seconds; }
    bool paused() const;
    void setPaused(bool paused);
    bool ignoreTimeScale() const;

    void _Update();

    static void describe(engine::TypeBuilder<QABaseNoUpdate>& type);

protected:
    /// Takes note of the value to start from.
    virtual void onStart() = 0;
    /// `leftProgress` falls from 1 at the start to 0 at the pose.
    virtual void update(float leftProgress) = 0;
    virtual void onStop() {}

private:
    void whenCreated() override { setEnabled(false); }
    void startToward(int index);
    void settleAt(int index);

    SettledChain<int> settledChain_;  ///< Poses reached at once by the chain under way.
};

/// A quick animation that steps itself each frame.
class QABase : public QABaseNoUpdate {
private:
    void eachFrame() override { _Update(); }
};

/// A quick animation between positions.
class QAPositions : public QABase {
public:
    std::vector<Vec3> targets;

    void goToPositionImmediate(int index) override;
    static void describe(engine::TypeBuilder<QAPositions>& type);

private:
    void onStart() override;
    void update(float leftProgress) override;

    virtual Vec3 position() const = 0;
    virtual void setPosition(Vec3 position) = 0;

    Vec3 dif_;
};

/// Moves a transform between local positions.
class QAMove : public QAPositions {
public:
    Ref<engine::Transform> tr;

    static void describe(engine::TypeBuilder<QAMove>& type);

private:
    Vec3 position() const override { return tr->localPosition(); }
    void setPosition(Vec3 position) override { tr->setLocalPosition(position); }
};

/// Moves a UI box between anchored positions.
class QARectMove : public QAPositions {
public:
    Ref<engine::ui::Box> tr;

    static void describe(engine::TypeBuilder<QARectMove>& type);

private:
    Vec3 position() const override;
    void setPosition(Vec3 position) override;
};

/// Turns a transform between local rotations.
class QARotate : public QABase {
public:
    Ref<engine::Transform> tr;
    std::vector<Quat> targets;

    void goToPositionImmediate(int index) override;
    static void describe(engine::TypeBuilder<QARotate>& type);

private:
    void onStart() override { start_ = tr->localRotation(); }
    void update(float leftProgress) override;

    Quat start_;
};

/// Quick animations that move together.
struct QAList {
    std::vector<Ref<QABaseNoUpdate>> list;

    void playAnimation(int index) const;
    void goPosImmediate(int index) const;
    static void describe(engine::TypeBuilder<QAList>& type);
};

}  // namespace quillon
