/*
 * Numbers objects and manages the anchors through which a Ref learns that its target has died. The
 * first Ref to an object allocates its anchor; the object and each Ref then hold one count on it,
 * and whoever drops the last count deletes it. A dying object clears the anchor's pointer before
 * it gives up its own count, so the Refs left behind read null.
 */
#include "engine/scene/object.hpp"

#include <stdexcept>

#include "engine/data/type_info.hpp"

namespace engine {

namespace {

std::atomic<int> lastInstanceId = 0;

Anchor* hold(Anchor* anchor) {
    if (anchor) {
        anchor->holders.fetch_add(1, std::memory_order_relaxed);
    }
    return anchor;
}

void release(Anchor* anchor) {
    if (anchor && anchor->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete anchor;
    }
}

}  // namespace

Object::Object() : instanceId_(++lastInstanceId) {}

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    expireRefs();
    release(anchor_);
}

const TypeInfo& Object::typeInfo() const {
    if (!type_) {
        // Kept after the first call. Inside a base class constructor, typeid sees only that base,
        // so a first call from there would store the wrong type.
        type_ = &TypeInfo::of(typeid(*this));
    }
    return *type_;
}

std::string Object::logName() const {
    return typeInfo().name();
}

int Object::refCount() const {
    // Leaves out the object's own count: with two Refs, `holders` is 3 and the answer 2.
    return anchor_ ? anchor_->holders - 1 : 0;
}

void Object::expireRefs() {
    if (anchor_) {
        anchor_->object = nullptr;
    }
}

RefBase::RefBase(const Object* object, const void* target) : target_(const_cast<void*>(target)) {
    if (!object) {
        if (target) {
            throw std::logic_error("a Ref can only point at an engine::Object");
        }
        return;
    }
    if (!object->anchor_) {
        object->anchor_ = new Anchor{const_cast<Object*>(object)};
    }
    anchor_ = hold(object->anchor_);
}

RefBase::RefBase(const RefBase& other) noexcept
    : anchor_(hold(other.anchor_)), target_(other.target_) {}

RefBase::RefBase(RefBase&& other) noexcept
    : anchor_(std::exchange(other.anchor_, nullptr)), target_(other.target_) {}

RefBase& RefBase::operator=(const RefBase& other) noexcept {
    return *this = RefBase(other);
}

RefBase& RefBase::operator=(RefBase&& other) noexcept {
    target_ = other.target_;
    // The inner exchange runs first, so a Ref moved onto itself gets its anchor back and releases
    // null.
    release(std::exchange(anchor_, std::exchange(other.anchor_, nullptr)));
    return *this;
}

RefBase::~RefBase() {
    release(anchor_);
}

// Carries over the distance from the object's start to the viewed part: an interface 16 bytes into
// the target is found 16 bytes into `twin`. The target must still be alive, as the distance is
// measured from it.
RefBase RefBase::rebasedOn(const Object& twin) const {
    const auto offset =
        static_cast<const char*>(target_) - reinterpret_cast<const char*>(asObject());
    return {&twin, reinterpret_cast<const char*>(&twin) + offset};
}

void RefBase::throwMissing() const {
    throw std::runtime_error(anchor_ ? "followed a reference to a destroyed object"
                                     : "followed a reference that is not set");
}

}  // namespace engine
