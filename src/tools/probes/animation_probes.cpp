#include "tools/probes/animation_probes.hpp"

#include <sstream>

#include "animation/cutout/legacy/legacy_animation.hpp"
#include "animation/cutout/middle/sprite_animation.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/line_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "tools/displays/out_screen_tracker.hpp"

namespace quillon {

void ToonBoomTest::describe(engine::TypeBuilder<ToonBoomTest>& type) {
    type.field("animData", &ToonBoomTest::animData).field("spr", &ToonBoomTest::spr);
}
ENGINE_REGISTER(ToonBoomTest);

void ToonBoomTest::whenStarted() {
    if (!spr) {
        spr = component<ToonBoomNode>();
    }
    std::istringstream lines(animData);
    Mat4 matrix;
    int row = 0;
    for (std::string line; std::getline(lines, line);) {
        std::ranges::replace(line, ';', ' ');
        std::istringstream(line) >> matrix[0][row] >> matrix[1][row] >> matrix[2][row] >>
            matrix[3][row];
        row = (row + 1) % Mat4::length();
        if (row == 0) {
            matrices.push_back(matrix);
        }
    }
}

void ToonBoomTest2::describe(engine::TypeBuilder<ToonBoomTest2>& type) {
    type.field("anim", &ToonBoomTest2::anim)
        .field("index", &ToonBoomTest2::index)
        .field("simpleAnim", &ToonBoomTest2::simpleAnim);
}
ENGINE_REGISTER(ToonBoomTest2);

void ToonBoomTest2::whenStarted() {
    constexpr float speed = 0.5f;
    if (anim) {
        anim->clearQueue();
        anim->addToQueue(index, ClipMode::LoopNoInterpolate)->speed = speed;
    }
    if (simpleAnim) {
        simpleAnim->playAnimation(index, ClipMode::LoopNoInterpolate)->speed = speed;
    }
}

ENGINE_REGISTER(TrackerTest2);

void TrackerTest2::whenStarted() {
    const Vec3 farOff(100.0f, 50.0f, 0.0f);
    track = engine::createObject("tracker")->addComponent<OutScreenTracker>();
    track->target =
        OrvexExtensionMethods::instantiateTemplate("Templates/Test/Capsule")->transform();
    track->target->setLocalPosition(farOff);
    addComponent<engine::LineRenderer>()->points.at(1) = farOff;
    transform().setParent(&track->transform());
    transform().setLocalPosition({});
}

void TrackerTest2::drawGui() {
    const engine::gui::Scope scope(*this);
    if (engine::gui::button("delete")) {
        engine::destroy(track->object());
    }
}

}  // namespace quillon
