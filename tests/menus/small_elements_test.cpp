/*
 * Checks that an element finds the mouse relative to itself, and that a list view is left without
 * an adapter when its authored one is of the wrong kind.
 */
#include "engine/render/screen.hpp"
#include "menus/components/list_view.hpp"
#include "menus/gui/layer.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using SmallElementsTest = EngineTest;

TEST_F(SmallElementsTest, AnElementOnALayerKnowsWhetherTheMouseIsOverIt) {
    spawn("{tag: MainCamera, components: [Camera]}");
    const auto element = spawn<GUIComponent>(R"(
        components: [Layer]
        children: [components: [GUIComponent: {parent: parent, bounds: [-1, -1, 2, 2]}]])");
    element->parent->setZ(10.0f);
    // Half the layer's size puts the element where the middle of the screen falls, so that pixel
    // gives offset zero and the corner pixel misses.
    element->transform().setLocalPosition2D(element->parent->size / 2.0f);

    Vec2 offset;
    EXPECT_TRUE(element->mouseOffset(offset, Vec2(engine::screen::size()) / 2.0f));
    EXPECT_THAT(offset, IsNear(Vec2(), 1e-3f));
    EXPECT_FALSE(element->mouseOffset(offset, Vec2()));
}

TEST_F(SmallElementsTest, AListRefusesAnAuthoredAdapterThatIsNone) {
    expectError("is not a list adapter");
    const auto list = spawn<UISimpleListView>(
        "components: [UICell: {id: cell}, UISimpleListView: {adapter: cell}]");
    EXPECT_FALSE(list->adapter());
}

}  // namespace
}  // namespace quillon
