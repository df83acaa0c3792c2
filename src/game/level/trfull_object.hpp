#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A component that keeps its own transform at hand.
class KXTrfullObject : public engine::Component {
public:
    Ref<engine::Transform> Tr() const { return tr_; }
    /// Throws when the transform is another object's.
    void setTr(Ref<engine::Transform> tr);

    /// The local position.
    Vec3 location() const { return tr_->localPosition(); }
    void setLocation(Vec3 location) { tr_->setLocalPosition(location); }

protected:
    void whenCreated() override;

private:
    Ref<engine::Transform> tr_;
};

}  // namespace quillon
