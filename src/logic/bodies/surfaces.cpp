/*
 * Builds colliders for authored outlines, grades the hits on them, and stops chosen blocks from
 * colliding. A surface makes its collider in init, so that must run before an input toggles it.
 * The filter puts a notifier on the same collider, which calls back by method name, and the
 * strongest contact then picks at most one output.
 */
#include "logic/bodies/surfaces.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"
#include "physics/contact_notifiers.hpp"
#include "terrain/polygon/ground.hpp"

namespace quillon {

void KXMapSurface::init(KXMap& map) {
    // An outline with a parent follows that parent even when HasRigidbody is not set.
    const bool isStatic = !parent && !hasMode(HasRigidbody);
    col_ = generateTrigger(isStatic ? map.rbTr().get() : &getParentTransfom(map), layer, false);
    col_->addComponent<TM2Ground>()->type = surfaceType;
}

Value KXMapSurface::handleInput(int port, const Value&) {
    col_->setEnabled(static_cast<In>(port) == In::Enable);
    return {};
}

void KXMapSurface::describe(engine::TypeBuilder<KXMapSurface>& type) {
    type.base<KXPolygonModifier>()
        .field("layer", &KXMapSurface::layer)
        .field("modes", &KXMapSurface::modes)
        .field("surfaceType", &KXMapSurface::surfaceType);
}
ENGINE_REGISTER(KXMapSurface);

void KXMapCollisionFilter::init(KXMap& map) {
    // The base goes first, since col() is null until it has made the collider.
    KXMapSurface::init(map);
    const auto notifier = col()->addComponent<CollisionEnterExitNotifierSerializable>();
    notifier->target = this;
    // Must match the name that describe gives to onCollision.
    notifier->methodName = "ref_onCollision";
}

void KXMapCollisionFilter::onCollision(const engine::Collision& collision, bool entered) {
    if (!entered) {
        return;
    }
    float impact = 0;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // Only speed along the normal counts, so sliding past adds nothing, and squaring makes the
        // normal's direction irrelevant. An approach at 3 gives 9, which exceeds the default
        // threshold of 5; one at 2 gives 4 and fires nothing.
        const float speed = glm::dot(collision.relativeVelocity, contact.normal);
        impact = std::max(impact, speed * speed);
    }

    const Filter* chosen = nullptr;
    for (const Filter& filter : filters) {
        // Filters may stand in any order: with thresholds 50, 5 and 20, an impact of 25 picks the
        // last, output 2. Of equal thresholds the first wins.
        if (filter.minVelocitySquare < impact &&
            (!chosen || filter.minVelocitySquare > chosen->minVelocitySquare)) {
            chosen = &filter;
        }
    }
    if (chosen) {
        fireTrigger(chosen - filters.data(), Value::from(collision));
    }
}

void KXMapCollisionFilter::Filter::describe(engine::TypeBuilder<Filter>& type) {
    type.field("minVelocitySquare", &Filter::minVelocitySquare);
}

void KXMapCollisionFilter::describe(engine::TypeBuilder<KXMapCollisionFilter>& type) {
    type.base<KXMapSurface>()
        .field("filters", &KXMapCollisionFilter::filters)
        .method("ref_onCollision", &KXMapCollisionFilter::onCollision);
}
ENGINE_REGISTER(KXMapCollisionFilter);

void KXMapIgnoreCollision::init(KXMap&) {
    std::vector<Ref<engine::Collider>> earlier;
    for (const auto& block : objs) {
        std::vector<Ref<engine::Collider>> own;
        for (const auto& part : block->mapComponents) {
            if (const auto collider = part->component<engine::Collider>()) {
                own.push_back(collider);
            }
        }
        for (const auto& collider : own) {
            for (const auto& other : earlier) {
                engine::physics::ignoreCollision(*collider, *other);
            }
        }
        // Added only after the pairing, so colliders of one block are not paired with each other.
        // Blocks with 2, 1 and 3 colliders make 0 + 2 + 9 = 11 pairs.
        earlier.insert(earlier.end(), own.begin(), own.end());
    }
}

void KXMapIgnoreCollision::describe(engine::TypeBuilder<KXMapIgnoreCollision>& type) {
    type.base<KXModifierPos>().field("objs", &KXMapIgnoreCollision::objs);
}
ENGINE_REGISTER(KXMapIgnoreCollision);

}  // namespace quillon
