#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/data/type_info.hpp"

namespace engine {

/// A way to one described field of one object, for clips to drive: "alpha", "color.a",
/// "position.y" of a transform, "active" of a scene object, "settings.speed" in a record.
/// Once the object is gone, using it does nothing.
class PropertyPath {
public:
    static std::optional<PropertyPath> find(Object& target, std::string_view path);

    /// How many numbers it is; 0 when it is something else, such as a reference.
    int channels() const;
    void get(std::span<float> numbers) const;
    void set(std::span<const float> numbers) const;
    /// Sets a field of any kind from data.
    void read(const Node& node, Reader& reader) const;

private:
    void access(bool write, FieldInfo::Use use) const;
    void accessFrom(std::size_t step, const TypeInfo& type, void* instance, bool write,
                    FieldInfo::Use use) const;

    Ref<Object> target_;
    struct Step {
        const FieldInfo* field = nullptr;
        int depth = 0;  ///< How many bases up from the type of its record it is declared.
    };

    std::vector<Step> steps_;
    int channel_ = -1;  ///< -1 for the whole field.
};

}  // namespace engine
