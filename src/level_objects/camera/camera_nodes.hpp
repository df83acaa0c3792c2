#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Shakes the camera when any of its inputs fires.
class NVCameraShake : public KXModifierPos {
public:
    float time = 0.4f;
    Vec2 shakeAmount{0.5f, 0.0f};
    float zShakeAmount = 0.0f;
    float rotationalShakeAmount = 0.0f;  ///< Degrees.
    float frequency = 8.0f;
    float rotationalFrequency = 8.0f;
    /// The shake fades out toward this distance from the camera; when negative, it never does.
    float maxCameraDistance = -1.0f;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVCameraShake>& type);

private:
    Ref<KXMap> map_;
};

/// Makes an object that travels with the camera.
class KXFollowCamera : public KXModifierPos {
public:
    enum class In { On, Off };

    bool initiallyEnabled = true;
    Ref<engine::Component> componentRes;  ///< The template; from `init` on, its instance.

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXFollowCamera>& type);

private:
    void eachFrame() override;

    Ref<engine::Body> rb_;
};

/// On a camera, draws its finished picture again through a material.
class NVCameraPostMaterial : public engine::Component {
public:
    void setMat(Ref<engine::Material> material);

private:
    void afterFrame() override;
    void whenDisabled() override;

    Ref<engine::Shader> shader_;
    Ref<engine::Material> mat_;
};

/// Puts a full-screen material on the game's camera for as long as it is enabled.
class KXCameraPostEffect : public KXModifierPos {
public:
    Ref<engine::Material> mat;

    static void describe(engine::TypeBuilder<KXCameraPostEffect>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override { engine::destroy(pm_); }

    Ref<NVCameraPostMaterial> pm_;
};

}  // namespace quillon
