#include "engine/data/property_path.hpp"

#include <algorithm>

#include "engine/data/reader.hpp"

namespace engine {

namespace {

constexpr int mostChannels = 4;

/// The field, and how many bases up from `type` it is declared.
std::pair<const FieldInfo*, int> fieldCalled(const TypeInfo* type, std::string_view name) {
    for (int depth = 0; type; type = type->base(), ++depth) {
        const auto found = std::ranges::find(type->fields(), name, &FieldInfo::name);
        if (found != type->fields().end()) {
            return {&*found, depth};
        }
    }
    return {nullptr, 0};
}

int channelCalled(std::string_view name) {
    const std::size_t at = name.size() == 1 ? std::string_view("xyzwrgba").find(name) : name.npos;
    return at == name.npos ? -1 : static_cast<int>(at % mostChannels);
}

}  // namespace

std::optional<PropertyPath> PropertyPath::find(Object& target, std::string_view path) {
    PropertyPath result;
    result.target_ = target;
    const TypeInfo* type = &target.typeInfo();
    while (true) {
        const std::size_t dot = path.find('.');
        const auto [field, depth] = fieldCalled(type, path.substr(0, dot));
        if (!field) {
            return std::nullopt;
        }
        result.steps_.push_back({field, depth});
        if (dot == path.npos) {
            return result;
        }
        path.remove_prefix(dot + 1);
        if (!field->type->record) {
            result.channel_ = channelCalled(path);
            const bool exists = result.channel_ >= 0 && result.channel_ < field->type->channels;
            return exists ? std::optional(result) : std::nullopt;
        }
        type = &field->type->record();
    }
}

int PropertyPath::channels() const {
    return channel_ >= 0 ? 1 : steps_.back().field->type->channels;
}

void PropertyPath::get(std::span<float> numbers) const {
    if (channels() == 0) {
        return;
    }
    access(false, [&](void* value) {
        float all[mostChannels] = {};
        steps_.back().field->type->getChannels(value, all);
        std::copy_n(all + std::max(channel_, 0), std::min<std::size_t>(channels(), numbers.size()),
                    numbers.begin());
    });
}

void PropertyPath::set(std::span<const float> numbers) const {
    if (channels() == 0) {
        return;
    }
    access(true, [&](void* value) {
        const ValueType& type = *steps_.back().field->type;
        float all[mostChannels] = {};
        type.getChannels(value, all);
        std::copy_n(numbers.begin(), std::min<std::size_t>(channels(), numbers.size()),
                    all + std::max(channel_, 0));
        type.setChannels(value, all);
    });
}

void PropertyPath::read(const Node& node, Reader& reader) const {
    if (channel_ >= 0) {
        const auto number = static_cast<float>(node.number());
        set({&number, 1});
    } else {
        access(true, [&](void* value) { steps_.back().field->type->read(value, node, reader); });
    }
}

void PropertyPath::access(bool write, FieldInfo::Use use) const {
    if (target_) {
        accessFrom(0, target_->typeInfo(), TypeInfo::addressOf(*target_), write, use);
    }
}

void PropertyPath::accessFrom(std::size_t step, const TypeInfo& type, void* instance, bool write,
                              FieldInfo::Use use) const {
    // The same field and part of the instance as a search by name would find, found once.
    const FieldInfo* field = steps_[step].field;
    void* owner = type.baseOf(instance, steps_[step].depth);
    if (step + 1 == steps_.size()) {
        field->access(owner, write, use);
        return;
    }
    field->access(owner, write, [&](void* record) {
        accessFrom(step + 1, field->type->record(), record, write, use);
    });
}

}  // namespace engine
