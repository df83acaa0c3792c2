/*
 * Turns a level's background records into scene objects. generateBackground() prepares the
 * resources, makes the static root and hands over to generateBackgroundForRuntime(), which walks
 * the groups, makes their items and then takes the merged object. The active mesh combiner is
 * shared state reached through SBMeshCombiner, and it has to last from before the first item until
 * that object is taken. An item's id decides whether it is copied from a stored resource or made
 * by a generator.
 */
#include "engine/physics/body.hpp"
#include "terrain/background/background_data.hpp"
#include "terrain/background/background_root.hpp"
#include "terrain/background/combined_mesh.hpp"
#include "terrain/background/mesh_combiner.hpp"
#include "terrain/background/runtime_item_list.hpp"

namespace quillon {
namespace {

/// The depths at which things of the play layer stand among the decorations.
constexpr std::array playLayerDepths = {0.0f, 0.02f, 0.028f};

/// Keeps a combiner active for one build, and frees the slot however that ends.
class CombiningScope {
public:
    explicit CombiningScope(bool dynamicColors) {
        SBMeshCombiner::initializeActiveCombiner(dynamicColors);
        for (const float depth : playLayerDepths) {
            SBMeshCombiner::ActiveCombiner()->addZDivider(depth);
        }
    }
    // A copy would release the active combiner a second time.
    CombiningScope(const CombiningScope&) = delete;
    ~CombiningScope() { SBMeshCombiner::releaseActiveCombiner(); }
};

std::vector<Ref<SBItemInterface>> generateGroup(const SBData::ItemGroup& group,
                                                SBData::Background& resources,
                                                engine::Transform& root) {
    std::vector<Ref<SBItemInterface>> built;
    for (SBData::Item item : group.items) {
        // `item` is a copy, so combining it with its group leaves the level's record as authored.
        // The group's colour is not dealt with here but handed to generateItem().
        item.multiply(group, item);
        // Numbering starts again at 0 in each group, so object names are unique only within a
        // group.
        built.push_back(SBData::generateItem(&root, item, resources, static_cast<int>(built.size()),
                                             group.color));
    }
    return built;
}

}  // namespace

Ref<engine::Transform> SBData::generateBackground(const LevelBackground& level, Rect baseView,
                                                  std::shared_ptr<RuntimeItemList>& items) {
    // Cleared before the early return, so that a caller never keeps the list of an earlier
    // background.
    items.reset();
    if (!level.background) {
        return nullptr;
    }
    // Has to come before the items are made, because they are copied from these resources or made
    // by these generators.
    level.background->background.prepare();
    const Ref<engine::SceneObject> root = engine::createObject("root");
    root->addComponent<engine::Body>()->setKind(engine::BodyKind::Static);
    root->addComponent<SBRoot>()->baseKadraj = baseView;
    items = generateBackgroundForRuntime(level, root->transform());
    return root->transform();
}

// Needs a level with a background asset; generateBackground() has checked that. With fewer than
// two colour sets there is nothing to switch between, so the list made here is dropped and none is
// returned.
std::shared_ptr<RuntimeItemList> SBData::generateBackgroundForRuntime(const LevelBackground& level,
                                                                      engine::Transform& root) {
    Background& resources = level.background->background;
    const bool recolorable = level.colorSets.size() > 1;
    const CombiningScope combining(recolorable);
    const auto list = std::make_shared<RuntimeItemList>();

    // Resetting here makes the report below count the requests of this build alone.
    resources.resourceGeneratorList.resetStatistics();
    for (const ItemGroup& group : level.groups) {
        list->items.push_back(generateGroup(group, resources, root));
    }
    resources.resourceGeneratorList.printIfMissingRequestsExists("level bg stats");
    SBMeshCombiner::generateCombinedObjectFor2D(true, list->combiner)
        ->setParent(&root, engine::Transform::Keep::Local);

    if (!recolorable) {
        return nullptr;
    }
    // The list gets its own copy of the level's records, and gets it before initialize() runs.
    list->background = level;
    list->initialize(level.selectedColorSet);
    return list;
}

Ref<SBItemInterface> SBData::generateItem(engine::Transform* parent, Item item,
                                          Background& resources, int index, Color groupColor) {
    item.color *= groupColor;
    return resources.generateItem(item, parent, fmt::format("item_{}", index));
}

Ref<SBItemInterface> SBData::Background::generateItem(Item item, engine::Transform* parent,
                                                      const std::string& objectName) {
    // Ids below 1024 are resources and the rest are generator entries, so id 1030 asks for entry
    // 6. An unknown resource throws, while an unknown generator entry yields an empty object,
    // which keeps later items at their index.
    if (item.id < maxResourceItemCount) {
        if (!resourceList.has(item.id)) {
            throw std::out_of_range(fmt::format("background {} has no item {}", name, item.id));
        }
        const Ref<SBItemInterface> copy = engine::instantiate(resourceList[item.id]);
        item.place(*copy->Tr(), parent);
        copy->setColor(item.color);
        copy.as<engine::Component>()->object().setName(objectName);
        // A negative state leaves the copy in the state it was authored with.
        if (const auto stateful = copy.as<SBStatefulItem>(); stateful && item.state >= 0) {
            stateful->setState(item.state);
        }
        return copy;
    }
    ItemGeneratorResource entry;
    if (!resourceGeneratorList.tryGetElement(item.id - maxResourceItemCount, entry)) {
        return engine::createAsset<UntintedItem>(engine::createObject(objectName)->transform());
    }
    // From here on the id means the item's index within its generator, no longer one in this
    // background.
    item.id = entry.itemIndex;
    return entry.generator()->generateItem(item, parent);
}

// Several entries may share one generator, and the set makes sure it is prepared once. Passing the
// same set to several calls extends that across backgrounds; resources are prepared on every call
// regardless.
void SBData::Background::prepare(GeneratorSet* prepared) {
    GeneratorSet preparedHere;
    GeneratorSet& done = prepared ? *prepared : preparedHere;
    for (const auto [id, resource] : resourceList) {
        if (resource) {
            resource->prepare();
        }
    }
    for (const auto [id, entry] : resourceGeneratorList) {
        if (SBItemGeneratorInterface* generator = entry.generator();
            generator && done.insert(generator).second) {
            // Dropping the earlier preparation first makes the generator prepare afresh.
            generator->setUnprepared();
            generator->prepare();
        }
    }
}

}  // namespace quillon
