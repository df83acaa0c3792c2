#pragma once

#include "logic/graph/map_object.hpp"

namespace quillon {

class SBItemInterface;

/// A part of a block that is an instance of an item template.
class KXMapCustomComponent : public KXMapComponent {
public:
    int objectIndex = 0;  ///< The entry of the editor's palette.
    Ref<SBItemInterface> objectRes;
    Color color = Color::neutral();
    bool overrideLayer = false;  ///< The instance takes the layer of this object.
    Callback<void(SBItemInterface&)> itemGenerated;

    void init(KXMap& map) override;
    /// None without a template.
    Ref<SBItemInterface> generateObject();

    static void describe(engine::TypeBuilder<KXMapCustomComponent>& type);
};

}  // namespace quillon
