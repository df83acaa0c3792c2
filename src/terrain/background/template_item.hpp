#pragma once

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

/// An authored object that is both a background item and the generator of its own copies.
class TemplateItem : public engine::Component,
                     public SBItemInterface,
                     public SBItemGeneratorInterface {
public:
    Ref<SBItemInterface> generateItem(const BackgroundItem& item, engine::Transform* parent) final;
    std::string getItemName(int /*index*/) const override { return name(); }
    void prepare() override {}
    Ref<engine::Transform> Tr() const override { return transform(); }

private:
    /// Whether its copies get a depth scale of 0.
    virtual bool isFlat() const { return false; }
    /// Called on a copy, once that is placed and tinted.
    virtual void whenGenerated(const BackgroundItem& /*item*/) {}
};

}  // namespace quillon
