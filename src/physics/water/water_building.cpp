/*
 * Builds the bones, mesh and trigger of the water. reConstruct clears the old build, makes one
 * bone for each column plus a still one, and calls reconstructMesh and initCol. The mesh joins
 * three parts: the band above the surface line, the edge strip, and the bed, which shares the
 * band's vertices along the surface. Bone and vertex order matter throughout, because skin weights
 * and the bed's outline refer to them by index.
 */
#include "physics/water/water.hpp"

#include "engine/math/ear_clipper.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/collections/common_collections.hpp"
#include "foundation/scene/extensions.hpp"
#include "physics/ropes/rope.hpp"

namespace quillon {

namespace {

using CommonCollections::append;

// whenTriggerStayed picks a column between the two ends, and reconstructMesh reads the spacing
// from the second one, so a shorter row is not built.
constexpr int leastColumns = 3;
// The far edge of the band follows the waves only a little.
constexpr float farEdgeColumnWeight = 0.3f;
constexpr float farEdgeStillWeight = 0.8f;

// The indices go first, because they are shifted by the vertex count before the new vertices
// arrive: with 4 vertices present, index 0 becomes 4. Bone indices are not shifted, so both meshes
// must use the same bones.
void appendMesh(engine::Mesh& mesh, const engine::Mesh& more) {
    for (int index : more.triangles) {
        mesh.triangles.push_back(index + mesh.vertexCount());
    }
    append(mesh.editVertices(), more.vertices());
    append(mesh.uvs, more.uvs);
    append(mesh.normals, more.normals);
    append(mesh.boneWeights, more.boneWeights);
}

}  // namespace

Quat NVWater::meshRot() {
    return OrvexExtensionMethods::QuaternionFromZ(-engine::pi / 2.0f);
}

Ref<engine::Mesh> NVWater::Mesh() const {
    return skin_ ? skin_->mesh : nullptr;
}

void NVWater::setMesh(Ref<engine::Mesh> mesh) const {
    skin_->mesh = std::move(mesh);
}

float NVWater::lowestY() const {
    float lowest = 0.0f;
    for (const Vec3& point : bodyPoints) {
        lowest = std::min(lowest, point.y);
    }
    return lowest;
}

void NVWater::reConstruct() {
    const NVWaterData::WaterInfo* preset = WaterResource();
    // Checked before anything is removed, so a missing preset leaves the existing water intact.
    if (!preset) {
        throw std::out_of_range(fmt::format("there is no water preset {}", waterResourceID_));
    }
    OrvexExtensionMethods::RemoveAllChildren(*tr);
    // The columns and particles hang under tr and have just been removed, so the references to
    // them must go too. ensure creates the particles again.
    pieces.clear();
    splashParticles_ = bubbles_ = nullptr;

    skin_ = OrvexExtensionMethods::getOrAddComponent<engine::SkinnedMeshRenderer>(*this);
    skin_->rootBone = tr;
    skin_->setSharedMaterial(preset->sharedMaterial);
    skin_->bones.clear();
    skin_->mesh = nullptr;

    // Rounds to the nearest count and then spreads the columns evenly over the width. A width of 5
    // with a pieceLength of 0.7 gives 7 columns, about 0.714 apart.
    if (const int count = engine::truncateToInt(width_ / pieceLength_ + 0.5f);
        count >= leastColumns) {
        for (int i = 0; i < count; ++i) {
            pieces.push_back(
                {addBone("piece", static_cast<float>(i) * width_ / static_cast<float>(count))});
        }
        // Must follow the columns, since the weights address this bone by the index pieceCount().
        // It is not in pieces, so ripple does not move it.
        addBone("extra", 0.0f);
        reconstructMesh();
    }
    initCol();
}

Ref<engine::Transform> NVWater::addBone(std::string name, float x) const {
    engine::Transform& bone = engine::createObject(std::move(name), tr)->transform();
    bone.setLocalPosition2D({x, 0.0f});
    bone.setLocalRotation(meshRot());
    skin_->bones.emplace_back(bone);
    return bone;
}

void NVWater::reconstructMesh() {
    if (pieces.empty()) {
        return;
    }
    // Both strips are built through the skin's mesh. The band comes second and so stays there,
    // which keeps the mesh reference below alive while the rest is added to it. Width over
    // textureScale is 0.125 for the edge and 0.375 for the band, their shares of the texture.
    const auto buildStrip = [this](NVRope::Strip strip) {
        strip.pieceLength = pieceLength_;
        strip.pieceCount = pieceCount();
        skin_->mesh = nullptr;
        NVRope::reconstructMesh(*skin_, strip, pieces[1].tr->localPosition().x);
        return skin_->mesh;
    };
    const Ref<engine::Mesh> edge =
        buildStrip({.width = textureScale_ * WATER_TEXTURE_EDGE_HEIGHT_RATE,
                    .textureScale = textureScale_,
                    .uvxcenter = 1.0f - WATER_TEXTURE_EDGE_HEIGHT_RATE / 2.0f});
    engine::Mesh& mesh = *buildStrip({.width = depth_,
                                      .textureScale = depth_ / WATER_TEXTURE_HEIGHT_RATE,
                                      .uvxcenter = WATER_TEXTURE_HEIGHT_RATE / 2.0f,
                                      .surfaceOffset = -0.5f,
                                      .uvHeightMultiplayer = topTextureScale_});
    for (int vertex = 0; vertex < mesh.vertexCount(); vertex += 2) {
        mesh.boneWeights[vertex] = {vertex / NVRope::Strip::verticesPerPiece, farEdgeColumnWeight,
                                    pieceCount(), farEdgeStillWeight};
    }
    // The still bone needs a bind pose of its own, besides those of the columns.
    mesh.bindPoses.emplace_back();
    // The edge goes behind the band, so that the band's vertices keep the first indices, on which
    // appendBed relies.
    appendMesh(mesh, *edge);
    if (!bodyPoints.empty()) {
        appendBed(mesh);
    }
    skin_->localBounds =
        engine::Bounds::fromCorners({0.0f, lowestY(), 0.0f}, {width_, depth_, 0.0f});
    reconstructMeshColors();
}

void NVWater::appendBed(engine::Mesh& mesh) const {
    std::vector<int> outlineVertices;
    const float lowest = lowestY();
    for (const Vec3& point : bodyPoints) {
        outlineVertices.push_back(mesh.vertexCount());
        // Scales the depth to a share of the lowest point: with a bed down to -4, a point at -1
        // gives 0.25 and a u of 0.375 + 0.5 * 0.25 = 0.5. A bed with nothing below 0 would divide
        // by zero, so it gets 0.
        const float down = lowest < 0.0f ? point.y / lowest : 0.0f;
        // Points are stored turned, and meshRot turns them back: (2, -1) is stored as (1, 2).
        // Their whole weight is on the still bone, so the bed does not move, while the surface
        // vertices it shares follow the waves.
        mesh.editVertices().emplace_back(-point.y, point.x, 0.0f);
        mesh.uvs.emplace_back(WATER_TEXTURE_HEIGHT_RATE + WATER_TEXTURE_BODY_HEIGHT_RATE * down,
                              point.x);
        mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
        mesh.boneWeights.push_back({pieceCount()});
    }
    // The band's odd vertices lie on the surface line, and close the outline.
    for (int vertex = 1; vertex < NVRope::Strip::verticesPerPiece * pieceCount(); vertex += 2) {
        outlineVertices.push_back(vertex);
    }

    std::vector<Vec2> outline;
    for (int vertex : outlineVertices) {
        outline.emplace_back(mesh.vertices()[vertex]);
    }
    // An outline of n corners fills with n - 2 triangles, so 12 corners need 30 indices. The
    // resize below holds the list to that length, and fills any shortfall with zeros, which form
    // triangles without area.
    const std::size_t indexCount = mesh.triangles.size() + (outline.size() - 2) * 3;
    for (int corner : engine::triangulate(outline)) {
        mesh.triangles.push_back(outlineVertices[corner]);
    }
    mesh.triangles.resize(indexCount);
}

void NVWater::reconstructMeshColors() const {
    if (const Ref<engine::Mesh> mesh = Mesh()) {
        mesh->fillColors(engine::Color32(color_));
    }
}

void NVWater::initCol() {
    col_ = OrvexExtensionMethods::getOrAddComponent<engine::BoxCollider>(*this);
    // A thin strip centred on the surface line, 0.0625 high at a texture scale of 1. Bodies
    // therefore touch it while crossing the surface, not while deep in the water.
    col_->setSize({width_, textureScale_ * WATER_TEXTURE_EDGE_HEIGHT_RATE / 2.0f});
    col_->setOffset({width_ / 2.0f, 0.0f});
    col_->setTrigger(true);
}

}  // namespace quillon
