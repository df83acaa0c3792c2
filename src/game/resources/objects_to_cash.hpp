#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The editing tools' list of what the resource cache should have a slot for.
class ObjectsToCash : public engine::Asset {
public:
    static constexpr std::string_view ASSET_PATH = "Assets/Resources/Shared/ObjectsToCash.asset";
    static constexpr std::string_view RESOURCE_PATH = "Shared/ObjectsToCash";

    struct ObjectProps {
        Ref<engine::Object> obj;
        bool generateInstantiateFunc = false;

        static void describe(engine::TypeBuilder<ObjectProps>& type);
    };

    std::vector<ObjectProps> objList;

    static Ref<ObjectsToCash> Construct() { return engine::createAsset<ObjectsToCash>(); }

    static void describe(engine::TypeBuilder<ObjectsToCash>& type);
};

}  // namespace quillon
