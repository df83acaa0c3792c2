/*
 * Holds the lights under one root and works out the colour they give at a place. Setting up enters
 * the node in a shared map by root, where characters find it, and builds the detection that their
 * tracker boxes join. Layer weights decide how much a touched area counts, and marking the
 * characters dirty makes them take up new weights.
 */
#include "physics/regions/light_regions.hpp"

#include "physics/regions/character_color.hpp"

namespace quillon::Norvak::CollisionDetection {

namespace {

/// The node of each lit root, by the root's instance id.
struct ActiveRegions : std::map<int, Ref<Light2DRegions>> {};

}  // namespace

void Light2DRegions::init(KXMap& /*map*/) {
    characters_.clear();
    activeLayerIndexes.clear();
    if (!rootOfObjects) {
        rootOfObjects = transform().root();
    }
    // An existing entry is left alone by emplace, so a second node fails here and the first keeps
    // the root.
    if (!engine::shared<ActiveRegions>().emplace(rootOfObjects->instanceId(), this).second) {
        throw std::logic_error(fmt::format(
            "the same transform cannot be used as root of more than one instance of {} class.",
            typeInfo().name()));
    }
    detection = regions->initDetection();
}

Ref<Light2DRegions> Light2DRegions::tryGetLightRegionsForTransform(engine::Transform& transform) {
    const ActiveRegions& active = engine::shared<ActiveRegions>();
    const auto found = active.find(transform.root().instanceId());
    return found == active.end() ? nullptr : found->second;
}

// Needs init to have run, as the box goes into the detection built there.
CollisionDetection2D::ColliderBounds& Light2DRegions::newTracker(Vec2 size, Vec3 position,
                                                                 Light2DCharacterColor& handler) {
    characters_.emplace_back(handler);
    return regions->newTracker(*detection, size, position, &handler);
}

void Light2DRegions::setLayerWeiht(int layer, float weight) {
    // An unknown layer throws here, before the plain indexing below relies on it.
    layers.at(layer).weight = weight;
    if (!layers[layer].active()) {
        std::erase(activeLayerIndexes, layer);
    } else if (std::ranges::find(activeLayerIndexes, layer) == activeLayerIndexes.end()) {
        activeLayerIndexes.push_back(layer);
    }
}

void Light2DRegions::setCharactersDirty() {
    for (Light2DCharacterColor* character : characters_) {
        if (character) {
            character->setDirty();
        }
    }
}

// With no active layer, the first touched area shows at full strength. Otherwise each active layer
// adds its first touched area by weight, and neutral fills the rest: weights 0.25 and 0.75 with
// only the first layer touched give a quarter of its colour and three quarters of neutral.
Color Light2DRegions::colorOf(const std::vector<int>& touchedAreas) const {
    if (activeLayerIndexes.empty() && !touchedAreas.empty()) {
        return areas.at(touchedAreas.front()).color;
    }
    Color sum;
    float rest = 1.0f;
    for (int layer : activeLayerIndexes) {
        const auto lit =
            std::ranges::find(touchedAreas, layer, [&](int area) { return areas.at(area).layer; });
        if (lit != touchedAreas.end()) {
            sum += areas[*lit].color * layers[layer].weight;
            rest -= layers[layer].weight;
        }
    }
    return sum + Color::neutral() * rest;
}

void Light2DRegions::whenDestroyed() {
    // Matching by node, not by root, leaves another node's entry in place when this one's init
    // threw.
    std::erase_if(engine::shared<ActiveRegions>(),
                  [this](const auto& entry) { return entry.second == this; });
}

void Light2DRegions::Area::describe(engine::TypeBuilder<Area>& type) {
    type.field("color", &Area::color).field("layer", &Area::layer);
}

void Light2DRegions::Layer::describe(engine::TypeBuilder<Layer>& type) {
    type.field("name", &Layer::name).field("weight", &Layer::weight);
}

void Light2DRegions::describe(engine::TypeBuilder<Light2DRegions>& type) {
    type.base<KXModifierPos>()
        .field("regions", &Light2DRegions::regions)
        .field("areas", &Light2DRegions::areas)
        .field("layers", &Light2DRegions::layers)
        .field("rootOfObjects", &Light2DRegions::rootOfObjects);
}
ENGINE_REGISTER(Light2DRegions);

}  // namespace quillon::Norvak::CollisionDetection
