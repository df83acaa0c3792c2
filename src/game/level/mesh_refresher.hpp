#pragma once

#include <string>

namespace quillon {

/// A level object whose mesh an editing tool can rebuild.
class HasMeshToRefresh {
public:
    virtual ~HasMeshToRefresh() = default;
    virtual std::string getMeshRefresherEditorType() const = 0;
    virtual void refreshMesh() = 0;
};

}  // namespace quillon
