#include "engine/data/reader.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/data/id_scope.hpp"

namespace engine {

namespace {

void readField(Reader& reader, const Node& entry, const TypeInfo& type, void* instance) {
    const auto [field, owner] = type.findField(instance, entry.key());
    if (!field) {
        entry.fail(fmt::format("{} has no field '{}'", type.name(), entry.key()));
    }
    try {
        field->access(owner, true, [&](void* value) { field->type->read(value, entry, reader); });
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& error) {
        entry.fail(error.what());
    }
}

}  // namespace

void Reader::readFields(const Node& map, const TypeInfo& type, void* instance,
                        std::initializer_list<std::string_view> skipped) {
    for (const Node& entry : map.entries()) {
        if (std::ranges::find(skipped, entry.key()) == skipped.end()) {
            guarded(nullptr, [&] { readField(*this, entry, type, instance); });
        }
    }
}

RefBase Reader::readReference(const Node& node, Cast cast, const std::type_info& wanted) {
    if (node.isNull()) {
        return {};
    }
    if (node.isMap()) {
        Asset& asset = shared<AssetLibrary>().readInPlace(node, *this, cast, wanted);
        return {&asset, cast(asset)};
    }

    const std::string& text = node.text();
    const bool isPath = text.starts_with('/');
    RefBase found = isPath ? loadObject(text, cast) : viewAs(*findById(node), cast);
    if (found.asObject()) {
        return found;
    }
    if (isPath && !loadObject(text, &castTo<Object>).asObject()) {
        node.fail(fmt::format("there is nothing at '{}'", text));
    }
    node.fail(
        fmt::format("'{}' is not, and does not have, a {}", text, TypeInfo::of(wanted).name()));
}

Object* Reader::readNewObject(const Node& map, Cast cast, const std::type_info& wanted) {
    const Node* typeName = map.find("type");
    const TypeInfo* type = typeName ? TypeInfo::find(typeName->text()) : &TypeInfo::of(wanted);
    if (!type) {
        typeName->fail(fmt::format("unknown type '{}'", typeName->text()));
    }
    if (!type->canCreate() || type->derivesFrom(typeOf<Component>())) {
        map.fail(fmt::format("a {} cannot be written in place", type->name()));
    }
    std::unique_ptr<Object> created(type->create());
    if (!cast(*created)) {
        map.fail(fmt::format("a {} is not a {}", type->name(), TypeInfo::of(wanted).name()));
    }
    readFields(map, *type, TypeInfo::addressOf(*created), {"type"});
    return created.release();
}

Object* Reader::findById(const Node& node) const {
    const std::string_view id = node.text();
    const std::size_t dot = id.find('.');
    const std::string_view head = id.substr(0, dot);

    Object* found = nullptr;
    if (scope_ && (head == "self" || head == "parent")) {
        const Ref<Transform> place =
            head == "self" ? Ref(self_->transform()) : self_->transform().parent();
        if (place) {
            found = dot == id.npos ? &place->object()
                                   : IdScope::findByType(place->object(), id.substr(dot + 1));
        }
    } else if (scope_) {
        found = scope_->find(id);
    }
    if (!found) {
        node.fail(fmt::format("unknown id '{}' (a path starts with '/')", id));
    }
    return found;
}

void Reader::readNumbers(const Node& node, float* numbers, int least, int most) {
    const auto count = node.isList() ? std::ssize(node.items()) : 0;
    if (count < least || count > most) {
        node.fail(least == most ? fmt::format("expected a list of {} numbers", least)
                                : fmt::format("expected a list of {} to {} numbers", least, most));
    }
    for (const Node& item : node.items()) {
        *numbers++ = static_cast<float>(item.number());
    }
}

Color Reader::readColor(const Node& node) {
    if (node.isList()) {
        float numbers[] = {0.0f, 0.0f, 0.0f, 1.0f};
        readNumbers(node, numbers, 3, 4);
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    const std::string text = node.text().size() == 7 ? node.text() + "FF" : node.text();
    std::uint32_t bits = 0;
    if (text.size() != 9 || text[0] != '#' ||
        std::from_chars(text.data() + 1, text.data() + 9, bits, 16).ptr != text.data() + 9) {
        node.fail("expected a colour: \"#RRGGBB\" in quotes, \"#RRGGBBAA\" or [r, g, b, a]");
    }
    const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return Color32(byte(24), byte(16), byte(8), byte(0));
}

Quat Reader::readRotation(const Node& node) {
    float degrees[3] = {};
    if (node.isList()) {
        readNumbers(node, degrees, 3, 3);
    } else {
        degrees[2] = static_cast<float>(node.number());
    }
    return fromEuler({degrees[0], degrees[1], degrees[2]});
}

long long Reader::readInteger(const Node& node, long long min, unsigned long long max) {
    const long long value = node.integer();
    if (value < min || std::cmp_greater(value, max)) {
        node.fail(fmt::format("{} is not within {} to {}", value, min, max));
    }
    return value;
}

}  // namespace engine
