/*
 * Finds assets and templates by path, reads them on first use and frees them once nothing refers
 * to them. A load looks through what is already there, then tries each known extension, handing
 * the file to the document reader or to a registered loader. New assets wait in made_ until claim
 * enters them in loaded_ under their file, while templates go straight there. The end of a frame
 * frees made assets without a Ref and, on request, loaded ones too.
 */
#include "engine/data/asset_library.hpp"

#include <algorithm>

#include "engine/core.hpp"
#include "engine/data/template_builder.hpp"
#include "engine/scene/tree_copier.hpp"

namespace engine {

namespace {

const std::string documentExtension = ".yaml";

// Made at the first call, so that a loader can be registered while the statics of other files are
// still being set up, in whatever order.
std::map<std::string, AssetLoader>& loaders() {
    static std::map<std::string, AssetLoader> byExtension;
    return byExtension;
}

// Copies each reference as it stands, so that the copy of an asset shares what the original refers
// to.
class KeepReferences final : public Relinker {
    void relink(RefBase& to, const RefBase& from) override { to = from; }
};

// For a tree only the Refs from outside count, as those among its own objects would keep it for
// ever.
bool isReferredTo(const Object& loaded) {
    const auto* tree = dynamic_cast<const SceneObject*>(&loaded);
    return (tree ? TreeCopier(*tree).outsideRefCount() : loaded.refCount()) > 0;
}

// An empty part means the whole. Only assets have parts, so a part asked of a template gives none.
RefBase viewOfPart(Object* whole, std::string_view part, Cast cast) {
    if (whole && !part.empty()) {
        auto* asset = dynamic_cast<Asset*>(whole);
        whole = asset ? asset->assetPart(part).get() : nullptr;
    }
    return whole ? viewAs(*whole, cast) : RefBase();
}

}  // namespace

// The first loader for an extension stays; a later one is dropped and answered with false.
bool registerAssetLoader(std::string extension, AssetLoader loader) {
    return loaders().emplace(std::move(extension), loader).second;
}

std::vector<std::string> assetExtensions() {
    std::vector<std::string> extensions{documentExtension};
    for (const auto& [extension, loader] : loaders()) {
        extensions.push_back(extension);
    }
    return extensions;
}

RefBase viewAs(Object& found, Cast cast) {
    if (void* view = cast(found)) {
        return {&found, view};
    }
    if (auto* component = dynamic_cast<Component*>(&found)) {
        SceneObject& object = component->object();
        // From a component only its object and that object's transform are tried, not the other
        // components beside it.
        Object& wanted = cast(object) ? static_cast<Object&>(object) : object.transform();
        return cast(wanted) ? RefBase(&wanted, cast(wanted)) : RefBase();
    }
    if (auto* object = dynamic_cast<SceneObject*>(&found)) {
        for (const Ref<Component>& component : object->components<Component>()) {
            if (void* view = cast(*component)) {
                return {component.get(), view};
            }
        }
    }
    return {};
}

RefBase AssetLibrary::load(std::string_view path, Cast cast) {
    path.remove_prefix(path.starts_with('/') ? 1 : 0);
    const std::size_t hash = path.find('#');
    const std::string whole(path.substr(0, hash));
    // "/Art/Hero#idle" becomes the whole "Art/Hero" and the part "idle". Without a '#', find gives
    // npos, and the substr above takes the full path.
    const std::string_view part = hash == path.npos ? "" : path.substr(hash + 1);

    // What is loaded comes first, so that asking again does not touch the disk. A document is
    // there before the references in it are followed, so that they may lead round to it.
    const std::string stem = whole + ".";
    // The map is sorted, so all files that begin with "Art/Hero." lie side by side from the lower
    // bound on.
    for (auto entry = loaded_.lower_bound(stem);
         entry != loaded_.end() && entry->first.starts_with(stem); ++entry) {
        // A further dot means a file of another path: "Art/Hero.idle.png" belongs to
        // "Art/Hero.idle", not to "Art/Hero".
        if (entry->first.find('.', stem.size()) == std::string::npos) {
            if (RefBase view = viewOfPart(entry->second.get(), part, cast); view.asObject()) {
                return view;
            }
        }
    }
    // Any other file is there only once its loader is done, and asked for by what it led to load,
    // it would be loaded again, round and round. A file of another kind may answer instead.
    std::string unfinished;
    for (const std::string& extension : assetExtensions()) {
        const std::string file = whole + extension;
        // A file that failed has an entry too, a null one, and so is not read again at each
        // request.
        if (loaded_.contains(file)) {
            continue;
        }
        if (isLoading(file)) {
            unfinished = file;
        } else if (RefBase view = viewOfPart(loadFile(whole, extension), part, cast);
                   view.asObject()) {
            return view;
        }
    }
    if (!unfinished.empty()) {
        refuseCycle(whole, unfinished);
    }
    return {};
}

AssetLibrary::Loading::Loading(AssetLibrary& library, const std::string& file) : library_(library) {
    library_.loading_.push_back(file);
}

// Loads nest and the marker is a local of loadFile, so the last entry is its own. The chains are
// forgotten only when the outermost load ends, since one chain may be met several times within it.
AssetLibrary::Loading::~Loading() {
    library_.loading_.pop_back();
    if (library_.loading_.empty()) {
        library_.refusedChains_.clear();
    }
}

bool AssetLibrary::isLoading(const std::string& file) const {
    return std::ranges::find(loading_, file) != loading_.end();
}

// With a.yaml, b.png and c.png loading, a request for b.png by the last gives "b.png -> c.png ->
// b.png". Files before the circle are left out, and loading_.back() is the one that asked.
void AssetLibrary::refuseCycle(const std::string& path, const std::string& file) {
    std::string chain;
    for (auto each = std::ranges::find(loading_, file); each != loading_.end(); ++each) {
        chain += *each + " -> ";
    }
    chain += file;
    // A reader may ask for a reference twice: as what it wants, and then as anything at all. Once
    // the load that met it is over, the files of the chain are refused, and quietly so.
    if (refusedChains_.insert(chain).second) {
        log::error("{}: '{}' refers to itself ({})", loading_.back(), path, chain);
    }
}

// Climbs from a component to its object and on to the root of the tree, because loaded_ holds only
// roots. What was made in code matches no entry and gives an empty string.
std::string AssetLibrary::faultyFileOf(const Object& loaded) const {
    const Object* root = &loaded;
    if (const auto* component = dynamic_cast<const Component*>(root)) {
        root = &component->object();
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(root)) {
        root = &object->transform().root().object();
    }
    for (const auto& [file, object] : loaded_) {
        if (object.get() == root) {
            return readWithFaults_.contains(file) ? file : "";
        }
    }
    return "";
}

// A missing file leaves no entry and is looked for again next time; one that failed leaves a null
// entry. Both answer null.
Object* AssetLibrary::loadFile(const std::string& path, const std::string& extension) {
    const std::string file = path + extension;
    const Loading loading(*this, file);
    // Each fault is logged where it is met, and the file is read on with a default in its place.
    const std::size_t errorsBefore = log::errorsWritten();
    try {
        if (extension == documentExtension) {
            if (const Node* parsed = document(file)) {
                loadDocument(*parsed, path, file);
            }
        } else if (const auto bytes = readContentFile(file)) {
            // The extension came from this same map through assetExtensions, so `at` finds it.
            Asset& asset = *loaders().at(extension)(file, *bytes);
            claim(asset, path, file);
            asset.whenLoaded();
        }
    } catch (const DataError& error) {
        log::error("{}", error.what());
        // Does not replace an entry: a document that failed after it was entered stays, read in
        // part, as others may already refer to it.
        loaded_.try_emplace(file);
    } catch (const std::exception& error) {
        log::error("{}: {}", file, error.what());
        loaded_.try_emplace(file);
    }
    // Compared after the catch blocks, so that their own lines count, as do errors from loads
    // nested in this one. A clean reading takes away an older mark.
    if (log::errorsWritten() != errorsBefore) {
        readWithFaults_.insert(file);
    } else {
        readWithFaults_.erase(file);
    }
    const auto found = loaded_.find(file);
    return found == loaded_.end() ? nullptr : found->second.get();
}

const Node* AssetLibrary::document(const std::string& file) {
    if (const auto found = documents.find(file); found != documents.end()) {
        // Map nodes do not move, so the pointer holds while nested loads add further documents.
        return &found->second;
    }
    // Else each of its users would read and parse it again, as much as a megabyte each time.
    if (const auto failed = faultyDocuments_.find(file); failed != faultyDocuments_.end()) {
        throw DataError(failed->second);
    }
    try {
        std::optional<Node> parsed = prefetcher.take(file);
        if (!parsed) {
            parsed = parseContentDocument(file);
        }
        if (!parsed) {
            return nullptr;
        }
        // Its users would otherwise only say that they miss it.
        if (parsed->isNull()) {
            parsed->fail("the file holds nothing");
        }
        if (!parsed->isMap()) {
            parsed->fail(fmt::format("the file holds {}, where a content file holds a map",
                                     parsed->isList() ? "a list" : "a single value"));
        }
        return &documents.emplace(file, std::move(*parsed)).first->second;
    } catch (const DataError& error) {
        // Keeps the words of the fault, so that later calls throw the same message without
        // parsing.
        faultyDocuments_.emplace(file, error.what());
        throw;
    }
}

void AssetLibrary::loadDocument(const Node& document, const std::string& path,
                                const std::string& file) {
    const Node* typeName = document.find("type");
    if (!typeName) {
        buildTemplate(document, path, file);
        return;
    }
    const TypeInfo* type = TypeInfo::find(typeName->text());
    // Owned here until it proves to be an asset, so that a type of another kind is freed when fail
    // throws.
    std::unique_ptr<Object> created(type && type->canCreate() ? type->create() : nullptr);
    auto* asset = dynamic_cast<Asset*>(created.get());
    if (!asset) {
        typeName->fail(fmt::format("unknown asset type '{}'", typeName->text()));
    }
    adopt(static_cast<Asset*>(created.release()));
    // Entered before its fields are read: if A refers to B and B back to A, B finds A here, with
    // its fields still incomplete. B's whenLoaded then runs before A's.
    claim(*asset, path, file);
    Reader().readFields(document, *type, TypeInfo::addressOf(*asset), {"type"});
    asset->whenLoaded();
}

SceneObject& AssetLibrary::buildTemplate(const Node& document, const std::string& path,
                                         const std::string& key) {
    TemplateBuilder builder;
    std::unique_ptr<SceneObject> tree = builder.buildTree(document, path);
    SceneObject& root = *tree;
    // The tree is entered before its fields are read, so that references in them may lead back to
    // it. Moving the pointer leaves the object where it is, and `root` stays valid.
    loaded_[key] = std::move(tree);
    builder.readFields();
    return root;
}

// The asset must still be in made_, so a loader has to adopt what it makes and may not answer one
// that is already claimed.
void AssetLibrary::claim(Asset& asset, const std::string& path, const std::string& file) {
    const auto made = std::ranges::find(made_, &asset, &std::unique_ptr<Asset>::get);
    if (made == made_.end()) {
        throw std::logic_error("a loader must answer a new asset");
    }
    asset.path_ = path;
    if (asset.name_.empty()) {
        // "Shared/GameValues" gives "GameValues". Without a slash, npos + 1 wraps to 0 and the
        // full path is the name. A name that the loader set is kept.
        asset.name_ = path.substr(path.rfind('/') + 1);
    }
    loaded_[file] = std::move(*made);
    made_.erase(made);
}

// The asset gets no path and no entry in loaded_. It stays in made_, so the caller must hold it by
// Ref before the frame ends.
Asset& AssetLibrary::readInPlace(const Node& map, Reader& reader, Cast cast,
                                 const std::type_info& wanted) {
    std::unique_ptr<Object> created(reader.readNewObject(map, cast, wanted));
    auto* asset = dynamic_cast<Asset*>(created.get());
    if (!asset) {
        map.fail("only an asset can be written in place of a reference");
    }
    adopt(static_cast<Asset*>(created.release()));
    asset->whenLoaded();
    return *asset;
}

// The copy takes the name but not the path, and lives on as an asset made in code.
Asset& AssetLibrary::copy(const Asset& original) {
    auto* asset = static_cast<Asset*>(original.typeInfo().create());
    adopt(asset);
    asset->name_ = original.name_;
    KeepReferences relinker;
    original.typeInfo().copyFields(TypeInfo::addressOf(*asset), TypeInfo::addressOf(original),
                                   relinker);
    asset->whenLoaded();
    return *asset;
}

void AssetLibrary::adopt(Asset* asset) {
    made_.emplace_back(asset);
}

void AssetLibrary::release(Asset& asset) {
    const auto made = std::ranges::find(made_, &asset, &std::unique_ptr<Asset>::get);
    if (made != made_.end()) {
        // Taken out of the list before whenUnloaded runs, so that the hook finds no half-removed
        // entry.
        std::unique_ptr<Asset> taken = std::move(*made);
        made_.erase(made);
        dispose(std::move(taken));
        return;
    }
    const auto entry = std::ranges::find_if(
        loaded_, [&](const auto& each) { return each.second.get() == &asset; });
    if (entry != loaded_.end()) {
        dispose(std::move(loaded_.extract(entry).mapped()));
    }
}

// Goes one by one, so that each hook sees the containers whole. The made ones come last, which
// also catches any made while the loaded ones were freed.
void AssetLibrary::releaseEverything() {
    while (!loaded_.empty()) {
        dispose(std::move(loaded_.extract(loaded_.begin()).mapped()));
    }
    while (!made_.empty()) {
        std::unique_ptr<Asset> last = std::move(made_.back());
        made_.pop_back();
        dispose(std::move(last));
    }
}

void AssetLibrary::endFrame() {
    // Cleared first, so that a request made while freeing waits for the next frame.
    const bool unloading = std::exchange(unloadRequested, false);
    // Freeing one may leave another without a Ref.
    while (releaseUnreferencedMade() || (unloading && releaseUnreferencedLoaded())) {
    }
}

bool AssetLibrary::releaseUnreferencedMade() {
    std::vector<std::unique_ptr<Asset>> unused;
    for (auto& asset : made_) {
        if (asset->refCount() == 0) {
            unused.push_back(std::move(asset));
        }
    }
    if (unused.empty()) {
        return false;
    }
    // The moved-out slots are dropped before any hook runs, as a hook may itself change made_.
    std::erase(made_, nullptr);
    for (auto& asset : unused) {
        dispose(std::move(asset));
    }
    return true;
}

bool AssetLibrary::releaseUnreferencedLoaded() {
    bool released = false;
    for (auto entry = loaded_.begin(); entry != loaded_.end();) {
        // Steps on before the entry is extracted, which would leave an iterator to it unusable
        // here.
        const auto current = entry++;
        // Null entries go too, so a file that failed in its loader is read afresh when next asked
        // for. A faulty document is still refused from faultyDocuments_.
        if (!current->second || !isReferredTo(*current->second)) {
            dispose(std::move(loaded_.extract(current).mapped()));
            released = true;
        }
    }
    return released;
}

// The object is destroyed on return, after its hook. Templates have no hook, and null passes
// through.
void AssetLibrary::dispose(std::unique_ptr<Object> object) {
    if (auto* asset = dynamic_cast<Asset*>(object.get())) {
        guarded(asset, [&] { asset->whenUnloaded(); });
    }
}

}  // namespace engine
