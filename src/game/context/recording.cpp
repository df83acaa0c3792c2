/*
 * Ties the level context to gameplay recording and playback. One shared recorder is made on demand
 * from the game values, with a network connection only for the binary type. startRecording puts a
 * level recorder on top of it and keeps that in `kxRecorder` until finishRecording stops it.
 */
#include "engine/net/web_request.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "tools/recording/game_play_recorder.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/recorder.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {
namespace {

std::shared_ptr<GPRConnection> connect(const KXGameValues& values) {
    // With any type but Binary the recorder is still made, only without a connection, and
    // gprConnection() then answers null.
    if (values.recordType != KXGameValues::GPConnectionType::Binary) {
        return nullptr;
    }
    const auto construct = values.recordGetIpFromLink ? &GPRConnection::constructWithIpLink
                                                      : &GPRConnection::constructWithServerIP;
    return construct(values.recordAdress, values.recordPort, KXGamePlayRecorder::GameName(),
                     GPRConnection::defaultTimeouts);
}

}  // namespace

GPRecorder* KXLevelContext::recorder() {
    auto& made = engine::shared<std::shared_ptr<GPRecorder>>();
    const KXGameValues& values = *KXGameValues::Shared();
    // Nothing is made while both settings are off, so callers must expect null. The test runs at
    // each call until a recorder exists, and later calls return that same one. startRecording may
    // dereference the result because it checks RecordEnabled first.
    if (!made && (values.RecordEnabled || values.recordLoadEnabled)) {
        made = GPRecorder::construct(connect(values), &engine::time::now);
    }
    return made.get();
}

GPRConnection* KXLevelContext::gprConnection() {
    return recorder() ? dynamic_cast<GPRConnection*>(recorder()->connection().get()) : nullptr;
}

Ref<KXGamePlayPlayback> KXLevelContext::loadGameRecord(const GamePlayInfo& info,
                                                       MapCallback onLoad) {
    return KXGamePlayPlayback::construct(info, std::move(onLoad));
}

void KXLevelContext::startRecording(const std::optional<LevelPath>& path, int checkpoint) {
    if (path && gameValues_->RecordEnabled && engine::isNetworkReachable()) {
        kxRecorder = KXGamePlayRecorder::construct(*CurrentMap(), *path, *recorder(), checkpoint);
        engine::log::info("start recording");
    }
}

void KXLevelContext::finishRecording() {
    // The member is emptied before stop() runs, so a second call finds nothing to stop.
    if (const Ref<KXGamePlayRecorder> running = std::exchange(kxRecorder, nullptr)) {
        running->stop();
    }
}

}  // namespace quillon
