#pragma once

#include "tools/remote/remote_server.hpp"

namespace quillon {

/// Lets a second device play the game: its touches stand in for this one's.
class KXRemoteControlHandler : public engine::Component {
public:
    int port = 43744;

    /// Null when the port could not be opened.
    Norvak::Remote::Server* server() const { return server_.get(); }
    bool isAvailable() const { return server_ && server_->IsOpen(); }
    Vec3 acceleration() const;
    Norvak::Remote::ButtonInfo getButton(const std::string& name) const;

    static void describe(engine::TypeBuilder<KXRemoteControlHandler>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    std::unique_ptr<Norvak::Remote::Server> server_;
};

}  // namespace quillon
