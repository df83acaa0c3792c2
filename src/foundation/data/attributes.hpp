#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace quillon {

// Marks on authored fields, for editors. They do nothing in the game. A type lists its own:
//
//     static AttributeList attributes() { return {{"volume", FloatSliderAttribute{0, 1}}}; }

struct EnumFlagsAttribute {
    bool enumValuesRepresentBitIndex = false;
};

struct FloatSliderAttribute {
    float leftValue = 0;
    float rightValue = 0;
};

/// The number is a collision layer.
struct IntLayerAttribute {};

/// The reference must be to something with that interface.
struct InterfaceRestrictionAttribute {
    const std::type_info* type = nullptr;
};

struct CloneFieldAttribute {
    int cloneSubMemberDepth = 0;
};

/// The text is a localisation key.
struct NVLocalizableStringAttribute {};

struct Attribute {
    std::string_view member;  ///< Empty for a mark on the type itself.
    std::any value;
};
using AttributeList = std::vector<Attribute>;

namespace OrvexExtensionMethods {

/// The first `Wanted` that `Marked` has on that member, or on itself.
template <class Wanted, class Marked>
std::optional<Wanted> getAttribute(std::string_view member = {}) {
    if constexpr (requires { Marked::attributes(); }) {
        for (const Attribute& attribute : Marked::attributes()) {
            if (attribute.member == member && attribute.value.type() == typeid(Wanted)) {
                return std::any_cast<Wanted>(attribute.value);
            }
        }
    }
    return std::nullopt;
}

}  // namespace OrvexExtensionMethods

}  // namespace quillon
