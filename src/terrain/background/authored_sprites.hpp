#pragma once

#include "terrain/background/template_item.hpp"

namespace quillon {

class NVSprite;
namespace Norvak {
class SpriteSheet;
namespace Storage {
class FloatList;
}
}  // namespace Norvak

/// A background item of several sprites, each a named frame of one sheet, tinted together.
class SBNamedSprite : public TemplateItem {
public:
    struct Renderer {
        std::string frameName;
        Ref<engine::SpriteRenderer> renderer;

        static void describe(engine::TypeBuilder<Renderer>& type);
    };

    Ref<Norvak::SpriteSheet> sheet;
    std::vector<Renderer> renderers;

    /// Throws unless it is its own.
    void setTr(Ref<engine::Transform> value) const { requireOwnTransform(*this, value); }
    Color getColor() const override;
    void setColor(Color color) override;
    float Opacity() const { return getColor().a; }
    void setOpacity(float opacity) { setColor(getColor().withAlpha(opacity)); }

    /// With `regenerate`, the sprite is made afresh even if the sheet has one.
    void refreshSprite(const Norvak::SpriteSheet& from, int index, bool regenerate = false);
    void prepareDirect() { editorRefreshSprite(false); }
    void editorRefreshSprite(bool regenerate);

    static void describe(engine::TypeBuilder<SBNamedSprite>& type);

private:
    void whenStarted() override { prepareDirect(); }
};

/// A background item that shows one frame as a stack of slices.
class SBSlicedSprite : public TemplateItem {
public:
    std::string frameName;
    Ref<Norvak::SpriteSheet> sheet;
    std::vector<Ref<NVSprite>> sprites;  ///< From the bottom.

    Color getColor() const override;
    void setColor(Color color) override;

    int count() const { return static_cast<int>(sprites.size()); }
    /// Makes or destroys slices, and cuts the frame anew.
    void setCount(int wanted);
    void refreshFrames();
    void resetForEditor();

    static void describe(engine::TypeBuilder<SBSlicedSprite>& type);

private:
    bool isFlat() const override { return true; }
};

/// A background item that is drawn where it stands, but sorted as if it stood nearer.
class SBFrontSprite : public TemplateItem, public SBStatefulItem {
public:
    Ref<engine::Sprite> sprite;
    Color color = Color::neutral();  ///< Shown as it is when the item starts.
    /// The sorting depths that an item's state chooses from.
    Ref<Norvak::Storage::FloatList> ZList;
    float defaultZ = 0.05f;  ///< The world depth at which it is sorted.
    Vec2 centerShiftRate;    ///< Moves the picture, by fractions of its size.

    void prepare() override;
    void setUnprepared() override;
    void clearMemory() override { setUnprepared(); }

    Color getColor() const override { return color; }
    void setColor(Color value) override { color = value; }

    int stateCount() const override;
    /// The state counts only when an item is generated.
    void setState(int /*state*/) override {}
    std::string getStateName(int state) const override;

    static void describe(engine::TypeBuilder<SBFrontSprite>& type);

private:
    void whenGenerated(const BackgroundItem& item) override;
    void whenStarted() override;

    engine::MeshRenderer& renderer() const;
};

}  // namespace quillon
