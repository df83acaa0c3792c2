/*
 * Loads the shared configuration asset on first use and settles, once it has loaded, which
 * configuration id applies on the running platform. That id is cached, and CurrentConfiguration
 * looks it up in the list on each call. The describe functions tie field names to members.
 */
#include "platform/assets/game_configuration.hpp"

#include "platform/singleton.hpp"

namespace quillon::Norvak {

void GameConfiguration::Configuration::describe(engine::TypeBuilder<Configuration>& type) {
    type.field("name", &Configuration::name);
}

void GameConfiguration::AutoSelectPair::describe(engine::TypeBuilder<AutoSelectPair>& type) {
    type.field("platform", &AutoSelectPair::platform)
        .field("configurationId", &AutoSelectPair::configurationId);
}

void GameConfiguration::describe(engine::TypeBuilder<GameConfiguration>& type) {
    type.field("customConfigurationID", &GameConfiguration::CustomConfigurationID)
        .field("configurations", &GameConfiguration::Configurations)
        .field("autoSelectPairs", &GameConfiguration::autoSelectPairs)
        .field("autoSelectDefaultID", &GameConfiguration::autoSelectDefaultID);
}
ENGINE_REGISTER(GameConfiguration);

Ref<GameConfiguration> GameConfiguration::Shared() {
    Ref<GameConfiguration>& shared = sharedRef<GameConfiguration>();
    if (!shared) {
        shared = engine::load<GameConfiguration>(RESOURCE_PATH);
    }
    return shared;
}

const GameConfiguration::Configuration* GameConfiguration::CurrentConfiguration() const {
    return Configurations.find(cachedCurrentID_);
}

// A custom id counts only if the list has it. Otherwise the first pair for the platform decides:
// with pairs A to 2 and A to 3 and a default of 0, A gives 2 and a platform without a pair gives
// 0. The pair's id is returned without a look at the list.
int GameConfiguration::determineConfiguration(Platform platform) const {
    if (!autoConfiguration()) {
        return CustomConfigurationID;
    }
    const auto pair = std::ranges::find(autoSelectPairs, platform, &AutoSelectPair::platform);
    return pair == autoSelectPairs.end() ? autoSelectDefaultID : pair->configurationId;
}

void GameConfiguration::whenLoaded() {
    cachedCurrentID_ = determineConfiguration(runningPlatform);
}

void AResourceSelector::describe(engine::TypeBuilder<AResourceSelector>& type) {
    type.field("resource", &AResourceSelector::resource_);
}
ENGINE_REGISTER(ConfigurationBasedResource);
ENGINE_REGISTER(PlatformBasedResource);

}  // namespace quillon::Norvak
