/*
 * Tells the engine's type system which field of each class to expose, and registers both classes
 * with it.
 */
#include "terrain/polygon/ground.hpp"

namespace quillon {

void TM2GroundType::describe(engine::TypeBuilder<TM2GroundType>& builder) {
    builder.field("kind", &TM2GroundType::type);
}
ENGINE_REGISTER(TM2GroundType);

void TM2Ground::describe(engine::TypeBuilder<TM2Ground>& builder) {
    builder.field("type", &TM2Ground::type);
}
ENGINE_REGISTER(TM2Ground);

}  // namespace quillon
