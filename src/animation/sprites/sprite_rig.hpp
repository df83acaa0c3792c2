#pragma once

#include "animation/sprites/sprite_sheet.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class SBMaterialSource;

/// One frame stretched over an upright strip, so that it bends with its skinned renderer's bones.
/// Backgrounds can place copies of it.
class SpriteRig : public engine::Component,
                  public SBItemInterface,
                  public SBItemGeneratorInterface,
                  public SBStatefulItem {
public:
    Ref<Norvak::SpriteSheet> sheet;
    std::string frameName;
    float height = 4.0f;
    Ref<engine::SkinnedMeshRenderer> skin;  ///< That of its object, unless set.
    bool reverse = false;                   ///< Upside down.
    Ref<SBMaterialSource> materialSource;

    /// When on, backgrounds merge its flat picture rather than copying it.
    static bool& useCombining();

    void rig() { rig(reverse); }
    void rig(bool upsideDown);
    std::shared_ptr<Frame> originalFrame() const { return sheet->getFrame(frameName); }
    float spriteScale() const;
    void refreshColor(engine::Mesh& mesh) const;

    Ref<engine::Transform> Tr() const override { return transform(); }
    Color getColor() const override { return color_; }
    /// An unseen rig takes it on when it is next seen.
    void setColor(Color color) override;

    Ref<SBItemInterface> generateItem(const BackgroundItem& item,
                                      engine::Transform* parent) override;
    std::string getItemName(int /*index*/) const override { return name(); }
    void clearMemory() override;

    int stateCount() const override;
    /// -1 without a material source.
    int State() const;
    void setState(int state) override;
    std::string getStateName(int state) const override;

    static void describe(engine::TypeBuilder<SpriteRig>& type);

private:
    void whenCreated() override { rig(); }
    void whenBecameVisible() override;

    Color color_ = Color::neutral();
    bool needsRefreshColor_ = false;
};

}  // namespace quillon
