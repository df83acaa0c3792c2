#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon {

/// From the current base path. A failure is only logged.
void loadSoundPackage(const std::string& fileName);

/// Loads the banks that are needed for the whole run. In a sound designer's build, U reloads them.
class KXAkBank : public engine::Component {
public:
    std::vector<std::string> packages;  ///< File names.
    std::vector<std::string> banks;
    Event<> onReload;

    /// The one created last, or none.
    static Ref<KXAkBank> Shared();

    void load();
    /// Unloads every package, not only its own.
    void unload();
    void Destroy() { unload(); }

    static void describe(engine::TypeBuilder<KXAkBank>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    int loadCounter_ = 0;  ///< Frames until a reload loads again.
};

/// Tells an editor which kind of sound name a field holds.
struct AkPropertyAttribute {
    enum class Type { Event, Bank, Switch, SwitchState, State, StateState };

    Type type = Type::Event;
};

namespace Norvak {

class RawAssetsManager;

namespace Sound {

/// An inventory of bank files, for tools.
class SoundbankManager : public engine::Asset {
public:
    struct BankInfo {
        std::string name;
        std::vector<std::string> extraFiles;
        std::string path;

        static void describe(engine::TypeBuilder<BankInfo>& type);
    };

    Ref<RawAssetsManager> rawAssets;
    std::vector<BankInfo> banks;
    std::map<std::string, BankInfo> fastBanks;

    static void describe(engine::TypeBuilder<SoundbankManager>& type);

private:
    void whenLoaded() override;
};

}  // namespace Sound

}  // namespace Norvak

}  // namespace quillon
