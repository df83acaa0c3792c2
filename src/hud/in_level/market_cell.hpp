/*
 * Declares a market cell whose public members are registered through describe and whose private
 * members are set by refresh. Until the first refresh, Owned gives false and Item gives a default
 * item.
 */
#pragma once

#include "hud/in_level/market_items.hpp"

namespace quillon {

class KXMarketHud;

/// One item on offer in the market.
class KxMarketMenuItem : public engine::Component {
public:
    std::string buyAnim;
    Ref<engine::ClipPlayer> anim;
    Ref<engine::ui::Image> selectionImage;
    // The alpha that the highlight reaches once a selecting fade is complete.
    float selectionFullAlpha = 1.0f;
    Ref<engine::ui::Group> normalUI;  ///< The face with the price.
    Ref<engine::SceneObject> ownedUI;
    Ref<engine::ui::Text> costText;
    // Raised by refresh with the logo of the item's weapon data.
    AuthoredEvent<Ref<engine::Sprite>> iconChange;
    AuthoredEvent<KxMarketMenuItem*> clickEvent;

    /// As of the last refresh.
    bool Owned() const { return owned_; }
    const KXMarketItemSet::ItemInfo& Item() const { return item_; }

    void refresh(KXMarketHud& market, KXMarketItemSet& itemSet,
                 const KXMarketItemSet::ItemInfo& item);
    void setSelected(bool selected, bool animated);
    void reflectionClickEvent() { clickEvent(this); }
    void reflectionBuyItem();

    static void describe(engine::TypeBuilder<KxMarketMenuItem>& type);

private:
    Ref<KXMarketHud> market_;
    Ref<KXMarketItemSet> itemSet_;
    // Kept by value, so it does not depend on the caller's item staying alive.
    KXMarketItemSet::ItemInfo item_;
    bool owned_ = false;
};

}  // namespace quillon
