#pragma once

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "support/engine_test.hpp"

/// A small screen, and a flat camera that sees 10 units of height about the origin.
class RenderTest : public EngineTest {
protected:
    RenderTest() { options.windowSize = {200, 100}; }

    void SetUp() override {
        EngineTest::SetUp();
        camera = spawn<engine::Camera>(R"(
            position: [0, 0, -10]
            components: [{Camera: {orthographic: true}}]
        )");
    }

    /// A square of side 2 about the origin.
    static engine::Ref<engine::Mesh> squareMesh(engine::Color color) {
        const auto mesh = engine::createAsset<engine::Mesh>();
        mesh->addQuad({-1, -1, 2, 2}, {0, 0, 1, 1}, color);
        return mesh;
    }

    static engine::Ref<engine::MeshRenderer> addSquare(
        engine::Vec3 position, engine::Color color,
        std::string_view shader = engine::shaders::plain) {
        const auto square = engine::createObject()->addComponent<engine::MeshRenderer>();
        square->transform().setPosition(position);
        square->mesh = squareMesh(color);
        square->setSharedMaterial(engine::Material::create(shader));
        return square;
    }

    /// Runs a frame and keeps its picture.
    void takePicture() {
        runFrames();
        picture = engine::screen::capture();
    }

    /// Red, green and blue, from 0 to 1, of the pixel that shows a point.
    engine::Vec3 shownAt(float x, float y) const {
        const engine::Vec2i pixel(camera->worldToScreen({x, y, 0}));
        const std::uint8_t* bytes = picture.pixel(pixel.x, picture.height - 1 - pixel.y);
        return engine::Vec3(bytes[0], bytes[1], bytes[2]) / 255.0f;
    }

    engine::Ref<engine::Camera> camera;
    engine::Image picture;
};

inline auto Shows(float red, float green, float blue) {
    return IsNear(engine::Vec3(red, green, blue), 0.02f);
}
