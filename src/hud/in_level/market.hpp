#pragma once

#include "engine/audio/sound_id.hpp"
#include "hud/in_level/market_items.hpp"

namespace quillon {

class KXGameHud2;
class KxMarketMenuItem;

/// The panel of a market stand, where the coins of completed levels buy weapons and shields.
class KXMarketHud : public engine::Component {
public:
    static constexpr std::size_t CASHED_ELEMENT_COUNT = 5;

    using BoolEvent = AuthoredEvent<bool>;
    using ItemInfo = KXMarketItemSet::ItemInfo;

    Ref<engine::ui::Canvas> canvas;
    Ref<engine::Transform> animatingParent;  ///< Flies out of the stand.
    engine::Curve openAnimationCurve;        ///< 0 at the stand, and 1 at home.
    Callback<> onClose;
    Ref<KxMarketMenuItem> elementRes;
    Ref<engine::ClipPlayer> anim;
    std::string openAnimationName;
    std::string closeAnimationName;
    std::string notEnoughMoneyAnim;
    std::string buyAnim;
    Ref<engine::ui::Text> totalCoinText;
    Ref<engine::ui::Text> decreasingAmountText;
    AuthoredEvent<std::string> descriptionNameChange;
    AuthoredEvent<std::string> descriptionTextChange;
    BoolEvent buyButtonEnableStateChange;
    Ref<engine::SceneObject> descriptionParent;
    engine::audio::Id akOpen;
    engine::audio::Id akClose;
    engine::audio::Id akElementSelect;
    engine::audio::Id akBuyCofirm;
    engine::audio::Id akBuyWrong;

    KXGameHud2& hud() const { return *hud_; }
    const std::vector<Ref<KxMarketMenuItem>>& cells() const { return elementCash_; }
    /// Where the gamepad's selection starts: the first cell listed, or none.
    Ref<engine::ui::Selectable> firstWare() const;
    /// It is neither opening nor closing.
    bool transactionEnabled() const { return !animationPlaying_; }

    void prepare(KXGameHud2& hud);
    /// Lists what is for sale, and as many owned items as keep the stand from looking empty.
    void setItems(KXMarketItemSet& itemSet, Vec3 standPosition);
    void showItems();
    void hide();
    /// An owned item is only equipped.
    bool buyItem(const KXMarketItemSet& itemSet, const ItemInfo& item);

    // Bound in the template.
    void reflectionElementClick(KxMarketMenuItem* cell);
    void reflectionBuy();
    /// Closes it the way that the pause key does.
    void reflectionClose();
    void closeAnimEnd() { onClose(); }

    static void describe(engine::TypeBuilder<KXMarketHud>& type);

private:
    void whenCreated() override { object().setActive(false); }

    void setMinimumCashCount(std::size_t count);
    void setSelectedItem(KxMarketMenuItem* cell, bool animated);
    void flyFromStand(float progress) const;
    void pay(int price, const ItemInfo& item);
    void post(engine::audio::Id event) const;

    Ref<KXGameHud2> hud_;
    std::vector<Ref<KxMarketMenuItem>> elementCash_;
    Ref<KxMarketMenuItem> selectedItem_;
    Vec3 marketGuyPos_;
    bool animationPlaying_ = false;
};

}  // namespace quillon
