#pragma once

#include <memory>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

struct ActionEventArgs {
    Value pocket;
};

/// Something that is fired, and then advanced once per physics step until it has finished.
///
/// Make actions with `std::make_shared`. The runner keeps a fired one alive, also past the end of
/// the level, so `bind` its callbacks. All actions wait while the game is paused.
class IAction : public std::enable_shared_from_this<IAction> {
public:
    Event<IAction&, const ActionEventArgs&> onFinish;
    Value pocket;  ///< Whatever the caller wants handed back.

    virtual ~IAction() = default;

    virtual void fire() = 0;
    virtual void stop() = 0;
    virtual bool IsFinished() const = 0;
    virtual void UpdateAction(float deltaTime) = 0;

    /// It is not on the runner's list.
    virtual bool stopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

protected:
    explicit IAction(bool stopped) : stopped_(stopped) {}

    void joinRunner();
    void raiseFinish();

private:
    bool stopped_;
};

/// An action of a fixed duration with an eased progress.
class AbstractAction : public IAction {
public:
    enum class MoveType { Linear = 1, Soft = 2, EaseIn = 3, EaseOut = 4 };

    MoveType moveType = MoveType::Linear;
    float time = 0;
    float totalTime;

    explicit AbstractAction(float totalTime);

    /// Firing a running action starts it over.
    void fire() override;
    void pureFire();
    /// Ends it where it is, and drops the finish listeners without calling them.
    void stop() override;
    bool IsFinished() const override { return isFinished_; }
    void UpdateAction(float deltaTime) override;

    /// Not eased.
    float Progress() const { return time / totalTime; }
    void clearFinishEvent() { onFinish.clear(); }

    /// Does not clamp. An unknown type counts as linear.
    static float BendProgress(MoveType type, float progress);

protected:
    /// The last call has a progress of exactly 1.
    virtual void Update(float deltaTime, float progress) = 0;

private:
    bool isFinished_ = true;
};

/// Runs the fired actions. It belongs to the scene, and is made on first use.
class ActionManager : public engine::Component {
public:
    static Ref<ActionManager> SharedInstance();

    void addNewAction(std::shared_ptr<IAction> action);

private:
    void whenCreated() override;
    void whenStarted() override;
    void eachPhysicsStep() override;

    std::vector<std::shared_ptr<IAction>> actions_;
};

}  // namespace quillon
