/*
 * Reads layers from content, as numbers or as names looked up in a LayerNames asset, and gathers
 * them into bit masks.
 */
#include <map>

#include "engine/core.hpp"

namespace engine {

namespace {

/// The names that content may use for layers.
struct LayerNames : Asset {
    std::map<std::string, int> layers;

    static void describe(TypeBuilder<LayerNames>& type) {
        type.field("layers", &LayerNames::layers);
    }
};
ENGINE_REGISTER(LayerNames);

}  // namespace

int readLayer(const Node& node) {
    if (node.isNumber()) {
        return static_cast<int>(Reader::readInteger(node, 0, layerCount - 1));
    }
    const Ref<LayerNames> names = load<LayerNames>("Engine/layers");
    if (!names || !names->layers.contains(node.text())) {
        node.fail(fmt::format("there is no layer called '{}'", node.text()));
    }
    // Numbers are checked against the same range above, so either way the answer can serve as a
    // shift in a mask.
    return clamp(names->layers.at(node.text()), 0, layerCount - 1);
}

void LayerMask::readFrom(const Node& node, Reader& /*reader*/) {
    if (node.isNumber()) {
        // The range takes both spellings of a full mask: -1 and 4294967295 end up as the same
        // bits.
        bits = static_cast<int>(Reader::readInteger(node, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<unsigned>::max()));
        return;
    }
    bits = 0;
    for (const Node& item : node.items()) {
        // Layers 0 and 3 give 1 | 8 = 9; a layer listed twice changes nothing.
        bits |= 1 << readLayer(item);
    }
}

}  // namespace engine
