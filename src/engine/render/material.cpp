/*
 * Creates, shares and copies materials, and reads the uniform values that go with them.
 * `sharedFor` and `clone` both build on `create`, the first to keep one material for each shader
 * name, the second to carry over the settings. Names passed to `create` or `setShaderName` go
 * through `requireShader`, which throws where `Shader::find` gives nothing.
 */
#include "engine/render/material.hpp"

namespace engine {
namespace {

struct SharedMaterials {
    std::map<std::string, Ref<Material>, std::less<>> byShader;
};

Ref<Shader> requireShader(std::string_view name) {
    const Ref<Shader> shader = Shader::find(name);
    if (!shader) {
        throw std::invalid_argument(fmt::format("there is no shader \"{}\"", name));
    }
    return shader;
}

}  // namespace

void ShaderValues::set(const std::string& name, Color value) {
    set(name, Vec4(value.r, value.g, value.b, value.a));
}

// Entries are set over the values already there, which are not cleared first. A number becomes the
// first component with 0 in the others, and a list fills them from the front, so [2, 3] becomes
// (2, 3, 0, 0). Anything else is read as a colour.
void ShaderValues::readFrom(const Node& node, Reader& /*reader*/) {
    for (const Node& entry : node.entries()) {
        if (entry.isNumber()) {
            set(entry.key(), static_cast<float>(entry.number()));
        } else if (entry.isList()) {
            float numbers[4] = {};
            Reader::readNumbers(entry, numbers, 1, 4);
            set(entry.key(), Vec4(numbers[0], numbers[1], numbers[2], numbers[3]));
        } else {
            set(entry.key(), Reader::readColor(entry));
        }
    }
}

// This lookup does not throw, so `shader` may be null; `renderQueue` and `shaderName` allow for
// that.
Material::Material() : shader(Shader::find(shaders::standard)) {}

Ref<Material> Material::create(Ref<Shader> shader, Ref<Texture> texture) {
    const Ref<Material> material = createAsset<Material>();
    material->shader = shader;
    material->mainTexture = texture;
    return material;
}

Ref<Material> Material::create(std::string_view shaderName, Ref<Texture> texture) {
    return create(requireShader(shaderName), texture);
}

// Callers with the same name get the same object, so a change to it shows for all of them.
Ref<Material> Material::sharedFor(std::string_view shaderName) {
    auto& materials = shared<SharedMaterials>().byShader;
    if (const auto found = materials.find(shaderName); found != materials.end() && found->second) {
        return found->second;
    }
    // The right side is evaluated first, so an unknown name throws before an entry is made for it.
    return materials[std::string(shaderName)] = create(shaderName);
}

Ref<Material> Material::clone() const {
    const Ref<Material> copy = create(shader, mainTexture);
    copy->setAssetName(assetName());
    copy->textureScale = textureScale;
    copy->textureOffset = textureOffset;
    copy->color = color;
    copy->values = values;
    // The stored number is copied, not the result of `renderQueue()`, so that a copy at -1 still
    // follows its shader's queue.
    copy->renderQueue_ = renderQueue_;
    return copy;
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return shader ? shader->source().queue : transparentQueue;
}

std::string Material::shaderName() const {
    return shader ? shader->name() : std::string();
}

void Material::setShaderName(const std::string& name) {
    // An unchanged name is not looked up again. This lets a shader that cannot be found by name
    // stay in place when its own name is set.
    if (name != shaderName()) {
        shader = requireShader(name);
    }
}

void Material::describe(TypeBuilder<Material>& type) {
    // A copy gets the shader itself first, which may be one that cannot be found by name.
    type.field("shaderAsset", &Material::shader)
        .property("shader", &Material::shaderName, &Material::setShaderName)
        .field("mainTexture", &Material::mainTexture)
        .field("textureScale", &Material::textureScale)
        .field("textureOffset", &Material::textureOffset)
        .field("color", &Material::color)
        .field("values", &Material::values)
        .field("renderQueue", &Material::renderQueue_);
}
ENGINE_REGISTER(Material);

}  // namespace engine
