#include "pipeline/check/content_check.hpp"

#include <cstdlib>

#include "engine/render/shader.hpp"
#include "engine/runtime/runtime.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

namespace fs = std::filesystem;

/// Collects the logged errors, each once, and gives the runtime a data folder to throw away.
class CheckSession {
public:
    explicit CheckSession(std::vector<std::string>& faults) {
        std::string pattern = fs::temp_directory_path() / "quillon-check-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("a temporary folder cannot be made");
        }
        dataDir = pattern;
        engine::log::redirect([&faults](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error && std::ranges::count(faults, line) == 0) {
                faults.emplace_back(line);
            }
        });
    }

    CheckSession(const CheckSession&) = delete;

    ~CheckSession() {
        engine::log::redirect({});
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    fs::path dataDir;
};

/// One that is included may leave things to those who include it, and is checked as part of them.
void checkFinishedTemplates(const std::vector<ContentFile>& files) {
    const Names included = includedPaths(files);
    for (const ContentFile& file : files) {
        if (!included.contains("/" + file.assetPath())) {
            checkAnimations(file);
        }
    }
}

/// In the game a shader is compiled only once something draws with it.
void compileShaders(const std::vector<ContentFile>& files) {
    for (const ContentFile& file : files) {
        if (const Ref<engine::Shader> shader = file.loaded.as<engine::Shader>()) {
            for (const auto variant :
                 {engine::Shader::Variant::Textured, engine::Shader::Variant::Untextured}) {
                shader->onDevice(variant);
            }
        }
    }
}

std::vector<std::string> unusedTypes(const std::vector<ContentFile>& files) {
    std::set<const engine::TypeInfo*> placed;
    for (const ContentFile& file : files) {
        if (const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>()) {
            for (const auto& component : root->componentsInChildren<engine::Component>(true)) {
                placed.insert(&component->typeInfo());
            }
        }
    }
    std::vector<std::string> names;
    for (const engine::TypeInfo* type : engine::TypeInfo::allRegistered()) {
        const bool isUsed = std::ranges::any_of(placed, [type](const engine::TypeInfo* other) {
            return other == type || other->derivesFrom(*type);
        });
        if (!isUsed && type->canCreate() &&
            type->derivesFrom(engine::typeOf<engine::Component>())) {
            names.push_back(type->name());
        }
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace

CheckReport checkContent(const Folders& folders) {
    CheckReport report;
    {
        const CheckSession session(report.faults);
        const engine::Runtime runtime(
            {.dataDir = session.dataDir, .contentDirs = {folders.content, folders.generated}});
        const std::vector<ContentFile> files = loadAllContent(folders);
        // What a check throws is one more fault, and the checks after it still run: a damaged
        // file can leave a later check without what it needs.
        engine::guarded(nullptr, [&] { checkDistinctPaths(files); });
        engine::guarded(nullptr, [&] { checkNames(files, folders); });
        engine::guarded(nullptr, [&] { checkFinishedTemplates(files); });
        engine::guarded(nullptr, [&] { checkCatalogue(files); });
        engine::guarded(nullptr, [&] { checkMeleeReach(files); });
        engine::guarded(nullptr, [&] { checkWrapWidths(files); });
        engine::guarded(nullptr, [&] { checkStarts(files); });
        engine::guarded(nullptr, [&] { compileShaders(files); });
        report.files = static_cast<int>(files.size());
        engine::guarded(nullptr, [&] { report.unusedTypes = unusedTypes(files); });
    }
    return report;
}

}  // namespace quillon::pipeline
