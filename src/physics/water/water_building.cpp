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

constexpr int leastColumns = 3;
// The far edge of the band follows the waves only a little.
constexpr float farEdgeColumnWeight = 0.3f;
constexpr float farEdgeStillWeight = 0.8f;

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
    return skin ? skin->mesh : nullptr;
}

void NVWater::setMesh(Ref<engine::Mesh> mesh) const {
    skin->mesh = std::move(mesh);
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
    if (!preset) {
        throw std::out_of_range(fmt::format("there is no water preset {}", waterResourceID));
    }
    OrvexExtensionMethods::RemoveAllChildren(*tr);
    pieces.clear();
    _splashParticles = bubbles = nullptr;

    skin = OrvexExtensionMethods::getOrAddComponent<engine::SkinnedMeshRenderer>(*this);
    skin->rootBone = tr;
    skin->setSharedMaterial(preset->sharedMaterial);
    skin->bones.clear();
    skin->mesh = nullptr;

    if (const int count = engine::truncateToInt(width / pieceLength + 0.5f);
        count >= leastColumns) {
        for (int i = 0; i < count; ++i) {
            pieces.push_back(
                {addBone("piece", static_cast<float>(i) * width / static_cast<float>(count))});
        }
        addBone("extra", 0.0f);
        reconstructMesh();
    }
    initCol();
}

Ref<engine::Transform> NVWater::addBone(std::string name, float x) const {
    engine::Transform& bone = engine::createObject(std::move(name), tr)->transform();
    bone.setLocalPosition2D({x, 0.0f});
    bone.setLocalRotation(meshRot());
    skin->bones.emplace_back(bone);
    return bone;
}

void NVWater::reconstructMesh() {
    if (pieces.empty()) {
        return;
    }
    const auto buildStrip = [this](NVRope::Strip strip) {
        strip.pieceLength = pieceLength;
        strip.pieceCount = pieceCount();
        skin->mesh = nullptr;
        NVRope::reconstructMesh(*skin, strip, pieces[1].tr->localPosition().x);
        return skin->mesh;
    };
    const Ref<engine::Mesh> edge =
        buildStrip({.width = textureScale * WATER_TEXTURE_EDGE_HEIGHT_RATE,
                    .textureScale = textureScale,
                    .uvxcenter = 1.0f - WATER_TEXTURE_EDGE_HEIGHT_RATE / 2.0f});
    engine::Mesh& mesh = *buildStrip({.width = depth,
                                      .textureScale = depth / WATER_TEXTURE_HEIGHT_RATE,
                                      .uvxcenter = WATER_TEXTURE_HEIGHT_RATE / 2.0f,
                                      .surfaceOffset = -0.5f,
                                      .uvHeightMultiplayer = topTextureScale});
    for (int vertex = 0; vertex < mesh.vertexCount(); vertex += 2) {
        mesh.boneWeights[vertex] = {vertex / NVRope::Strip::verticesPerPiece, farEdgeColumnWeight,
                                    pieceCount(), farEdgeStillWeight};
    }
    mesh.bindPoses.emplace_back();
    appendMesh(mesh, *edge);
    if (!bodyPoints.empty()) {
        appendBed(mesh);
    }
    skin->localBounds = engine::Bounds::fromCorners({0.0f, lowestY(), 0.0f}, {width, depth, 0.0f});
    reconstructMeshColors();
}

void NVWater::appendBed(engine::Mesh& mesh) const {
    std::vector<int> outlineVertices;
    const float lowest = lowestY();
    for (const Vec3& point : bodyPoints) {
        outlineVertices.push_back(mesh.vertexCount());
        const float down = lowest < 0.0f ? point.y / lowest : 0.0f;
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
    const std::size_t indexCount = mesh.triangles.size() + (outline.size() - 2) * 3;
    for (int corner : engine::triangulate(outline)) {
        mesh.triangles.push_back(outlineVertices[corner]);
    }
    mesh.triangles.resize(indexCount);
}

void NVWater::reconstructMeshColors() const {
    if (const Ref<engine::Mesh> mesh = Mesh()) {
        mesh->fillColors(engine::Color32(color));
    }
}

void NVWater::initCol() {
    col = OrvexExtensionMethods::getOrAddComponent<engine::BoxCollider>(*this);
    col->setSize({width, textureScale * WATER_TEXTURE_EDGE_HEIGHT_RATE / 2.0f});
    col->setOffset({width / 2.0f, 0.0f});
    col->setTrigger(true);
}

}  // namespace quillon
