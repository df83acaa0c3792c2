#include "characters/mushrooms/mushroom_bounce.hpp"
#include "characters/player/player.hpp"
#include "characters/walking_character.hpp"
#include "enemies/creatures/burping_beauty.hpp"
#include "engine/math/geometry.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera_modifier.hpp"
#include "logic/graph/map_object.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

using Outline = std::vector<Vec2>;

/// How fast the hero crosses a level by himself: at a run, bouncing off the floor now and then,
/// which keeps more than his walking speed. None when no template is he.
std::optional<float> heroRunSpeed(const std::vector<ContentFile>& files) {
    for (const ContentFile& file : files) {
        const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
        if (!root || !root->component<KXCharacter2>()) {
            continue;
        }
        const Ref<NVWalkingGameCharacter> walker = root->component<NVWalkingGameCharacter>();
        if (walker && walker->walkSpeed > 0.0f) {
            return walker->walkSpeed * KXCharacter2MushroomJump::keptRunLimit;
        }
    }
    return std::nullopt;
}

/// The level root's own, and not those of a piece placed in it.
template <class T>
std::vector<Ref<T>> ownElements(const KXMap& level) {
    std::vector<Ref<T>> found = level.componentsInChildren<T>(true);
    std::erase_if(found, [&level](const Ref<T>& element) {
        return element->template componentInParents<KXMapElements>() != &level;
    });
    return found;
}

Vec2 inLevel(const KXMap& level, Vec3 world) {
    return Vec2(level.transform().inverseTransformPoint(world));
}

Vec2 placeOf(const KXMap& level, const KXModifierPos& node) {
    return inLevel(level, node.transform().transformPoint(node.pos3()));
}

/// Each camera area as its node draws it, in the level root's space. One that hangs on a block
/// is taken where the block is authored.
std::vector<Outline> cameraAreas(const KXMap& level) {
    std::vector<Outline> areas;
    for (const Ref<KXCameraModifier>& node : ownElements<KXCameraModifier>(level)) {
        const engine::Transform& space =
            node->parent ? node->parent->transform() : node->transform();
        const Vec3 origin = space.transformPoint(node->pos3());
        const Quat turn = space.rotation() * node->rot;
        Outline& outline = areas.emplace_back();
        for (const Vec2& point : node->points) {
            outline.push_back(inLevel(level, origin + turn * engine::toVec3(point)));
        }
    }
    return areas;
}

bool readsAs(const engine::Node& list, Vec3 position) {
    const std::vector<engine::Node>& items = list.items();
    if (items.size() < 2) {
        return false;
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 3); ++i) {
        if (!items[i].isNumber() || std::abs(items[i].number() - position[i]) > 1e-4) {
            return false;
        }
    }
    return true;
}

/// Whether a map of a document makes a checkpoint: it includes a template that is one, or it has
/// the component itself.
bool makesCheckpoint(const engine::Node& map, const Names& checkpointTemplates) {
    if (const engine::Node* include = map.find("include"); include && include->isScalar()) {
        return checkpointTemplates.contains(include->text());
    }
    const engine::Node* components = map.find("components");
    return components && components->isList() &&
           std::ranges::any_of(components->items(), [](const engine::Node& component) {
               return component.isMap()
                          ? component.find("KXMapCheckpoint") != nullptr
                          : component.isScalar() && component.text() == "KXMapCheckpoint";
           });
}

/// "file:line" of the position of a checkpoint that this file places, or else just the file.
std::string placeOfCheckpoint(const ContentFile& file, const KXMapCheckpoint& checkpoint,
                              const Names& checkpointTemplates) {
    const Vec3 position = checkpoint.transform().localPosition();
    std::string place;
    file.forEachMap([&](const engine::Node& map) {
        const engine::Node* at = map.find("position");
        if (place.empty() && at && at->isList() && readsAs(*at, position) &&
            makesCheckpoint(map, checkpointTemplates)) {
            place = at->where();
        }
    });
    return place.empty() ? file.name : place;
}

std::string pointText(Vec2 point) {
    return fmt::format("({:g}, {:g})", point.x, point.y);
}

/// A level file, with its checkpoints in the order in which the level counts them.
struct Level {
    const ContentFile& file;
    const KXMap& root;
    std::vector<Ref<KXMapCheckpoint>> checkpoints;
    const Names& checkpointTemplates;

    std::string placeOf(const KXMapCheckpoint& checkpoint) const {
        return placeOfCheckpoint(file, checkpoint, checkpointTemplates);
    }
};

/// A place from which the hero runs on to the next checkpoint, fresh from a save or an opening.
struct Departure {
    Vec2 at;
    std::string what;

    std::string text() const { return what + " " + pointText(at); }
};

/// Where each dream gate of the level puts the hero when it opens the level again: after a dream
/// that he left, and after one that he won.
std::vector<Departure> returnsFromSublevels(const KXMap& level) {
    std::vector<Departure> returns;
    for (const Ref<KXBlurpingBeauty>& gate : ownElements<KXBlurpingBeauty>(level)) {
        if (gate->useless) {
            continue;
        }
        // The gate counts its returns from its own place, which here is still its object's.
        const Vec2 gateAt = placeOf(level, *gate);
        returns.push_back({gateAt + gate->normalSpawnPos() - gate->pos,
                           fmt::format("where sublevel {} returns him", gate->level)});
        if (gate->hasSuccessPos) {
            returns.push_back(
                {gateAt + gate->SuccessSpawnPos() - gate->pos,
                 fmt::format("where sublevel {} returns him after a win", gate->level)});
        }
    }
    return returns;
}

float distanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    const float share =
        length2 > 0.0f ? std::clamp(glm::dot(point - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, from + along * share);
}

/// The checkpoint that a hero who sets off from `from` comes to next: the end of the stretch of
/// the level's way, from the start through each checkpoint in turn, that passes over or under
/// him, the nearest when several do. None past either end.
std::optional<std::size_t> checkpointAfter(std::span<const Vec2> way, Vec2 from) {
    std::optional<std::size_t> next;
    float nearest = engine::infinity;
    for (std::size_t i = 1; i < way.size(); ++i) {
        const auto [left, right] = std::minmax(way[i - 1].x, way[i].x);
        const float distance = distanceToSegment(from, way[i - 1], way[i]);
        if (left <= from.x && from.x <= right && distance < nearest) {
            nearest = distance;
            next = i - 1;
        }
    }
    return next;
}

/// A checkpoint that is reached within the hold after the last save, or after the opening, is
/// ignored: a death after it sends the hero further back than it shows. A level opens afresh at
/// its start, at a checkpoint, and where a dream gate returns him.
void checkSpacing(const Level& level, float runSpeed) {
    constexpr float hold = KXLevelProgressManager::MIN_CHECKPOINT_DELAY;
    const auto check = [&](const KXMapCheckpoint& checkpoint, Vec2 at, const Departure& from) {
        if (const float seconds = std::abs(at.x - from.at.x) / runSpeed; seconds < hold) {
            engine::log::error(
                "{}: a hero running at {:g} m/s reaches the checkpoint at {} {:.1f} s after {}, "
                "and it is ignored for {:g} s after a save or an opening",
                level.placeOf(checkpoint), runSpeed, pointText(at), seconds, from.text(), hold);
        }
    };
    std::vector<Vec2> way{level.root.ballSpawn};
    Departure from{level.root.ballSpawn, "the start"};
    for (const Ref<KXMapCheckpoint>& checkpoint : level.checkpoints) {
        const Vec2 at = placeOf(level.root, *checkpoint);
        check(*checkpoint, at, from);
        from = {at, "the checkpoint at"};
        way.push_back(at);
    }
    for (const Departure& back : returnsFromSublevels(level.root)) {
        if (const std::optional<std::size_t> next = checkpointAfter(way, back.at)) {
            check(*level.checkpoints[*next], way[*next + 1], back);
        }
    }
}

/// Where the hero starts, outside every area: the camera glides in from wherever it was, and
/// what waits for a first area waits. A level with no area at all is followed plainly throughout.
void checkFraming(const Level& level) {
    const std::vector<Outline> areas = cameraAreas(level.root);
    if (areas.empty()) {
        return;
    }
    const auto report = [&](const std::string& place, const std::string& what, Vec2 point) {
        if (std::ranges::none_of(areas, [point](const Outline& area) {
                return engine::outlineContains(area, point);
            })) {
            engine::log::error("{}: {} {} lies outside every camera area", place, what,
                               pointText(point));
        }
    };
    report(level.file.name, "the start", level.root.ballSpawn);
    for (const Ref<KXMapCheckpoint>& checkpoint : level.checkpoints) {
        report(level.placeOf(*checkpoint), "the checkpoint at", placeOf(level.root, *checkpoint));
    }
    const KXMap& root = level.root;
    const engine::Transform& exitSpace =
        root.exitPointParent ? root.exitPointParent->transform() : root.transform();
    const Vec2 exit = inLevel(root, exitSpace.transformPoint(engine::toVec3(root.exitPoint)));
    report(level.file.name, "the testers' start near the exit",
           exit + KXLevelProgressManager::nearExitOffset);
}

Names checkpointTemplates(const std::vector<ContentFile>& files) {
    Names paths;
    for (const ContentFile& file : files) {
        const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
        if (root && root->component<KXMapCheckpoint>()) {
            paths.insert("/" + file.assetPath());
        }
    }
    return paths;
}

}  // namespace

void checkStarts(const std::vector<ContentFile>& files) {
    const std::optional<float> runSpeed = heroRunSpeed(files);
    const Names included = includedPaths(files);
    const Names lanterns = checkpointTemplates(files);
    for (const ContentFile& file : files) {
        const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
        const Ref<KXMap> map = root ? root->component<KXMap>() : nullptr;
        if (!map || included.contains("/" + file.assetPath())) {
            continue;
        }
        Level level{file, *map, ownElements<KXMapCheckpoint>(*map), lanterns};
        std::ranges::stable_sort(level.checkpoints, {},
                                 [](const auto& each) { return each->index; });
        if (runSpeed) {
            checkSpacing(level, *runSpeed);
        }
        checkFraming(level);
    }
}

}  // namespace quillon::pipeline
