#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "input/input.hpp"
#include "menus/games_service/games_service_screen.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/records_in_play.hpp"

namespace quillon {

namespace {

/// Takes the controls from the rest of the game while a screen of the games service is open.
class ServiceScreenInput final : public KXSocial::ScreenInput {
public:
    void setScreenOpen(bool open) override {
        input_.setPriority(open ? priority : KXInput::MIN_PRIORITY);
    }
    bool backPressed() const override { return input_.MenuBack(); }

private:
    KXInput input_;
};

/// Tells the platform, as each runtime starts, what it needs of the game: the records that the
/// context keeps, the order of the catalogue's levels, the controls, and the local games service's
/// screen.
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
        Norvak::SocialPlatforms::LocalGamesService::screenMaker() = [] {
            return Ref<Norvak::SocialPlatforms::LocalGamesService::Screen>(
                KXGamesServiceScreen::shared());
        };
    }
};
ENGINE_START_WITH_RUNTIME(PlatformHookup);

}  // namespace

}  // namespace quillon
