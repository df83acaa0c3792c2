/*
 * Describes the asset's list and its entries to the engine field by field, and registers the asset
 * type so that it can be created.
 */
#include "game/resources/objects_to_cash.hpp"

namespace quillon {

void ObjectsToCash::ObjectProps::describe(engine::TypeBuilder<ObjectProps>& type) {
    type.field("obj", &ObjectProps::obj)
        .field("generateInstantiateFunc", &ObjectProps::generateInstantiateFunc);
}

void ObjectsToCash::describe(engine::TypeBuilder<ObjectsToCash>& type) {
    type.field("objList", &ObjectsToCash::objList);
}
ENGINE_REGISTER(ObjectsToCash);

}  // namespace quillon
