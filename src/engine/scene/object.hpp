#pragma once

#include <string>

#include "engine/scene/callback.hpp"

namespace engine {

/// Anything that a Ref can point at and a callback can belong to: scene objects, components and
/// assets, and any plain class that derives from it to the same end.
class Object {
public:
    Object();
    /// A copy is a new object: Refs stay with the original.
    Object(const Object&);
    Object& operator=(const Object&);
    virtual ~Object();

    /// Never zero, never reused, and rising in order of creation.
    int instanceId() const { return instanceId_; }
    const TypeInfo& typeInfo() const;
    /// How the log names it.
    virtual std::string logName() const;
    /// How many Refs point at it.
    int refCount() const;

    /// A callback that is skipped once this object is gone, and so may capture `this`.
    template <class F>
    Bound<F> bind(F function) const {
        return {RefBase(this, this), std::move(function)};
    }

    /// The same for one of this object's own methods.
    template <class Method, class Class>
        requires std::is_function_v<Method>
    auto bind(Method Class::*method) const {
        Class* self = &dynamic_cast<Class&>(const_cast<Object&>(*this));
        auto call = [self, method]<class... Args>(
                        Args&&... args) -> decltype((self->*method)(std::forward<Args>(args)...)) {
            return (self->*method)(std::forward<Args>(args)...);
        };
        return Bound<decltype(call)>{RefBase(this, this), call, toMethodKey(method)};
    }

private:
    friend class RefBase;
    friend class SceneState;
    friend class TreeCopier;
    friend class TypeInfo;

    void expireRefs();

    mutable Anchor* anchor_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    mutable Object* twin_ = nullptr;  ///< Its copy in the copy numbered `twinCopy_`.
    int instanceId_;
    mutable unsigned twinCopy_ = 0;
};

}  // namespace engine
