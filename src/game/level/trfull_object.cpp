/*
 * Keeps a component's transform at hand, refusing one that belongs to another object.
 */
#include "game/level/trfull_object.hpp"

namespace quillon {

void KXTrfullObject::setTr(Ref<engine::Transform> tr) {
    if (&tr->object() != &object()) {
        throw std::logic_error("wrong transform is trying to be assigned");
    }
    tr_ = std::move(tr);
}

// A transform assigned before creation is kept; otherwise the component takes its own.
void KXTrfullObject::whenCreated() {
    if (!tr_) {
        tr_ = transform();
    }
}

}  // namespace quillon
