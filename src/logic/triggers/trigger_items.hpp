#pragma once

#include "physics/contact_notifiers.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

/// A contact notifier that can be placed as a background item, by standing in for another item.
template <class Notifier>
class ItemWithTrigger : public Notifier, public SBItemInterface {
public:
    Ref<SBItemInterface> sbitem;

    Ref<SBItemInterface> originalItem() const { return sbitem; }
    void setOriginalItem(Ref<SBItemInterface> item) { sbitem = std::move(item); }
    template <class T>
    Ref<T> getOriginalItem() const {
        return sbitem.template as<T>();
    }

    void prepare() override {
        if (sbitem) {
            sbitem->prepare();
        }
    }
    Ref<engine::Transform> Tr() const override { return sbitem->Tr(); }
    Color getColor() const override { return sbitem->getColor(); }
    void setColor(Color color) override { sbitem->setColor(color); }

    static void describe(engine::TypeBuilder<ItemWithTrigger>& type) {
        type.template base<Notifier>().field("sbitem", &ItemWithTrigger::sbitem);
    }
};

/// An item that reports what stays in its trigger.
class KXTriggerful : public ItemWithTrigger<Trigger2DNotifier> {};

/// An item that reports what enters and leaves its trigger.
class KXTriggerEnterful : public ItemWithTrigger<Trigger2DEnterExitNotifier> {};

}  // namespace quillon
