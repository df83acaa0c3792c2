#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/asset_sources.hpp"
#include "engine/data/document_prefetcher.hpp"

namespace engine {

/// `found` as the wanted class. A scene object also stands for its first component that fits, and
/// a component for its object. None when nothing does.
RefBase viewAs(Object& found, Cast cast);

/// Owns every asset and template.
class AssetLibrary {
public:
    AssetLibrary() = default;
    AssetLibrary(const AssetLibrary&) = delete;
    ~AssetLibrary() { releaseEverything(); }

    RefBase load(std::string_view path, Cast cast);
    /// Parsed once, or taken from `prefetcher`. Null when there is no such file; throws when it is
    /// malformed or holds anything but a map, naming the file and its line, and again so for each
    /// later call without reading it again.
    const Node* document(const std::string& file);
    SceneObject& buildTemplate(const Node& document, const std::string& path,
                               const std::string& key);
    Asset& readInPlace(const Node& map, Reader& reader, Cast cast, const std::type_info& wanted);
    Asset& copy(const Asset& original);
    void adopt(Asset* asset);

    /// See `faultyFileOf`.
    std::string faultyFileOf(const Object& loaded) const;

    void release(Asset& asset);
    void releaseEverything();
    void endFrame();

    std::vector<std::shared_ptr<AssetSource>> mounted;
    bool unloadRequested = false;
    std::map<std::string, Node> documents;
    /// Its threads touch nothing else here.
    DocumentPrefetcher prefetcher;

private:
    /// Marks a file as being loaded for as long as it lives.
    class Loading {
    public:
        Loading(AssetLibrary& library, const std::string& file);
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;
        ~Loading();

    private:
        AssetLibrary& library_;
    };

    Object* loadFile(const std::string& path, const std::string& extension);
    bool isLoading(const std::string& file) const;
    /// Logs that `file`, at `path`, is asked for again by what it led to load.
    void refuseCycle(const std::string& path, const std::string& file);
    void loadDocument(const Node& document, const std::string& path, const std::string& file);
    void claim(Asset& asset, const std::string& path, const std::string& file);
    bool releaseUnreferencedMade();
    bool releaseUnreferencedLoaded();
    static void dispose(std::unique_ptr<Object> object);

    /// By file. One that could not be read is null, so that it is reported once.
    std::map<std::string, std::unique_ptr<Object>> loaded_;
    std::vector<std::unique_ptr<Asset>> made_;
    /// By file, what was wrong with it.
    std::map<std::string, std::string> faultyDocuments_;
    /// The files whose reading, or that of what they led to read, logged an error.
    std::set<std::string> readWithFaults_;
    /// The files being loaded, each asked for by the one before.
    std::vector<std::string> loading_;
    /// Those told in the load now under way.
    std::set<std::string> refusedChains_;
};

}  // namespace engine
