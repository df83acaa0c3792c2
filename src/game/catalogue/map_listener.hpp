#pragma once

#include "platform/storage/level_path.hpp"

namespace quillon {

/// Hears from the catalogue when levels open and close, to load and free what they need.
class MapListener {
public:
    virtual ~MapListener() = default;

    /// A level is about to open, or with `LevelPath::noGame` the menu map.
    virtual void openingMap(const LevelPath& path, const std::optional<LevelPath>& oldPath) = 0;
    /// `path` is none for a level that was part of the scene.
    virtual void closingMap(const std::optional<LevelPath>& path,
                            const std::optional<LevelPath>& nextPath) = 0;
    virtual bool isAssetsReadyForMap(const LevelPath& path) = 0;
};

}  // namespace quillon
