#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/collections/constant_indexed_list.hpp"

namespace quillon {

/// Short texts that pop up in front of the camera and fade. A scene has one.
class KXSimpleTextNotification : public engine::Component {
public:
    struct playInfo {
        Ref<engine::TextMesh> tm;
        int id = 0;
    };

    float textHeight = 2.0f;  ///< Between texts that show at once.
    float textToCameraDistance = 2.0f;
    float textDuration = 3.0f;
    float animDuration = 0.3f;
    float scale = 0.1f;
    Ref<engine::TextMesh> textRes;
    Color defaultColor = Color::white();

    static Ref<KXSimpleTextNotification> shared();
    static void showText(const std::string& text);
    float enterProgress() const { return animDuration / textDuration; }
    float exitProgress() const { return 1.0f - enterProgress(); }

    static void describe(engine::TypeBuilder<KXSimpleTextNotification>& type);

private:
    void whenCreated() override;
    void afterFrame() override;
    int afterFrameOrder() const override;

    void show(const std::string& text);
    void animate(const playInfo& info, float progress) const;

    NVActionManager actionManager_;
    Norvak::ConstantIndexedList<playInfo> activeInstances_;
};

}  // namespace quillon
