#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/data/property_path.hpp"
#include "logic/blocks/items.hpp"

namespace quillon {

class KXMapCustomComponent;
class ScaleTo;

/// Makes a described colour field of any component pulse.
class KXAttractPlayer : public engine::Component {
public:
    static constexpr float ANIM_PERIOD = 1.2f;

    Ref<engine::Component> target;
    std::string colorPropertyName;

    static void describe(engine::TypeBuilder<KXAttractPlayer>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    std::optional<engine::PropertyPath> setting_;
    Color color_;
};

/// Makes the item of a custom component pulse.
class KXCustomComponentAttractPlayer : public engine::Component {
public:
    static constexpr float ANIM_PERIOD = 1.5f;

    Ref<KXMapCustomComponent> customComponent;

    static void describe(engine::TypeBuilder<KXCustomComponentAttractPlayer>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    Ref<SBItemInterface> item_;
    Color color_;
};

/// An item that shrinks away when it is switched off.
class KXShrinkDownItem : public KXBasicItem {
private:
    void whenCreated() override { scale_ = Tr()->localScale().x; }
    void whenEnabled() override;
    void whenDisabled() override;

    float scale_ = 1;
    std::shared_ptr<ScaleTo> shrinking_;
};

}  // namespace quillon
