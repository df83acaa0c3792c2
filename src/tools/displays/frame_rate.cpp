#include "tools/displays/frame_rate.hpp"

#include "engine/gui/gui.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace quillon {

ENGINE_REGISTER(FPSDisplayer);

void FPSDisplayer::whenStarted() {
    prevRealTime_ = engine::time::real();
}

void FPSDisplayer::eachFrame() {
    constexpr int periodsPerSecond = 2;
    constexpr float period = 1.0f / periodsPerSecond;
    const double now = engine::time::real();
    const auto interval = static_cast<float>(now - std::exchange(prevRealTime_, now));
    ++frame_;
    time_ += interval;
    maxInterval_ = std::max(maxInterval_, interval);
    if (time_ >= period) {
        time_ -= period;
        minRate = engine::truncateToInt(1.0f / std::exchange(maxInterval_, 0.0f) + 0.5f);
        frameRate = std::exchange(frame_, 0) * periodsPerSecond;
    }
}

void FPSDisplayer::drawGui() {
    const engine::gui::Scope scope(*this);
    engine::gui::settings().view.scale = 2.0f;
    const float top = static_cast<float>(engine::screen::height()) * 0.1f;
    engine::gui::textArea(fmt::format("{}\n{}", frameRate, minRate),
                          Rect{10.0f, top, 30.0f, 40.0f});
}

void FPSDisplayerOrvexUI::describe(engine::TypeBuilder<FPSDisplayerOrvexUI>& type) {
    type.field("refreshPeriod", &FPSDisplayerOrvexUI::refreshPeriod)
        .field("texts", &FPSDisplayerOrvexUI::texts)
        .field("advanced", &FPSDisplayerOrvexUI::advanced)
        .field("raycaster", &FPSDisplayerOrvexUI::raycaster);
}
ENGINE_REGISTER(FPSDisplayerOrvexUI);

void FPSDisplayerOrvexUI::whenStarted() {
    time_ = engine::time::real();
    frame_ = engine::time::frameCount();
    raycaster->takesPointer = advanced;
    if (advanced) {
        texts.at(0)->addComponent<engine::ui::Button>()->onClick.add(
            bind([this] { min_ = engine::infinity; }));
    }
}

void FPSDisplayerOrvexUI::eachFrame() {
    const double elapsed = engine::time::real() - time_;
    bool changed = elapsed >= refreshPeriod;
    if (changed) {
        fps_ = static_cast<float>((engine::time::frameCount() - frame_) / elapsed);
        time_ += elapsed;
        frame_ = engine::time::frameCount();
    }
    if (const float instant = 1.0f / engine::time::unscaledDelta(); advanced && instant < min_) {
        min_ = instant;
        changed = true;
    }
    if (changed) {
        const std::string lowest = advanced ? fmt::format("\n{}", engine::roundToInt(min_)) : "";
        setText(fmt::format("{}{}", engine::roundToInt(fps_), lowest));
    }
}

void FPSDisplayerOrvexUI::setText(const std::string& text) {
    for (const Ref<engine::ui::Text>& each : texts) {
        each->text = text;
    }
}

void TargetFPS::describe(engine::TypeBuilder<TargetFPS>& type) {
    type.field("target", &TargetFPS::target).method("openScene", &TargetFPS::openScene);
}
ENGINE_REGISTER(TargetFPS);

void TargetFPS::whenCreated() {
    engine::setTargetFrameRate(target);
}

void TargetFPS::openScene(const std::string& name) {
    engine::loadScene(name);
}

}  // namespace quillon
