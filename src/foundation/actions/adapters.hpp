#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

class IActionAdapterListener {
public:
    virtual void Update(AbstractAction& action, float deltaTime, float progress,
                        const Value& pocket) = 0;

protected:
    ~IActionAdapterListener() = default;
};

/// A timed action that hands each step to a listener.
class ActionAdapter : public AbstractAction {
public:
    Ref<IActionAdapterListener> listener;

    using AbstractAction::AbstractAction;

private:
    void Update(float deltaTime, float progress) override;
};

/// A timed action that hands each step to a callback.
class ActionEventAdapter : public AbstractAction {
public:
    using UpdateEvent = Callback<void(AbstractAction& action, float deltaTime, float progress,
                                      const Value& pocket)>;

    /// The same for a callback that wants the progress alone.
    class SimpleAdapter : public AbstractAction {
    public:
        Callback<void(float)> update;

        using AbstractAction::AbstractAction;

    private:
        void Update(float, float progress) override { update(progress); }
    };

    UpdateEvent OnUpdate;

    explicit ActionEventAdapter(float totalTime, UpdateEvent onUpdate = {});

    static std::shared_ptr<AbstractAction> fireSimple(float totalTime,
                                                      Callback<void(float progress)> update);

private:
    void Update(float deltaTime, float progress) override;
};

/// Advances other actions side by side. They are neither fired nor stopped, so one that is shorter
/// than the group finishes again at every further step.
class MultyAction : public AbstractAction {
public:
    std::vector<std::shared_ptr<AbstractAction>> actions;

    using AbstractAction::AbstractAction;

private:
    void Update(float deltaTime, float progress) override;
};

/// Runs until its callback answers true, or is gone.
class TimelessActionAdapter : public IAction {
public:
    using Update = Callback<bool(float deltaTime, const Value& pocket)>;

    Update onUpdate;

    explicit TimelessActionAdapter(Update onUpdate = {});

    void fire() override { joinRunner(); }
    void stop() override { setStopped(true); }
    bool IsFinished() const override { return stopped(); }
    void UpdateAction(float deltaTime) override;
};

/// Finishes inside `fire`: a step of a sequence that takes no time.
class ImmediateCall : public IAction {
public:
    ImmediateCall() : IAction(true) {}

    void fire() override { raiseFinish(); }
    void stop() override {}
    bool stopped() const override { return true; }
    bool IsFinished() const override { return true; }
    void UpdateAction(float) override {}
};

}  // namespace quillon
