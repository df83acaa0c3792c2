/*
 * Finds every loadable file in the content folders, loads it and gives the checks a common view of
 * it. loadAllContent() pairs each loaded asset with its parsed YAML, and the visitors walk that
 * document so that a fault can be traced to a place in the file. The lookups across files,
 * includedPaths() and checkDistinctPaths(), work on the list that it returns.
 */
#include "pipeline/check/content_index.hpp"

#include "engine/data/asset_sources.hpp"

namespace quillon::pipeline {
namespace {

namespace fs = std::filesystem;

// Goes depth first, in the order of the document, which is why placeOf() can speak of a first
// match.
void visitValues(const engine::Node& node, engine::FunctionRef<void(const engine::Node&)> visit) {
    if (node.isScalar()) {
        visit(node);
        return;
    }
    for (const engine::Node& child : node.isMap() ? node.entries() : node.items()) {
        visitValues(child, visit);
    }
}

// A map is visited before what it contains, and the walk goes on into it, so nested maps are
// visited too. Single values end the walk.
void visitMaps(const engine::Node& node, engine::FunctionRef<void(const engine::Node&)> visit) {
    if (node.isMap()) {
        visit(node);
    }
    if (node.isMap() || node.isList()) {
        for (const engine::Node& child : node.isMap() ? node.entries() : node.items()) {
            visitMaps(child, visit);
        }
    }
}

std::set<std::string> loadableFiles(const Folders& folders) {
    const std::vector<std::string> extensions = engine::assetExtensions();
    // As a set it gives a sorted order, the same on each run, and a name that occurs in both
    // folders appears once.
    std::set<std::string> names;
    for (const fs::path& folder : {folders.content, folders.generated}) {
        std::error_code missing;
        // With the error code, a folder that does not exist gives an empty walk instead of an
        // exception.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing)) {
            if (std::ranges::count(extensions, entry.path().extension().string()) > 0) {
                // Relative to its folder and with forward slashes: maps/a.yaml under either folder
                // becomes just that.
                names.insert(entry.path().lexically_relative(folder).generic_string());
            }
        }
    }
    return names;
}

engine::Node parseQuietly(const std::string& name) {
    try {
        return engine::parseContentDocument(name).value_or(engine::Node{});
    } catch (const engine::DataError&) {
        return {};  // Loading it has said why.
    }
}

}  // namespace

void ContentFile::forEachValue(engine::FunctionRef<void(const engine::Node&)> visit) const {
    visitValues(document, visit);
}

void ContentFile::forEachMap(engine::FunctionRef<void(const engine::Node&)> visit) const {
    visitMaps(document, visit);
}

std::string ContentFile::placeOf(std::string_view text) const {
    std::string place;
    forEachValue([&](const engine::Node& value) {
        // The walk cannot be stopped early, so the test for an empty place keeps later matches
        // from replacing the first.
        if (place.empty() && value.text() == text) {
            place = value.where();
        }
    });
    return place.empty() ? name : place;
}

Names includedPaths(const std::vector<ContentFile>& files) {
    Names included;
    for (const ContentFile& file : files) {
        file.forEachValue([&](const engine::Node& value) {
            if (value.key() == "include") {
                // Taken as written, with the leading slash, so a comparison with assetPath() has
                // to add one.
                included.insert(value.text());
            }
        });
    }
    return included;
}

std::vector<ContentFile> loadAllContent(const Folders& folders) {
    std::vector<ContentFile> files;
    for (const std::string& name : loadableFiles(folders)) {
        // The entry stays even if loading yields nothing, so the checks must test what they take
        // from it. The reference holds only until the next emplace_back().
        ContentFile& file = files.emplace_back(ContentFile{name});
        file.loaded = engine::load<engine::Object>(file.assetPath());
        if (name.ends_with(".yaml")) {
            file.document = parseQuietly(name);
        }
    }
    return files;
}

void checkDistinctPaths(const std::vector<ContentFile>& files) {
    std::map<std::string, std::string> namesByPath;
    for (const ContentFile& file : files) {
        // The path lacks the extension, so maps/a.png and maps/a.yaml collide. emplace() keeps the
        // first name, and each later file is reported against that one.
        const auto [first, isNew] = namesByPath.emplace(file.assetPath(), file.name);
        if (!isNew) {
            engine::log::error("{}: {} has the same path", file.name, first->second);
        }
    }
}

}  // namespace quillon::pipeline
