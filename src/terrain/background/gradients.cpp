/*
 * Builds vertical strips of colour and places them as background items. A strip's mesh holds its
 * colours at half strength; items that allow colour start from the doubled colours and multiply in
 * their tint, while the others show the mesh as stored. While a combiner is active the geometry is
 * merged into it, and otherwise the item gets its own object. Meshes are built by prepare, or on
 * demand by getMesh.
 */
#include "terrain/background/gradients.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "terrain/background/mesh_combiner.hpp"

namespace quillon {
namespace {

struct GradientStatics {
    Ref<engine::Material> material;
};

std::vector<Color> multiplied(std::vector<Color> colors, Color factor) {
    for (Color& color : colors) {
        color *= factor;
    }
    return colors;
}

std::vector<Color> atFullStrength(const engine::Mesh& gradient) {
    // Undoes the halving in generateMesh: a stored 0.5 becomes 1, so a tint of 0.5 gives the
    // stored colours again.
    return multiplied(gradient.colors, Color::white() * 2.0f);
}

}  // namespace

Ref<engine::Material> GradientGenerator::Mat() {
    // Held by reference, so that the material made below is kept for later calls.
    Ref<engine::Material>& material = engine::shared<GradientStatics>().material;
    if (!material) {
        material = engine::Material::create(engine::shaders::opaque);
        material->setRenderQueue(engine::Material::opaqueQueue);
    }
    return material;
}

Ref<engine::Mesh> GradientGenerator::generateMesh(const std::vector<Color>& colors,
                                                  const std::vector<float>& locations, Vec2 size,
                                                  Vec2 offset) {
    const Ref<engine::Mesh> strip = engine::createAsset<engine::Mesh>();
    std::vector<Vec3> vertices;
    for (std::size_t stop = 0; stop < colors.size(); ++stop) {
        // The index of the previous stop's left vertex, read before this stop adds its own two. At
        // stop 2 there are four vertices, so below is 2 and the new quad uses 2 to 5. The first
        // stop has nothing beneath it to join.
        if (const int below = static_cast<int>(vertices.size()) - 2; stop > 0) {
            strip->triangles.insert(strip->triangles.end(),
                                    {below, below + 1, below + 2, below + 1, below + 2, below + 3});
        }
        // With an offset of 2 and a height of 10, location 0.25 lands at 4.5. A missing location
        // throws.
        const float y = offset.y + size.y * locations.at(stop);
        vertices.emplace_back(offset.x, y, 0.0f);
        vertices.emplace_back(offset.x + size.x, y, 0.0f);
        // Resizing fills only the two new entries, so earlier stops keep their colours.
        strip->colors.resize(vertices.size(), colors[stop] * 0.5f);
    }
    strip->uvs.resize(vertices.size());
    // Points towards the camera, as a larger z lies further away.
    strip->normals.assign(vertices.size(), {0.0f, 0.0f, -1.0f});
    strip->setVertices(std::move(vertices));
    return strip;
}

GradientGenerator GradientGenerator::contruct(std::vector<Color> colors,
                                              std::vector<float> locations, Vec2 size) {
    GradientGenerator generator{size};
    generator.setProperties(std::move(colors), std::move(locations));
    return generator;
}

void GradientGenerator::setProperties(std::vector<Color> newColors,
                                      std::vector<float> newLocations) {
    colors = std::move(newColors);
    locations = std::move(newLocations);
    // The mesh is a snapshot of the fields, so it has to be rebuilt after they change.
    refreshMesh();
}

Ref<engine::Mesh> GradientGenerator::getMesh() {
    // Tests only whether a mesh exists; fields edited directly still need refreshMesh.
    if (!mesh) {
        refreshMesh();
    }
    return mesh;
}

Ref<engine::MeshRenderer> GradientGenerator::generateObject() {
    const auto renderer = engine::createObject("gradient")->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(Mat());
    renderer->mesh = getMesh();
    return renderer;
}

void GradientGenerator::describe(engine::TypeBuilder<GradientGenerator>& type) {
    type.field("size", &GradientGenerator::size)
        .field("colors", &GradientGenerator::colors)
        .field("locations", &GradientGenerator::locations)
        .field("offset", &GradientGenerator::offset);
}

// colors_ is computed from *mesh_, so mesh_ must stay declared before it: members are initialised
// in declaration order.
SBGradientCreator::SBColorfulImpl::SBColorfulImpl(engine::MeshRenderer& renderer)
    : transform_(renderer.transform()),
      mesh_(renderer.ownMesh()),
      colors_(atFullStrength(*mesh_)) {}

void SBGradientCreator::SBColorfulImpl::setColor(Color color) {
    color_ = color;
    // Starts from the kept full-strength colours, not from the last result, so successive tints do
    // not pile up. A tint of 0.5 followed by 1 ends at full strength.
    mesh_->colors = multiplied(colors_, color);
}

Ref<SBItemInterface> SBGradientCreator::generateItem(const BackgroundItem& item,
                                                     engine::Transform* parent) {
    // The id must already be this generator's own index; one out of range throws.
    GG& entry = generators.at(item.id);
    if (SBMeshCombiner* combiner = SBMeshCombiner::ActiveCombiner()) {
        return merge(entry, item, *combiner);
    }
    const Ref<engine::MeshRenderer> renderer = entry.generator.generateObject();
    item.placeFlat(renderer->transform(), parent);
    // The item's own colour is ignored here, and the strip stays at its stored half strength.
    if (!entry.allowColor) {
        return engine::createAsset<SBItemImpl>(renderer->transform());
    }
    const Ref<SBColorfulImpl> tinted = engine::createAsset<SBColorfulImpl>(*renderer);
    // Until this call the mesh still shows its stored colours, whatever the item asks for.
    tinted->setColor(item.color);
    return tinted;
}

Ref<SBItemInterface> SBGradientCreator::merge(GG& entry, const BackgroundItem& item,
                                              SBMeshCombiner& combiner) {
    const engine::Mesh& mesh = *entry.generator.getMesh();
    // Tintable geometry goes in at full strength because the item's colour is passed separately;
    // fixed geometry keeps its halved colours.
    SBMeshCombiner::Geometry geometry{
        .vertices = mesh.vertices(),
        .triangles = mesh.triangles,
        .colors = entry.allowColor ? atFullStrength(mesh) : mesh.colors};
    if (entry.allowColor) {
        return combiner.addOpaqueGeometry(GradientGenerator::Mat(), item.matrix(), mesh.bounds(),
                                          std::move(geometry), item.color);
    }
    combiner.addOpaqueGeometry(GradientGenerator::Mat(), item.matrix(), mesh.bounds(),
                               std::move(geometry));
    return nullptr;
}

void SBGradientCreator::prepare() {
    // Sets the flag and tests its old value in one step, so repeated calls do nothing until
    // setUnprepared clears it.
    if (std::exchange(prepared_, true)) {
        return;
    }
    for (GG& entry : generators) {
        entry.generator.refreshMesh();
    }
}

void SBGradientCreator::clearMemory() {
    for (GG& entry : generators) {
        // prepared_ stays set, so a later prepare does not rebuild the mesh, but getMesh does.
        entry.generator.deleteMesh();
    }
}

void SBGradientCreator::GG::describe(engine::TypeBuilder<GG>& type) {
    type.field("generator", &GG::generator)
        .field("name", &GG::name)
        .field("allowColor", &GG::allowColor);
}

void SBGradientCreator::describe(engine::TypeBuilder<SBGradientCreator>& type) {
    type.field("generators", &SBGradientCreator::generators);
}
ENGINE_REGISTER(SBGradientCreator);

}  // namespace quillon
