#pragma once

#include <string>
#include <string_view>

#include "engine/data/reader.hpp"

namespace engine {

/// Shared data that is not in the scene. The library owns every asset; hold one by Ref.
///
/// A YAML file with a `type` key is an asset of that registered type, and its other keys are the
/// fields. A loaded asset lasts until `unloadUnusedAssets` finds no Ref to it. One made in code
/// lasts until a frame ends with no Ref to it.
class Asset : public Object {
public:
    /// Empty for one made in code or written in place.
    const std::string& assetPath() const { return path_; }
    /// At first, the last part of its path.
    const std::string& assetName() const { return name_; }
    void setAssetName(std::string name) { name_ = std::move(name); }

    /// What "path#name" refers to, such as a sprite of a sheet.
    virtual Ref<Object> assetPart(std::string_view /*name*/) { return nullptr; }

    std::string logName() const override;

private:
    friend class AssetLibrary;

    /// After its fields are read or copied, with the assets that they refer to loaded.
    virtual void whenLoaded() {}
    virtual void whenUnloaded() {}

    std::string path_;
    std::string name_;
};

/// See `load`.
RefBase loadObject(std::string_view path, Cast cast);
/// Hands a new asset to the library.
void adoptAsset(Asset* asset);

/// The asset or template at a path without extension, such as "Shared/GameValues": the same one
/// each time. A component type or interface gives that of the template's root. A miss or another
/// type quietly gives none; faults in the file are logged. A document is there before the
/// references in it are followed, so that documents may refer to one another in a circle; any other
/// file that is asked for again by what its own loader led to load (a cut-out whose sheet is the
/// cut-out) gives none, with a line that names the chain.
template <class T>
Ref<T> load(std::string_view path) {
    Ref<T> loaded;
    static_cast<RefBase&>(loaded) = loadObject(path, &castTo<T>);
    return loaded;
}

/// The content file that `loaded` was read from, where reading it, or the files that it led to
/// read, logged an error (a field it does not know, a value out of range and the like, each read
/// on as a default); else empty. An object of a template, or one of its components, was read from
/// the template's file.
std::string faultyFileOf(const Object& loaded);

template <class T, class... Args>
Ref<T> createAsset(Args&&... args) {
    T* created = new T(std::forward<Args>(args)...);
    adoptAsset(created);
    return created;
}

/// At the end of the frame, frees the assets and templates that no Ref points at or into.
void unloadUnusedAssets();

}  // namespace engine
