#pragma once

#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// Shows copies of one graphic at given points of its box, and reuses them.
class UIDotDrawer : public engine::Component {
public:
    Ref<engine::ui::Graphic> dotRes;

    void drawDot(Vec2 pos, Color color);
    void clear();

    static void describe(engine::TypeBuilder<UIDotDrawer>& type);

private:
    void whenCreated() override;

    std::vector<Ref<engine::ui::Graphic>> dots_;
    std::size_t shown_ = 0;  ///< How many of `dots`, from the front.
};

}  // namespace quillon
