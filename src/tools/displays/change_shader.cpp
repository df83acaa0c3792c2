#include "tools/displays/change_shader.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "foundation/data/number_text.hpp"
#include "game/level/map.hpp"
#include "tools/displays/frame_rate.hpp"

namespace quillon {

namespace gui = engine::gui;

namespace {

/// The server sends a number of characters, and then that many in UTF-8.
std::string download(engine::TcpClient& server, const std::string& address, int port) {
    server.connect(address, port);
    const auto length = server.read<std::int32_t>();
    engine::log::info("{}", length);
    std::string text;
    for (int character = 0; character < length; ++character) {
        const auto first = server.read<std::uint8_t>();
        text += static_cast<char>(first);
        text += engine::textOf(server.readBytes(std::max(std::countl_one(first) - 1, 0)));
    }
    server.close();
    engine::log::info("{}", text);
    return text;
}

}  // namespace

void ChangeShader::describe(engine::TypeBuilder<ChangeShader>& type) {
    type.base<KXModifierPos>()
        .field("ip", &ChangeShader::ip)
        .field("port", &ChangeShader::port)
        .field("sheet", &ChangeShader::sheet)
        .field("shaders", &ChangeShader::shaders);
}
ENGINE_REGISTER(ChangeShader);

ChangeShader::~ChangeShader() {
    abandonDownload();
}

void ChangeShader::init(KXMap& map) {
    mat_ = sheet->material;
    map_ = map;
    displayer_ = engine::createObject("fps", &map.transform())->addComponent<FPSDisplayer>();
    setEnabled(false);
}

Value ChangeShader::handleInput(int input, const Value&) {
    if (input < STATIC_COUNT) {
        setEnabled(true);
        waiting_ = false;
    } else {
        mat_->shader = shaders.at(input - STATIC_COUNT);
    }
    return {};
}

void ChangeShader::whenEnabled() {
    if (displayer_) {
        displayer_->setEnabled(false);
    }
}

void ChangeShader::whenDisabled() {
    if (displayer_) {
        displayer_->setEnabled(true);
    }
}

void ChangeShader::drawGui() {
    if (waiting_) {
        return;
    }
    const gui::Scope scope(*this);
    ip = gui::textField(ip);
    port = tryParseNumber<int>(gui::textField(std::to_string(port))).value_or(port);
    if (gui::button("take")) {
        take();
    }
}

void ChangeShader::take() {
    abandonDownload();
    waiting_ = true;
    server_ = std::make_shared<engine::TcpClient>();
    message_ = std::async(std::launch::async, [server = server_, address = ip, number = port] {
        return download(*server, address, number);
    });
}

void ChangeShader::abandonDownload() {
    if (server_) {
        server_->abort();
    }
    message_ = {};
}

void ChangeShader::eachFrame() {
    if (!waiting_ || !message_.valid() ||
        message_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    try {
        const std::string source = message_.get();
        if (source.empty()) {
            return;
        }
        useSource(source);
    } catch (const std::exception& failure) {
        engine::log::warning("no shader came: {}", failure.what());
    }
    setEnabled(false);
}

void ChangeShader::useSource(const std::string& source) {
    const Ref<engine::Shader> shader =
        engine::Shader::fromSource(source, fmt::format("the shader from {}:{}", ip, port));
    if (!shader) {
        return;
    }
    const Ref<engine::Material> made = engine::Material::create(shader, mat_->mainTexture);
    made->setRenderQueue(mat_->renderQueue());
    sheet->material = mat_ = made;
    map_->initBackground();
}

}  // namespace quillon
