#pragma once

#include <memory>
#include "foundation/core.hpp"

namespace quillon {

/// One entry of the credits: texts and pictures that fade together.
class KXCreditsEntryUI : public engine::Component {
public:
    struct AItem {
        Color baseColor;

        virtual ~AItem() = default;
        virtual Color ItemColor() const = 0;
        virtual void setItemColor(Color color) = 0;
    };
    struct TextItem : AItem {
        Ref<engine::TextMesh> textMesh;

        Color ItemColor() const override;
        void setItemColor(Color color) override;
        static void describe(engine::TypeBuilder<TextItem>& type);
    };
    struct SpriteItem : AItem {
        Ref<engine::SpriteRenderer> sprite;

        Color ItemColor() const override;
        void setItemColor(Color color) override;
        static void describe(engine::TypeBuilder<SpriteItem>& type);
    };

    std::vector<TextItem> textItems;
    std::vector<SpriteItem> spriteItems;
    int effectLengthTierId = 0;

    /// Multiplies the alpha that each item was created with.
    void setAlpha(float alpha);

    static void describe(engine::TypeBuilder<KXCreditsEntryUI>& type);

private:
    void whenCreated() override;
    void forAllItems(engine::FunctionRef<void(AItem&)> visit);
};

/// The credits, laid out along x in a level. Entries show and fade as the camera passes them.
class KXCreditsUI : public engine::Component {
public:
    struct EffectLengthTier {
        float length = 0.0f;      ///< The stretch of the roll that an entry takes.
        float fadeLength = 0.0f;  ///< Outside that stretch; inside it when negative.

        static void describe(engine::TypeBuilder<EffectLengthTier>& type);
    };

    /// Keeps active only the entries near a place on the roll.
    class RuntimeTracker {
    public:
        explicit RuntimeTracker(KXCreditsUI& roll);

        void update(float x);
        /// The first and last entry that show at `x`.
        std::pair<int, int> findInterval(float x) const;

    private:
        const EffectLengthTier& tierOf(int entry) const;
        float alphaOf(int entry, float x) const;

        Ref<KXCreditsUI> ui_;
        int leftI_ = 0;
        int rightI_ = 0;
        std::vector<float> startPoints_;  ///< Of each entry, and then the total.
    };

    std::vector<Ref<KXCreditsEntryUI>> entries;  ///< In the order of the roll.
    std::vector<EffectLengthTier> lengthTiers;

    static void describe(engine::TypeBuilder<KXCreditsUI>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    std::optional<RuntimeTracker> tracker_;
};

}  // namespace quillon
