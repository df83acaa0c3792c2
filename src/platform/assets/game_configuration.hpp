#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon::Norvak {

/// Marks a field that holds a configuration id, for authoring tools.
struct GameConfigurationAttribute {};

/// Names the variants in which the game is built, and picks the current one when it is loaded.
class GameConfiguration : public engine::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Norvak/GameConfiguration";

    struct Configuration {
        std::string name;

        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<Configuration>& type);
    };
    using ConfigurationList = ConstantIndexedList<Configuration>;

    struct AutoSelectPair {
        Platform platform = runningPlatform;
        int configurationId = 0;

        static void describe(engine::TypeBuilder<AutoSelectPair>& type);
    };

    static Ref<GameConfiguration> Shared();

    int CurrentConfigurationID() const { return cachedCurrentID_; }
    /// Null when the current id names none.
    const Configuration* CurrentConfiguration() const;
    bool autoConfiguration() const { return !Configurations.has(CustomConfigurationID); }
    int determineConfiguration(Platform platform) const;

    /// Fixes the configuration, if it names one. A change counts from the next load.
    int CustomConfigurationID = -1;
    ConfigurationList Configurations;
    std::vector<AutoSelectPair> autoSelectPairs;
    int autoSelectDefaultID = 0;

    static void describe(engine::TypeBuilder<GameConfiguration>& type);

private:
    void whenLoaded() override;

    int cachedCurrentID_ = 0;
};

/// Holds the one resource that was chosen when the game was prepared.
class AResourceSelector : public engine::Asset {
public:
    Ref<engine::Object> ResourceObject() const { return resource_; }

    static void describe(engine::TypeBuilder<AResourceSelector>& type);

private:
    Ref<engine::Object> resource_;
};

class ConfigurationBasedResource : public AResourceSelector {};
class PlatformBasedResource : public AResourceSelector {};

}  // namespace quillon::Norvak
