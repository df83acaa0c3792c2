#pragma once

#include <string>
#include <vector>

#include "foundation/actions/timed_callbacks.hpp"

namespace quillon {

enum class GestureEvent { Jump, Attack };

/// Lets a picture drift away from where a gesture was recognised.
class KXGestureFeedback : public engine::Component {
public:
    using Event = GestureEvent;

    struct ImageInfo {
        std::string name;
        Ref<engine::ui::Image> image;  ///< Drawn pointing up.
        NVActionManager::Handle action;

        static void describe(engine::TypeBuilder<ImageInfo>& type);
    };

    std::vector<ImageInfo> images;  ///< By event.

    void showEvent(Event event, Vec2 pos, Vec2 dir);
    /// Leaves one entry for each event, named after it.
    void validateForEditor();

    static void describe(engine::TypeBuilder<KXGestureFeedback>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    NVActionManager am_;
};

}  // namespace quillon
