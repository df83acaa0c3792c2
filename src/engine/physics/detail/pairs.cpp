/*
 * Tracks which shapes touch, and turns that into enter, stay and exit notices for their objects.
 * The solver's callbacks report collisions; for triggers, update searches boxes and compares
 * outlines itself. It also ends collision pairs that have run out of contacts, and deliver then
 * tells the objects. A pair is owned by `pairs_` and listed by both its shapes. Ending it nulls
 * its shapes and takes it off their lists at once, but it stays in `pairs_` until update erases
 * it, so a loop over `pairs_` survives a handler that ends one.
 */
#include "engine/physics/detail/pairs.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/shape_columns.hpp"
#include "engine/scene/notify.hpp"

namespace engine::physics::detail {
namespace {

enum class Stage { Enter, Stay, Exit };

// An exit goes out even to an object that is no longer active, so one that heard the enter can
// still hear the end.
void tellObject(SceneObject& object, Stage stage, bool trigger, const Collision& collision) {
    if (!collision.other || (stage != Stage::Exit && !object.isActive())) {
        return;
    }
    switch (stage) {
        case Stage::Enter:
            return trigger ? Notify::triggerEntered(object, *collision.other)
                           : Notify::collisionEntered(object, collision);
        case Stage::Stay:
            return trigger ? Notify::triggerStayed(object, *collision.other)
                           : Notify::collisionStayed(object, collision);
        case Stage::Exit:
            return trigger ? Notify::triggerExited(object, *collision.other)
                           : Notify::collisionExited(object, collision);
    }
}

void tellSide(Stage stage, bool trigger, const Collision& collision, const Body* body) {
    if (!collision.own) {
        return;
    }
    SceneObject& object = collision.own->object();
    tellObject(object, stage, trigger, collision);
    if (body && &body->object() != &object) {
        tellObject(body->object(), stage, trigger, collision);
    }
}

bool hearsStays(const Shape& shape, bool trigger) {
    const auto hears = trigger ? Notify::hearsTriggerStays : Notify::hearsCollisionStays;
    SceneObject& object = shape.owner.object();
    return hears(object) || (shape.body && &shape.body->owner.object() != &object &&
                             hears(shape.body->owner.object()));
}

bool isAwake(const Shape& shape) {
    return shape.body && shape.body->native().IsAwake();
}

// A collision between sleeping bodies sends no stays, while a trigger does even then. The enter
// handlers, called just before, may have ended the pair, so `first` is tested before the shapes
// are read.
bool wantsStay(const Pair& pair) {
    return pair.first && (pair.trigger || isAwake(*pair.first) || isAwake(*pair.second)) &&
           (hearsStays(*pair.first, pair.trigger) || hearsStays(*pair.second, pair.trigger));
}

Ref<Body> bodyOf(const Shape& shape) {
    return shape.body ? &shape.body->owner : nullptr;
}

Vec2 velocityBeforeSolve(const Shape& shape) {
    return shape.body ? shape.body->velocityBeforeSolve : Vec2();
}

}  // namespace

// A pair stands in both lists, so the shorter one is enough: with 2 pairs on one shape and 300 on
// the other, at most 2 are looked at.
Pair* Pairs::find(const Shape& first, const Shape& second) {
    const bool fewer = first.pairs.size() < second.pairs.size();
    const Shape& own = fewer ? first : second;
    const auto found = std::ranges::find(own.pairs, fewer ? &second : &first,
                                         [&](const Pair* pair) { return &pair->other(own); });
    return found == own.pairs.end() ? nullptr : *found;
}

void Pairs::update(ShapeTree& broadPhase, const ShapeColumns& columns) {
    findNewOverlaps(broadPhase, columns);
    for (const std::unique_ptr<Pair>& pair : pairs_) {
        if (!pair->first) {
            continue;
        }
        // A collision that began and ended since the last update has no contacts left, but while
        // it is fresh it is kept for one round, so that its enter can be delivered. The next
        // update ends it, which queues the exit.
        if (pair->trigger) {
            updateOverlap(*pair, broadPhase);
        } else if (pair->contacts.empty() && !pair->fresh) {
            end(*pair);
        }
        pair->fresh = false;
    }
    std::erase_if(pairs_, [](const std::unique_ptr<Pair>& pair) { return !pair->first; });
    ++pass_;
}

void Pairs::deliver() {
    const auto tell = [](Stage stage, const Notice& notice) {
        tellSide(stage, notice.trigger, notice.ofFirst, notice.firstBody);
        tellSide(stage, notice.trigger, notice.ofSecond, notice.secondBody);
    };
    // The list is emptied before any handler runs, as a handler that ends a pair adds to it. Such
    // an exit waits for the next call.
    for (const Notice& notice : std::exchange(exits_, {})) {
        tell(Stage::Exit, notice);
    }
    // Handlers can end pairs, but only a step adds or removes them.
    for (const std::unique_ptr<Pair>& pair : pairs_) {
        if (!pair->touching) {
            continue;
        }
        if (!pair->entered) {
            // Built while `entered` is still false, as noticeOf then gives the impact velocity.
            // The flag goes up before the handlers run, so that a pair ended by one of them still
            // queues its exit.
            const Notice notice = noticeOf(*pair, {});
            pair->entered = true;
            tell(Stage::Enter, notice);
        }
        if (wantsStay(*pair)) {
            lastStay_ = noticeOf(*pair, std::move(lastStay_));
            tell(Stage::Stay, lastStay_);
        }
    }
}

void Pairs::end(Pair& pair) {
    // Has to come first: the exit notice reads both shapes, which are null afterwards.
    part(pair);
    std::erase(std::exchange(pair.first, nullptr)->pairs, &pair);
    std::erase(std::exchange(pair.second, nullptr)->pairs, &pair);
}

void Pairs::appendContacts(Pair& pair, const Shape& own, std::vector<ContactPoint>& points) const {
    readTouches(pair);
    const float facing = &own == pair.first ? 1.0f : -1.0f;
    for (const Pair::Touch& touch : pair.touches) {
        points.push_back({touch.point, touch.normal * facing, own.owner, pair.other(own).owner});
    }
}

void Pairs::BeginContact(b2Contact* contact) {
    Shape& a = Shape::of(*contact->GetFixtureA());
    Shape& b = Shape::of(*contact->GetFixtureB());
    // Two shapes can touch through several contacts, which share one pair; only the first sets the
    // impact velocity. A touch lost and found again before the next update also lands here, with
    // no exit or second enter.
    if (Pair* known = find(a, b)) {
        known->contacts.push_back(contact);
        return;
    }
    Pair& pair = add(a, b);
    pair.touching = true;
    pair.contacts.push_back(contact);
    pair.impactVelocity = fromSolver(contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                                     contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    readTouches(pair);  // In case it is over before the step is.
}

void Pairs::EndContact(b2Contact* contact) {
    if (Pair* pair = find(Shape::of(*contact->GetFixtureA()), Shape::of(*contact->GetFixtureB()))) {
        // A shape that is being rebuilt still answers with these until the next step.
        readTouches(*pair);
        // Box2D may destroy the contact after this call, so its pointer must go now. The pair
        // itself waits for update to see the empty list.
        std::erase(pair->contacts, contact);
    }
}

// Each moved shape's box is searched for in the tree, and each box that it meets makes a pair of
// the two, the lower proxy first, unless that box too was filed anew and comes later in the tree:
// then its own search finds the two. Only pairs with a trigger are kept, and most searches find
// none, so the columns look first; the tree is asked only when two or more would be kept, as then
// their order is the tree's.
void Pairs::findNewOverlaps(ShapeTree& broadPhase, const ShapeColumns& columns) {
    const std::vector<int>& moved = broadPhase.moved();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const int mover = moved[i];
        if (mover == ShapeTree::none) {
            continue;
        }
        // If the boxes of movers 4 and 9 meet, the search for 4 passes over 9 and the search for 9
        // finds 4.
        const auto answers = [&](int proxy) {
            return proxy != mover && !(broadPhase.refiled(proxy) && proxy > mover);
        };
        const b2AABB& box = broadPhase.box(mover);
        // A box lies within its shape's extent grown by `widest`; the rest is for rounding.
        const Extent near = Extent{fromSolver(box.lowerBound), fromSolver(box.upperBound)}.grown(
            ShapeTree::widest + 1.0f);
        int kept = 0;
        int first = ShapeTree::none;
        const bool looked = columns.forEachNear(near, [&](Shape& other) {
            const int proxy = other.proxy_;
            if (answers(proxy) && broadPhase.overlap(mover, proxy) &&
                wouldPair(broadPhase, mover, proxy)) {
                ++kept;
                first = proxy;
            }
        });
        if (looked && kept < 2) {
            if (kept == 1) {
                pairAnew(broadPhase, mover, first);
            }
            continue;
        }
        broadPhase.query(box, [&](int proxy) {
            if (answers(proxy)) {
                pairAnew(broadPhase, mover, proxy);
            }
        });
    }
    broadPhase.forgetMoved();
}

bool Pairs::wouldPair(const ShapeTree& broadPhase, int mover, int other) const {
    const Shape& a = broadPhase.shape(std::min(mover, other));
    const Shape& b = broadPhase.shape(std::max(mover, other));
    // A box can be filed anew while its shape is already paired; find keeps that from making a
    // second pair.
    return (a.trigger || b.trigger) && a.mayMeet(b) && !find(a, b);
}

void Pairs::pairAnew(const ShapeTree& broadPhase, int mover, int other) {
    if (wouldPair(broadPhase, mover, other)) {
        add(broadPhase.shape(std::min(mover, other)), broadPhase.shape(std::max(mover, other)))
            .trigger = true;
    }
}

Pair& Pairs::add(Shape& first, Shape& second) {
    // On the heap, so that the pointers in the shapes' lists hold when `pairs_` grows.
    Pair& pair = *pairs_.emplace_back(std::make_unique<Pair>(Pair{&first, &second}));
    first.pairs.push_back(&pair);
    second.pairs.push_back(&pair);
    return pair;
}

void Pairs::updateOverlap(Pair& pair, const ShapeTree& broadPhase) {
    Shape& a = *pair.first;
    Shape& b = *pair.second;
    if (!pair.fresh && a.changedAt_ != pass_ && b.changedAt_ != pass_) {
        return;
    }
    if (!broadPhase.overlap(a.proxy_, b.proxy_) || !a.mayMeet(b)) {
        end(pair);
    } else if (a.extent.meets(b.extent) && a.inWorld().overlaps(b.inWorld())) {
        pair.touching = true;
    } else {
        // The boxes still overlap, so the pair is only parted, not ended: a later touch needs no
        // new search, which would come only once a box is filed anew.
        part(pair);
    }
}

void Pairs::part(Pair& pair) {
    // A touch whose enter was never told gets no exit either.
    if (pair.entered) {
        exits_.push_back(noticeOf(pair, {}));
    }
    pair.entered = pair.touching = false;
}

void Pairs::readTouches(Pair& pair) const {
    if (std::exchange(pair.touchesReadAt, pass_) == pass_) {
        return;
    }
    // The last ones stay for as long as the solver has none.
    bool stale = true;
    for (b2Contact* contact : pair.contacts) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to B, the stored one at the first shape. With A
        // first, (1, 0) is kept as (-1, 0); appendContacts turns it back for the second shape.
        const float facing = &Shape::of(*contact->GetFixtureA()) == pair.first ? -1.0f : 1.0f;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            if (std::exchange(stale, false)) {
                pair.touches.clear();
            }
            pair.touches.push_back(
                {fromSolver(manifold.points[i]), fromSolver(manifold.normal) * facing});
        }
    }
}

Pairs::Notice Pairs::noticeOf(Pair& pair, Notice spare) const {
    const Shape& a = *pair.first;
    const Shape& b = *pair.second;
    // The second's velocity relative to the first: with the first at 3 and the second at rest, the
    // first is given -3 and the second 3.
    const Vec2 closing =
        pair.entered ? velocityBeforeSolve(b) - velocityBeforeSolve(a) : pair.impactVelocity;
    spare.ofFirst.contacts.clear();
    spare.ofSecond.contacts.clear();
    Notice notice{{a.owner, b.owner, bodyOf(b), closing, std::move(spare.ofFirst.contacts)},
                  {b.owner, a.owner, bodyOf(a), -closing, std::move(spare.ofSecond.contacts)},
                  bodyOf(a),
                  bodyOf(b),
                  pair.trigger};
    if (!pair.trigger) {
        appendContacts(pair, a, notice.ofFirst.contacts);
        appendContacts(pair, b, notice.ofSecond.contacts);
    }
    return notice;
}

}  // namespace engine::physics::detail
