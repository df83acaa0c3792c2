/*
 * Places a group of background items in a level and changes it on input. init() checks the group's
 * asset against the map's, builds the objects and then lets go of the asset; from then on
 * handleInput() works on `objects_` and `itemInstances_`. The instances run parallel to `items`,
 * so an instance's authored colour is found at its own index, and `alphas_` follows the same order
 * during a fade. spawnObject() builds through the same generateGroup(), taking the map's asset
 * where the group lacks its own.
 */
#include "terrain/background/background_group.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {
namespace {

constexpr float fadeTime = 0.3f;

// Changes the opacity only and passes over an empty slot.
void setAlpha(SBItemInterface* item, float alpha) {
    if (item) {
        item->setColor(item->getColor().withAlpha(alpha));
    }
}

}  // namespace

void KXBackgroundGroup::init(KXMap& map) {
    map_ = map;
    // A group without an asset also counts as different when the map has one. If the map allows
    // differences, the group's own asset must be prepared before the items are made from it.
    if (background != map.background.background) {
        if (!map.dontThrowErrorWhenMultipleBackgroundIdsInTheLevel) {
            const std::string fault = fmt::format(
                "background id of KXBackgroundGroup (pos: ({:.1f}, {:.1f})) is not equal to map's "
                "background id",
                pos.x, pos.y);
            engine::log::error("{}: {}", logName(), fault);
            throw std::logic_error(fault);
        }
        if (background) {
            map.ensureBackgroundPreparations(*background);
        }
    }
    objects_ = generateGroup(&getParentTransfom(map));
    // From here on generateGroup() would return none; the built objects carry on without the
    // asset.
    background = nullptr;
}

// Returns none without an asset. Items become children of the new object, so moving, scaling or
// hiding that object affects them all.
Ref<engine::Transform> KXBackgroundGroup::generateGroup(engine::Transform* under) {
    if (!background) {
        return nullptr;
    }
    engine::Transform& group = engine::createObject("bg object", under)->transform();
    place(group);
    group.setLocalScale(Vec3(scale));
    itemInstances_.clear();
    for (const SBData::Item& item : items) {
        // The index is the number of instances so far, which keeps `itemInstances_` in step with
        // `items`.
        const int index = static_cast<int>(itemInstances_.size());
        itemInstances_.push_back(
            SBData::generateItem(&group, item, background->background, index, color));
    }
    return group;
}

Value KXBackgroundGroup::handleInput(int port, const Value& payload) {
    switch (const auto input = static_cast<In>(port)) {
        case In::Hide:
        case In::Show:
            objects_->object().setActive(input == In::Show);
            break;
        case In::FadeOut:
        case In::FadeIn:
            fade(input == In::FadeIn);
            break;
        case In::GetTransform:
            return objects_;
        case In::SetParent:
            hangOn(payload.asObject<engine::Transform>());
            break;
        case In::Unused:
            break;
        // Every port not named above takes a colour.
        default:
            setColor(payload.asColor());
    }
    return {};
}

void KXBackgroundGroup::setColor(Color value) {
    color = value;
    for (std::size_t i = 0; i < itemInstances_.size(); ++i) {
        if (itemInstances_[i]) {
            // Starts from the authored colour and not the one now shown, so repeated calls do not
            // build up. An item alpha of 0.5 under a group alpha of 0.5 always gives 0.25.
            itemInstances_[i]->setColor(items.at(i).color * color);
        }
    }
}

void KXBackgroundGroup::loadAlphas(float multiplier) {
    alphas_.clear();
    for (const Ref<SBItemInterface>& item : itemInstances_) {
        // An empty slot still gets an entry, because fade() reads this list by instance index.
        alphas_.push_back(item ? item->getColor().a * multiplier : 0.0f);
        setAlpha(item, alphas_.back());
    }
}

void KXBackgroundGroup::fade(bool in) {
    // Only a hidden group starts from zero. One that is still active starts from the alphas it
    // shows, so a fade that turns back midway does not jump.
    const bool appears = in && !objects_->object().activeSelf();
    if (appears) {
        objects_->object().setActive(true);
    }
    loadAlphas(appears ? 0.0f : 1.0f);
    map_->addAction(fadeTime, bind([this, in](float progress) {
                        for (std::size_t i = 0; i < itemInstances_.size(); ++i) {
                            // The goal is worked out at every step, so a new group colour shifts
                            // it while the fade runs. From 0.4 towards 0.8, half the progress
                            // shows 0.6. Fading out ends at alpha 0 but leaves the object active.
                            const float goal = in ? items.at(i).color.a * color.a : 0.0f;
                            setAlpha(itemInstances_[i], engine::lerp(alphas_[i], goal, progress));
                        }
                    }));
}

// Once the objects exist they are moved to the new parent. Before that the parent can only be
// recorded, and it must carry a KXMapObject; none at all throws too.
void KXBackgroundGroup::hangOn(Ref<engine::Transform> newParent) {
    if (objects_) {
        reparentInLevel(*objects_, newParent);
        return;
    }
    const Ref<KXMapObject> block = newParent ? newParent->component<KXMapObject>() : nullptr;
    if (!block) {
        throw std::logic_error(
            "Setting parent with a transform that does not have component KXMapObject attached "
            "does not supported if init function is NOT called yet. This will be fixed in the "
            "future.");
    }
    parent = block;
}

// Returns none when the map's asset is needed but no map is on screen.
Ref<engine::Transform> KXBackgroundGroup::spawnObject(engine::Transform* under) {
    // Outside play the group's own asset is prepared here, right before items are made from it.
    if (!engine::isPlaying() && background) {
        background->background.prepare();
    }
    if (!background || items.empty()) {
        const Ref<KXMap> map = KXLevelContext::getMapOnScreen();
        if (!map) {
            return nullptr;
        }
        background = map->background.background;
    }
    const Ref<engine::Transform> spawned = generateGroup(under);
    if (spawned) {
        updateSpawnedForEditor(*spawned);
    }
    return spawned;
}

void KXBackgroundGroup::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    // Set after the base class has run, so that the group's uniform scale is the one that stays.
    spawned.setLocalScale(Vec3(scale));
}

void KXBackgroundGroup::describe(engine::TypeBuilder<KXBackgroundGroup>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .field("items", &KXBackgroundGroup::items)
        .field("background", &KXBackgroundGroup::background)
        .field("scale", &KXBackgroundGroup::scale)
        .field("color", &KXBackgroundGroup::color);
}
ENGINE_REGISTER(KXBackgroundGroup);

}  // namespace quillon
