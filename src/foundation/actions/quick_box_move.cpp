/*
 * Lets position animations drive a UI box, with depth taken from and written to its transform.
 */
#include "engine/ui/box.hpp"
#include "foundation/actions/quick_animations.hpp"

namespace quillon {

Vec3 QARectMove::position() const {
    return engine::toVec3(tr->position(), tr->transform().localPosition().z);
}

void QARectMove::setPosition(Vec3 position) {
    tr->setPosition(position);
    // Reads the local position after the box has moved, so that only z is replaced.
    tr->transform().setLocalPosition(engine::toVec3(tr->transform().localPosition(), position.z));
}

void QARectMove::describe(engine::TypeBuilder<QARectMove>& type) {
    type.base<QAPositions>().field("tr", &QARectMove::tr);
}
ENGINE_REGISTER(QARectMove);

}  // namespace quillon
