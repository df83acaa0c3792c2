#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A node that approaches a target, and sends its value each frame until it is there. A target
/// set while the level settles is reached at once.
class Smoother : public KXModifierPos {
public:
    enum class In { SetTarget, Jump, SetPace };
    enum class Out { Value };

    Value handleInput(int port, const Value& payload) override;

private:
    void whenCreated() override { setEnabled(false); }
    void eachFrame() override;

    virtual void aimAt(const Value& payload) = 0;
    virtual void jumpTo(const Value& payload) = 0;
    virtual float& pace() = 0;
    /// Answers whether it has arrived.
    virtual bool advance() = 0;
    virtual Value now() const = 0;
};

/// Approaches a number at a steady speed, and goes on doing so after a jump.
class KXModifierSmoothFloat : public Smoother {
public:
    float velocity = 10;
    float value = 0;
    float target = 0;

    static void describe(engine::TypeBuilder<KXModifierSmoothFloat>& type);

private:
    void aimAt(const Value& payload) override { target = payload.asFloat(); }
    void jumpTo(const Value& payload) override { value = payload.asFloat(); }
    float& pace() override { return velocity; }
    bool advance() override;
    Value now() const override { return value; }
};

/// Approaches a vector at a steady speed.
class KXModifierSmoothVector3 : public Smoother {
public:
    float velocity = 10;
    Vec3 value;
    Vec3 target;

    static void describe(engine::TypeBuilder<KXModifierSmoothVector3>& type);

private:
    void aimAt(const Value& payload) override { target = payload.asVector(); }
    void jumpTo(const Value& payload) override;
    float& pace() override { return velocity; }
    bool advance() override;
    Value now() const override { return value; }
};

/// Blends to a colour in a fixed time.
class KXModifierSmoothColor : public Smoother {
public:
    float period = 0.3f;
    Color target;
    Color current;

    static void describe(engine::TypeBuilder<KXModifierSmoothColor>& type);

private:
    void aimAt(const Value& payload) override;
    void jumpTo(const Value& payload) override;
    float& pace() override { return period; }
    bool advance() override;
    Value now() const override { return current; }

    Color start_;
    float startTime_ = 0;
};

}  // namespace quillon
