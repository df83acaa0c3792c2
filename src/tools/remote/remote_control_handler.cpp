#include "tools/remote/remote_control_handler.hpp"

#include "input/touch/button_manager.hpp"

namespace quillon {

void KXRemoteControlHandler::describe(engine::TypeBuilder<KXRemoteControlHandler>& type) {
    type.field("port", &KXRemoteControlHandler::port);
}
ENGINE_REGISTER(KXRemoteControlHandler);

void KXRemoteControlHandler::whenCreated() {
    server_ = std::make_unique<Norvak::Remote::Server>(port);
}

Vec3 KXRemoteControlHandler::acceleration() const {
    return isAvailable() ? server_->Acceleration() : Vec3();
}

Norvak::Remote::ButtonInfo KXRemoteControlHandler::getButton(const std::string& name) const {
    return server_ ? server_->getButton(name) : Norvak::Remote::ButtonInfo{name};
}

void KXRemoteControlHandler::eachFrame() {
    if (!isAvailable()) {
        return;
    }
    server_->Update();
    std::vector<ButtonManager::Touch>& substitutes = ButtonManager::Singelton()->bacupTouches;
    substitutes.clear();
    for (const auto& touch : server_->Touches()) {
        substitutes.push_back({touch.id, touch.phase, touch.position, touch.type});
    }
}

}  // namespace quillon
