#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "input/input.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/records_in_play.hpp"

namespace quillon {

namespace {

/// Above that of every screen of the game.
constexpr int serviceScreenPriority = 30;

/// Takes the controls from the rest of the game while a screen of the games service is open.
class ServiceScreenInput final : public KXSocial::ScreenInput {
public:
    void setScreenOpen(bool open) override {
        input_.setPriority(open ? serviceScreenPriority : KXInput::MIN_PRIORITY);
    }
    bool backPressed() const override { return input_.MenuBack(); }

private:
    KXInput input_;
};

/// Tells the platform, as each runtime starts, what it needs of the game: the records that the
/// context keeps, the order of the catalogue's levels, and the controls.
struct PlatformHookup {
    PlatformHookup() {
        RecordsInPlay& records = RecordsInPlay::Shared();
        records.levelProgress = [] { return KXLevelContext::Shared()->progressData; };
        records.characterProgress = [] { return KXLevelContext::Shared()->characterProgress(); };
        records.setCharacterProgress = [](std::shared_ptr<CharacterProgress> progress) {
            KXLevelContext::Shared()->setCharacterProgress(std::move(progress));
        };
        records.previousPath = [](const LevelPath& path) {
            return KXMapData::Shared()->getPreviousPath(path);
        };
        KXSocial::screenInputMaker() = [] { return std::make_shared<ServiceScreenInput>(); };
    }
};
ENGINE_START_WITH_RUNTIME(PlatformHookup);

}  // namespace

}  // namespace quillon
