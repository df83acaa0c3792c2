/*
 * Builds the skinned strip that draws a rope, with one bone to a piece. The full reconstructMesh
 * walks the pieces along y, has addRung place two rungs for each and setQuad join the rungs into
 * quads, then stretches the outermost rungs to the ends of the strip. rebuildMesh feeds it the
 * rope's own settings and piece heights, while reconstructMeshVertical feeds it equal pieces for a
 * skin that already has its bones.
 */
#include "physics/ropes/rope.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

namespace {

constexpr int indicesPerQuad = 6;
/// Those of its own quad, and of the one that links it to the next piece.
constexpr int indicesPerPiece = 2 * indicesPerQuad;
constexpr float ownBoneWeight = 0.8f;
constexpr float neighbourBoneWeight = 0.2f;

// Takes two consecutive rungs, `first` and `first + 1` being the lower one. For 0 the triangles
// are 0, 3, 1 and 0, 2, 3, which share the diagonal and wind the same way.
void setQuad(std::span<int> indices, int first) {
    std::ranges::copy(std::array{first, first + 3, first + 1, first, first + 2, first + 3},
                      indices.begin());
}

/// Adds the two vertices that lie across the strip at one height.
void addRung(engine::Mesh& mesh, const NVRope::Strip& strip, float y, float v, int bone,
             int neighbour) {
    for (float side : {-0.5f, 0.5f}) {
        const Vec3 across = strip.surfaceNormal * ((strip.surfaceOffset + side) * strip.width);
        mesh.editVertices().emplace_back(across.x, y, across.z);
        mesh.uvs.emplace_back(strip.uvxcenter + side * strip.width / strip.textureScale, v);
        mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
        mesh.boneWeights.push_back({bone, ownBoneWeight, neighbour, neighbourBoneWeight});
    }
}

void moveRung(engine::Mesh& mesh, int first, float y, float extraV) {
    for (int vertex : {first, first + 1}) {
        mesh.editVertices().at(vertex).y = y;
        mesh.uvs.at(vertex).y += extraV;
    }
}

}  // namespace

// Returns the summed height of the pieces. There must be at least one piece, because the end rungs
// are moved by index afterwards.
float NVRope::reconstructMesh(engine::SkinnedMeshRenderer& skin, const Strip& strip,
                              engine::FunctionRef<float(int)> getPieceHeight) {
    if (!skin.mesh) {
        skin.mesh = engine::createAsset<engine::Mesh>();
    }
    engine::Mesh& mesh = *skin.mesh;
    mesh.clear();
    const int count = strip.pieceCount;
    mesh.triangles.resize(static_cast<std::size_t>(count) * indicesPerPiece);

    const float vPerUnit = strip.uvHeightMultiplayer / strip.textureScale;
    // A quarter of a piece, the stretch of texture between an outermost rung and its end of the
    // strip. With a piece length of 0.4 and `vPerUnit` 1 it is 0.1, so two such pieces get rungs
    // at v 0.1, 0.3, 0.5 and 0.7, and the ends then move to 0 and 0.8.
    const float endV = strip.pieceLength * vPerUnit / 4.0f;
    float v = strip.uvyStart + endV;
    float y = 0.0f;
    for (int piece = 0; piece < count; ++piece) {
        const std::span<int> indices =
            std::span(mesh.triangles).subspan(static_cast<std::size_t>(piece) * indicesPerPiece);
        setQuad(indices, Strip::verticesPerPiece * piece);
        // The linking quad uses this piece's upper rung and the lower rung of the next, so the
        // last piece must go without one.
        if (piece + 1 < count) {
            setQuad(indices.subspan(indicesPerQuad), Strip::verticesPerPiece * piece + 2);
        }
        mesh.bindPoses.push_back(OrvexExtensionMethods::newPositionMatrix({0.0f, -y, 0.0f}));

        const float height = getPieceHeight(piece);
        // The lower rung leans on the bone before and the upper one on the bone after, which
        // rounds the bend between them. At either end the neighbour is clamped to the piece
        // itself, so its weights still add up to 1.
        addRung(mesh, strip, y + height * 0.25f, v, piece, std::max(piece - 1, 0));
        addRung(mesh, strip, y + height * 0.75f, v + height * vPerUnit / 2.0f, piece,
                std::min(piece + 1, count - 1));
        v += height * vPerUnit;
        y += height;
    }
    moveRung(mesh, 0, 0.0f, -endV);
    moveRung(mesh, Strip::verticesPerPiece * count - 2, y, endV);
    if (strip.color) {
        mesh.fillColors(*strip.color);
    }
    return y;
}

float NVRope::reconstructMesh(engine::SkinnedMeshRenderer& skin, const Strip& strip,
                              float pieceHeight) {
    return reconstructMesh(skin, strip, [pieceHeight](int) { return pieceHeight; });
}

// The skin's bones set the number of pieces, so they must be there before the call.
void NVRope::reconstructMeshVertical(engine::SkinnedMeshRenderer& skin, float width, float height,
                                     float textureScale, Vec2 uvOffset, bool useColor,
                                     Color color) {
    const int count = static_cast<int>(skin.bones.size());
    const Strip strip{.width = width,
                      .textureScale = textureScale,
                      .pieceLength = height / static_cast<float>(count),
                      .pieceCount = count,
                      .uvxcenter = width / 2.0f / textureScale + uvOffset.x,
                      .uvyStart = 1.0f - uvOffset.y - height / textureScale,
                      .color = useColor ? std::optional(color) : std::nullopt};
    reconstructMesh(skin, strip, strip.pieceLength);
}

void NVRope::rebuildMesh() {
    const Strip strip{.width = width_,
                      .textureScale = textureScale_,
                      .pieceLength = pieceLength_,
                      .pieceCount = pieceCount(),
                      .uvxcenter = preset().uvXCenter,
                      .color = preset().hasColors ? std::optional(color_) : std::nullopt};
    const float length =
        reconstructMesh(*skin_, strip, [this](int piece) { return pieces[piece].height; });
    // Wherever it swings, it stays within its length of its first piece.
    skin_->localBounds = engine::Bounds{{}, {2.0f * length, 2.0f * length, 0.0f}};
}

}  // namespace quillon
