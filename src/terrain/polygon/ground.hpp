#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A kind of ground, by the name that footstep sounds switch on.
class TM2GroundType : public engine::Asset {
public:
    std::string type;  ///< Authored as `kind`, since `type` names the class of an asset.

    static void describe(engine::TypeBuilder<TM2GroundType>& builder);
};

/// Something that can be stood on and knows its kind.
class IGround {
public:
    virtual Ref<TM2GroundType> groundType() const = 0;

protected:
    ~IGround() = default;
};

/// Marks any object as ground of a kind.
class TM2Ground : public engine::Component, public IGround {
public:
    Ref<TM2GroundType> type;

    Ref<TM2GroundType> groundType() const override { return type; }
    static void describe(engine::TypeBuilder<TM2Ground>& builder);
};

}  // namespace quillon
