#pragma once

#include <map>

#include "engine/core.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// Values for a shader's uniforms, by name. Authored as a map of numbers, lists and colours.
class ShaderValues {
public:
    void set(const std::string& name, float value) { set(name, Vec4(value, 0, 0, 0)); }
    void set(const std::string& name, Color value);
    void set(const std::string& name, Vec4 value) { values_[name] = value; }
    void clear() { values_.clear(); }

    bool empty() const { return values_.empty(); }
    const std::map<std::string, Vec4>& all() const { return values_; }

    void readFrom(const Node& node, Reader& reader);

private:
    std::map<std::string, Vec4> values_;
};

/// A shader with its texture and settings. `instantiate` makes a copy of one.
///
///     {type: Material, shader: Game/Default, mainTexture: /Textures/bark, renderQueue: 3005}
class Material : public Asset {
public:
    static constexpr int opaqueQueue = 2000;
    /// Queues up to this one are drawn first and near to far, whatever their sorting order.
    static constexpr int lastOpaqueQueue = 2500;
    static constexpr int transparentQueue = 3000;

    Ref<Shader> shader;  ///< The standard one at first.
    Ref<Texture> mainTexture;
    Vec2 textureScale{1.0f};
    Vec2 textureOffset;
    Color color = Color::white();  ///< Multiplies the vertex colours.
    ShaderValues values;

    Material();
    static Ref<Material> create(Ref<Shader> shader, Ref<Texture> texture = nullptr);
    /// Throws when there is no shader of that name.
    static Ref<Material> create(std::string_view shaderName, Ref<Texture> texture = nullptr);
    /// The one shared, untextured material of a shader, for things that bring their own texture.
    static Ref<Material> sharedFor(std::string_view shaderName);
    Ref<Material> clone() const;

    /// The shader's, until one of 0 or more is set.
    int renderQueue() const;
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    /// Empty without a shader.
    std::string shaderName() const;
    /// Throws when there is no shader of that name.
    void setShaderName(const std::string& name);

    static void describe(TypeBuilder<Material>& type);

private:
    int renderQueue_ = -1;
};

}  // namespace engine
