/*
 * Loads and unloads the sound banks that each stretch of levels needs, with the packages they
 * name. whenLoaded() builds the lookup by name and, if none is stored, the table of spans, which
 * findBanks() reads when a map opens, closes or is checked for readiness. Without a raw asset
 * manager the loading and unloading calls do nothing, and maps count as ready. addBasePath()
 * stands apart and tells the sound engine which folders to read.
 */
#include "animation/sound/package_manager.hpp"

#include <filesystem>

#include "animation/sound/sound_banks.hpp"
#include "engine/audio/audio.hpp"

namespace quillon {

namespace audio = engine::audio;

namespace {

// The package is loaded by its bare file name, so the base path points at its folder meanwhile. It
// then goes back to the default, not to whatever was set before.
void loadPackageAt(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const std::filesystem::path file = path;
    audio::setBasePath(file.parent_path());
    loadSoundPackage(file.filename());
    audio::setBasePath(audio::defaultBasePath);
}

}  // namespace

void KXAkPackageManager::Bank::describe(engine::TypeBuilder<Bank>& type) {
    type.field("bank", &Bank::bank).field("packageName", &Bank::packageName);
}

void KXAkPackageManager::Range::describe(engine::TypeBuilder<Range>& type) {
    type.field("startInclusive", &Range::startInclusive)
        .field("endExclusive", &Range::endExclusive);
}

void KXAkPackageManager::BankWithRange::describe(engine::TypeBuilder<BankWithRange>& type) {
    type.base<Bank>().field("requiredRanges", &BankWithRange::requiredRanges);
}

void KXAkPackageManager::describe(engine::TypeBuilder<KXAkPackageManager>& type) {
    type.field("rawAssetGroup", &KXAkPackageManager::rawAssetGroup)
        .field("banks", &KXAkPackageManager::banks)
        .field("banksWithoutRange", &KXAkPackageManager::banksWithoutRange)
        .field("indexes", &KXAkPackageManager::indexes)
        .field("values", &KXAkPackageManager::values);
}
ENGINE_REGISTER(KXAkPackageManager);

void KXAkPackageManager::Bank::load(KXAkPackageManager& manager,
                                    Norvak::RawAssetsManager& rawAssets) const {
    // The insertion succeeds once per name, so banks that share a package ask for it once.
    // unload() leaves the name in the set, and a later load() then asks for the bank alone.
    if (hasPackage() && manager.loadedPackages_.insert(packageName).second) {
        rawAssets.load(packageName, &loadPackageAt);
    }
    audio::loadBank(bank);
}

void KXAkPackageManager::Bank::unload() const {
    audio::unloadBank(bank);
}

void KXAkPackageManager::whenLoaded() {
    // Copying into plain banks drops the ranges, which the lookup by name does not use.
    std::vector<Bank> all = banksWithoutRange;
    all.insert(all.end(), banks.begin(), banks.end());
    for (const Bank& each : all) {
        if (!banksFast_.emplace(each.bank, each).second) {
            throw std::invalid_argument("the bank " + each.bank + " is listed twice");
        }
    }
    if (indexes.empty()) {
        deriveSpans();
    }
}

// Cuts the levels at each start and end of a range, so that the banks needed cannot change within
// a span. With numbers for paths, bank 0 over 1 to 5 and bank 1 over 3 to 8 give the borders 1, 3,
// 5, 8 and the lists {0}, {0, 1}, {1}, {}. The lists hold positions in `banks`, so its order must
// not change afterwards.
void KXAkPackageManager::deriveSpans() {
    std::set<LevelPath> borders;
    for (const BankWithRange& bank : banks) {
        for (const Range& range : bank.requiredRanges) {
            borders.insert({range.startInclusive, range.endExclusive});
        }
    }
    indexes.assign(borders.begin(), borders.end());
    values.clear();
    for (const LevelPath& start : indexes) {
        const auto covers = [&start](const Range& range) {
            return range.startInclusive <= start && start < range.endExclusive;
        };
        PackageList& needed = values.emplace_back();
        for (int index = 0; index < std::ssize(banks); ++index) {
            if (std::ranges::any_of(banks[index].requiredRanges, covers)) {
                needed.push_back(index);
            }
        }
    }
}

Ref<Norvak::RawAssetsManager> KXAkPackageManager::rawAssetManager() const {
    return rawAssetGroup ? rawAssetGroup->Current() : nullptr;
}

auto KXAkPackageManager::findBanks(const LevelPath& path) const
    -> std::vector<const BankWithRange*> {
    std::vector<const BankWithRange*> found;
    // Counts the spans that start at or before the path; the last of those holds it. In the
    // example at deriveSpans(), path 4 gives 2 and so the list {0, 1}, while path 0 gives 0 and no
    // banks.
    if (const auto spansBegun = std::ranges::upper_bound(indexes, path) - indexes.begin()) {
        for (const int index : values.at(spansBegun - 1)) {
            found.push_back(&banks.at(index));
        }
    }
    return found;
}

void KXAkPackageManager::openingMap(const LevelPath& path,
                                    const std::optional<LevelPath>& oldPath) {
    // An empty `oldPath` differs from any path, so a first map loads its banks, while reopening
    // the same map loads nothing.
    if (rawAssetManager() && path != oldPath) {
        for (const Bank* bank : findBanks(path)) {
            bank->load(*this, *rawAssetManager());
        }
    }
}

void KXAkPackageManager::closingMap(const std::optional<LevelPath>& path,
                                    const std::optional<LevelPath>& nextPath) {
    if (rawAssetManager() && path && path != nextPath) {
        for (const Bank* bank : findBanks(*path)) {
            bank->unload();
        }
    }
}

bool KXAkPackageManager::isAssetsReadyForMap(const LevelPath& path) {
    const Ref<Norvak::RawAssetsManager> files = rawAssetManager();
    return !files || std::ranges::all_of(findBanks(path), [&files](const Bank* bank) {
        return !bank->hasPackage() || files->isAssetReady(bank->packageName);
    });
}

const KXAkPackageManager::Bank* KXAkPackageManager::findBank(const std::string& name) const {
    const auto entry = banksFast_.find(name);
    return rawAssetManager() && entry != banksFast_.end() ? &entry->second : nullptr;
}

void KXAkPackageManager::loadBank(const std::string& name) {
    if (const Bank* bank = findBank(name)) {
        bank->load(*this, *rawAssetManager());
    }
}

void KXAkPackageManager::unloadBank(const std::string& name) {
    if (const Bank* bank = findBank(name)) {
        bank->unload();
    }
}

void KXAkPackageManager::addBasePath(const std::string& directory, const std::string& fileName,
                                     const std::string& fullFilePath) {
    if (linkFolder_.empty()) {
        linkFolder_ = NorvakPlugin::SafeDataPath() + "/" + PACKAGE_FOLDER;
        // A false result means the folder was already there, and links left in it are then
        // deleted.
        if (!std::filesystem::create_directories(linkFolder_)) {
            NorvakPlugin::DeleteSymlinksInFolder(linkFolder_);
        }
    }
    const bool linked =
        NorvakPlugin::CreateSymbolicLink(linkFolder_ + "/" + fileName, fullFilePath) != 0;
    // Linked files share one folder, which is added once; if linking fails, the file's own
    // directory is added instead.
    const std::string& path = linked ? linkFolder_ : directory;
    if (addedPaths_.insert(path).second) {
        // The path is added within the arguments of the log call, so taking out the log would take
        // out the adding too.
        NorvakPlugin::NativeLog(fmt::format("add base path: {} result: {}", path,
                                            engine::enumName(audio::addBasePath(path))));
    }
}

}  // namespace quillon
