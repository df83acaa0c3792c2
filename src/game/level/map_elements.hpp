#pragma once

#include "logic/graph/slotful.hpp"

namespace quillon {

class KXMapModifier;
class KXMapObject;

/// A holder of placed modifiers and blocks: a level root or a compound.
class KXMapElements : public SlotfulComponent {
public:
    using ModifierList = std::vector<Ref<KXMapModifier>>;
    using ObjectList = std::vector<Ref<KXMapObject>>;

    Ref<engine::Transform> tr;           ///< Its own.
    Ref<engine::Transform> modifiersGO;  ///< The child that carries the modifiers.

    virtual const ModifierList& Modifiers() const = 0;
    virtual void setModifiers(ModifierList list) = 0;
    virtual const ObjectList& Objects() const = 0;
    virtual void setObjects(ObjectList list) = 0;

    /// The modifiers of a class or an interface, in order.
    template <class T>
    std::vector<Ref<T>> getModifiers() const {
        std::vector<Ref<T>> found;
        for (const Ref<KXMapModifier>& modifier : Modifiers()) {
            if (T* match = dynamic_cast<T*>(modifier.asObject())) {
                found.emplace_back(match);
            }
        }
        return found;
    }
    ModifierList getModifiers(const engine::TypeInfo& type) const;

    /// Finds or makes `modifiersGO`, for editing tools.
    void ensureModifiersGO();

    /// Spares authors the lists: sets `tr`, and fills an empty list with what is in the tree, in
    /// tree order. What belongs to another holder further down is left to that one.
    void gatherElements();

    static void describe(engine::TypeBuilder<KXMapElements>& type);
};

}  // namespace quillon
