#pragma once

#include <future>

#include "engine/net/tcp_client.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class FPSDisplayer;

namespace Norvak {
class SpriteSheet;
}

/// Tries shaders out on a level's background: authored ones, or source text from a server.
/// While its panel is away it shows the frame rate.
class ChangeShader : public KXModifierPos {
public:
    /// Input 0 shows the panel, and each further one sets one of `shaders`.
    static constexpr int STATIC_COUNT = 1;

    std::string ip;
    int port = 23128;
    Ref<Norvak::SpriteSheet> sheet;
    std::vector<Ref<engine::Shader>> shaders;

    ~ChangeShader() override;

    void init(KXMap& map) override;
    Value handleInput(int input, const Value& payload) override;
    /// Hides the panel and fetches the text in the background.
    void take();

    static void describe(engine::TypeBuilder<ChangeShader>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;
    void eachFrame() override;
    void drawGui() override;

    void abandonDownload();
    void useSource(const std::string& source);

    Ref<engine::Material> mat_;
    bool waiting_ = false;
    Ref<KXMap> map_;
    Ref<FPSDisplayer> displayer_;
    std::shared_ptr<engine::TcpClient> server_;
    std::future<std::string> message_;
};

}  // namespace quillon
