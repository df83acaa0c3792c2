#pragma once

#include "engine/ui/layout.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// One cell of a list.
class UICell : public engine::Component {
public:
    Ref<engine::ui::Box> tr;
    Ref<engine::ui::Text> title;

    static void describe(engine::TypeBuilder<UICell>& type);
};

/// Pairs a layout with the source of its cells. It builds no rows itself.
class UISimpleListView : public engine::Component {
public:
    class Adapter {
    public:
        virtual ~Adapter() = default;

        virtual int Count() const = 0;
        virtual int GetType(int index) const = 0;
        virtual int TypeCount() const = 0;
        virtual Ref<UICell> generateCell(int index) = 0;
    };

    Ref<engine::ui::Layout> listLayout;

    Ref<Adapter> adapter() const { return adapter_; }
    void setAdapter(Ref<Adapter> adapter);

    static void describe(engine::TypeBuilder<UISimpleListView>& type);

private:
    void whenCreated() override;

    Ref<engine::Object> adapterObj_;  ///< The adapter, if it is a component or an asset.
    Ref<Adapter> adapter_;
};

}  // namespace quillon
