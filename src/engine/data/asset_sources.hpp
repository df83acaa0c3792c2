#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.hpp"
#include "engine/data/node.hpp"

// Where assets come from, and how each kind of file becomes one.
namespace engine {

/// Files by their content path with extension, such as "Quillon/levels.yaml".
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::optional<std::string> read(const std::string& file) const = 0;
    /// The parse of the document `file`, throwing as `Node::parse` does; none when it is not
    /// here. Asked on the main thread only.
    virtual std::optional<Node> document(const std::string& file) const;
};

/// Mounted sources are searched after the content folders, in the order mounted.
void mountAssets(std::shared_ptr<AssetSource> source);
/// What was loaded from it stays loaded.
void unmountAssets(const AssetSource& source);
/// From the content folders or a mounted source; none when no one has it. Throws a DataError that
/// names the file when it is in a content folder but cannot be read: no plain file, not to be
/// opened, or over the ceiling of a file read whole.
std::optional<std::string> readContentFile(const std::string& file);
/// The parse of the document that `readContentFile` would read, throwing as `Node::parse` does,
/// and as `readContentFile` does for a file that cannot be read.
std::optional<Node> parseContentDocument(const std::string& file);

/// Begins to read and parse, on threads of their own, the document at a content path such as
/// "/Things/lamp" and those that it names, so that loading them later finds them parsed.
void prefetchDocuments(std::string_view path);
/// Drops what was read ahead, for content files that have been written since.
void forgetPrefetchedDocuments();

/// Makes an asset with `createAsset` from a file's bytes, or throws.
using AssetLoader = Ref<Asset> (*)(const std::string& file, const std::string& bytes);
bool registerAssetLoader(std::string extension, AssetLoader loader);
/// ".yaml", and then every extension that has a loader.
std::vector<std::string> assetExtensions();

/// A template from text rather than from a file; none after a logged fault. It lasts like a loaded
/// one.
Ref<SceneObject> parseTemplate(std::string_view yaml, std::string name = "inline");

}  // namespace engine

/// ENGINE_ASSET_LOADER(".png", loadTexture);
#define ENGINE_ASSET_LOADER(extension, loader)                               \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(loads, __LINE__) = \
        ::engine::registerAssetLoader(extension, loader)
