/*
 * Loads sound packages and banks for the whole run and, where reloading is allowed, swaps them on
 * a key press. Creating the bank component loads its lists and makes it the shared instance. Its
 * frame handler then unloads on the key, counts down a few frames, loads again and only then
 * raises onReload. A separate asset indexes its bank descriptions by name when it is loaded.
 */
#include "animation/sound/sound_banks.hpp"

#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "game/tuning/game_values.hpp"
#include "platform/assets/raw_assets_manager.hpp"
#include "platform/singleton.hpp"

namespace quillon {

namespace audio = engine::audio;

namespace {

constexpr int reloadFrames = 4;

}  // namespace

void loadSoundPackage(const std::string& fileName) {
    if (const audio::Result result = audio::loadPackage(fileName);
        result != audio::Result::Success) {
        engine::log::warning("sound load package: {} result: {}", fileName,
                             engine::enumName(result));
    }
}

void KXAkBank::describe(engine::TypeBuilder<KXAkBank>& type) {
    type.field("packages", &KXAkBank::packages).field("banks", &KXAkBank::banks);
}
ENGINE_REGISTER(KXAkBank);

Ref<KXAkBank> KXAkBank::Shared() {
    return sharedRef<KXAkBank>();
}

void KXAkBank::whenCreated() {
    // A disabled component gets no frame calls, so the reload key does nothing there; the first
    // load below is a direct call and happens either way.
    setEnabled(KXGameValues::Shared()->testModeSoundbanksReloadPaths.allowReload);
    load();
    sharedRef<KXAkBank>() = this;
}

void KXAkBank::load() {
    // Packages go first, so that a bank held in one can be found by name in the second loop.
    for (const std::string& package : packages) {
        loadSoundPackage(package);
    }
    for (const std::string& bank : banks) {
        audio::loadBank(bank);
    }
}

void KXAkBank::unload() {
    audio::unloadAllPackages();
    for (const std::string& bank : banks) {
        audio::unloadBank(bank);
    }
}

void KXAkBank::eachFrame() {
    // The key is ignored while a reload is pending. The press frame only unloads and sets 4; the
    // next four frames count 3, 2, 1, 0, and the load comes on the last.
    if (loadCounter_ <= 0 && engine::input::pressed(engine::input::Key::U)) {
        KXGameValues::Shared()->testModeSoundbanksReloadPaths.reload();
        unload();
        loadCounter_ = reloadFrames;
    } else if (loadCounter_ > 0 && --loadCounter_ == 0) {
        load();
        onReload();
    }
}

namespace Norvak::Sound {

void SoundbankManager::BankInfo::describe(engine::TypeBuilder<BankInfo>& type) {
    type.field("name", &BankInfo::name)
        .field("extraFiles", &BankInfo::extraFiles)
        .field("path", &BankInfo::path);
}

void SoundbankManager::describe(engine::TypeBuilder<SoundbankManager>& type) {
    type.field("rawAssets", &SoundbankManager::rawAssets).field("banks", &SoundbankManager::banks);
}
ENGINE_REGISTER(SoundbankManager);

void SoundbankManager::whenLoaded() {
    // Without this, a second run on the same asset would reject every name as a duplicate.
    fastBanks.clear();
    for (const BankInfo& bank : banks) {
        // emplace leaves an existing entry alone and reports false, which makes a repeated name an
        // error instead of a silent loss.
        if (!fastBanks.emplace(bank.name, bank).second) {
            throw std::invalid_argument("the bank " + bank.name + " is listed twice");
        }
    }
}

}  // namespace Norvak::Sound

}  // namespace quillon
