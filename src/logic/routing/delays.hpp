#pragma once

#include <memory>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

class WaitSec;

/// A delay on the shared action runner, which can have several waits under way. Each delay here
/// has run out at once when it is started while the level settles.
class KXMapDelay : public KXModifierPos {
public:
    enum class In { Restart, Cancel, StartAnother };
    enum class Out { Elapsed };

    float delay = 0.5f;

    Value handleInput(int port, const Value& payload) override;
    std::string IconGizmoName() const override { return "delay"; }
    static void describe(engine::TypeBuilder<KXMapDelay>& type);

private:
    void whenDestroyed() override { cancel(); }
    void start();
    void cancel();

    std::shared_ptr<WaitSec> latest_;
    Value data_;
};

/// A node that counts time while it is enabled: by physics steps, unless its mode says otherwise.
class CountingDelay : public KXModifierPos {
public:
    enum Mode : int { UnscaledTime = 1, NormalUpdate = 4 };

    Mode mode{};

    std::string IconGizmoName() const override { return "delay"; }
    static void describe(engine::TypeBuilder<CountingDelay>& type);

protected:
    void whenCreated() override { setEnabled(false); }

private:
    void eachFrame() override;
    void eachPhysicsStep() override;
    bool countsFrames() const { return (mode & (UnscaledTime | NormalUpdate)) != 0; }

    virtual void count(float elapsed) = 0;
};

/// Sends a payload on after a while.
class NVMapDelay : public CountingDelay {
public:
    enum class In { Restart, Cancel, FinishNow, SetDelay };
    enum class Out { Elapsed };

    float delay = 0.5f;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapDelay>& type);

private:
    void count(float elapsed) override;
    void finish();

    float leftTime_ = -1;
    Value data_;
};

/// A timeline: entry i of `delays` fires output i. No two fire in the same step.
class NVMapMultiDelay : public CountingDelay {
public:
    enum class In { Restart, Cancel };
    static constexpr int MAX_DELAY_COUNT = 500;  ///< Also the output of `singleOutput`.

    /// Authored as its time alone.
    struct DelayInfo {
        float time = 0;
        int index = 0;

        void readFrom(const engine::Node& node, engine::Reader& reader) { reader.read(node, time); }
    };

    std::vector<DelayInfo> delays{DelayInfo{0.5f, 0}};
    bool singleOutput = false;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapMultiDelay>& type);

private:
    void whenCreated() override;
    void runToTheEnd();
    void count(float elapsed) override;

    float time_ = 0;
    std::size_t nextIndex_ = 0;
    Value data_;
};

}  // namespace quillon
