/*
 * Makes the edge of a terrain layer sway by skinning its mesh to bones that stand on the outline's
 * corners. `extend` creates the bones, weighs the vertices and leaves the renderer disabled;
 * `whenStarted` enables it, and `eachFrame` then moves the bones by the chosen preset. Weights,
 * bones and bind poses refer to one another by position, so all three must keep the order of the
 * corners, with one unmoving bone after them.
 */
#include "terrain/polygon/wave.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "platform/singleton.hpp"
#include "terrain/polygon/skeleton.hpp"
#include "terrain/polygon/style.hpp"

namespace quillon {
namespace {

/// At scale 1, how far outside its edge a vertex must lie to sway.
constexpr float swayingHeight = 0.3f;

std::vector<engine::BoneWeight> weighVertices(const TM2LayerHelper::MeshSkeleton& skeleton,
                                              float scale) {
    // The number of corners is also the index of the bone that `makeBones` adds last, the layer's
    // own transform.
    const int fixedBone = static_cast<int>(skeleton.corners.size());
    std::vector<engine::BoneWeight> weights;
    // Gives one entry for each vertex, piece by piece, since weights are matched to vertices by
    // position.
    for (const auto& piece : skeleton.meshes.meshes) {
        const TM2LayerHelper::Corner& from = skeleton.corners[piece->extras.index];
        const TM2LayerHelper::Corner& to = skeleton.corners[(from.index + 1) % fixedBone];
        const TM2LayerHelper::Angle& along = from.nextStart.direction;
        for (const Vec2 vertex : piece->vertices) {
            // The height over the edge's line decides, not the distance from a corner. At scale 2
            // the limit is 0.6, and a vertex exactly on it stays fixed.
            if (glm::dot(vertex - from.originalPos, along.normal()) <= scale * swayingHeight) {
                weights.push_back({fixedBone});
                continue;
            }
            // The nearer corner pulls harder. On an edge of length 4, a vertex 1 past the start
            // gets 3/4 from the first corner and 1/4 from the second. The two distances add up to
            // the edge's length, so the weights add up to 1.
            const float sinceStart = glm::dot(vertex - from.originalPos, along.direction);
            const float untilEnd = glm::dot(to.originalPos - vertex, along.direction);
            const float length = sinceStart + untilEnd;
            weights.push_back({from.index, untilEnd / length, to.index, sinceStart / length});
        }
    }
    return weights;
}

}  // namespace

Ref<TM2WaveData> TM2WaveData::Shared() {
    return sharedAsset<TM2WaveData>(RESOURCE_PATH);
}

void TM2WaveData::WaveInfo::describe(engine::TypeBuilder<WaveInfo>& type) {
    type.field("waveCurve", &WaveInfo::waveCurve)
        .field("colorCurve", &WaveInfo::colorCurve)
        .field("xdelay", &WaveInfo::xdelay)
        .field("ydelay", &WaveInfo::ydelay)
        .field("material", &WaveInfo::material)
        .field("name", &WaveInfo::name)
        .field("timeMultiplayer", &WaveInfo::timeMultiplayer);
}

void TM2WaveData::describe(engine::TypeBuilder<TM2WaveData>& type) {
    type.field("waveInfos", &TM2WaveData::waveInfos);
}
ENGINE_REGISTER(TM2WaveData);

const TM2WaveData::WaveInfo* TM2LayerWave::waveInfo() const {
    const Ref<TM2WaveData> data = TM2WaveData::Shared();
    return data ? data->waveInfos.find(waveInfoId) : nullptr;
}

void TM2LayerWave::extend(TM2Layer& layer, const TM2LayerHelper::LayerMeshes& meshes,
                          const TM2LayerHelper::MeshSkeleton& skeleton) {
    layer_ = layer;
    if (!meshes.mesh) {
        return;
    }
    if (!skin) {
        skin = OrvexExtensionMethods::getOrAddComponent<engine::SkinnedMeshRenderer>(*this);
    }
    makeBones(skeleton, *meshes.mesh);
    meshes.mesh->boneWeights = weighVertices(skeleton, layer.scl);
    meshes.mesh->recalculateBounds();
    skin->rootBone = layer.transform();
    skin->mesh = meshes.mesh;
    skin->setSharedMaterial(layer.tilemap->sheet->material);
    usePresetMaterial();
    // Stays off until `whenStarted`.
    skin->setEnabled(false);
}

void TM2LayerWave::makeBones(const TM2LayerHelper::MeshSkeleton& skeleton, engine::Mesh& mesh) {
    // Rebuilding replaces the bones of an earlier call. The list is emptied before the loop, and a
    // bone whose object is already gone is skipped.
    for (const BoneInfo& bone : std::exchange(bones_, {})) {
        if (bone.tr) {
            engine::destroy(bone.tr->object());
        }
    }
    skin->bones.clear();
    for (const TM2LayerHelper::Corner& corner : skeleton.corners) {
        engine::Transform& bone = engine::createObject("bone", &layer_->transform())->transform();
        bone.setLocalPosition2D(corner.originalPos);
        bones_.push_back({bone});
        skin->bones.emplace_back(bone);
        // Undoes the bone's rest position, so that an unmoved bone leaves the mesh as built. A
        // vertex at x 5 on a bone at 3 is held as 2; when the bone moves to 3.5, the vertex lands
        // on 5.5.
        mesh.bindPoses.push_back(OrvexExtensionMethods::newPositionMatrix(-bone.localPosition()));
    }
    // Must come last, where `weighVertices` expects the fixed bone. It is not put in `bones_`, so
    // `eachFrame` never moves it.
    skin->bones.emplace_back(layer_->transform());
    mesh.bindPoses.emplace_back();
}

void TM2LayerWave::usePresetMaterial() {
    if (const TM2WaveData::WaveInfo* preset = waveInfo(); preset && preset->material) {
        skin->setSharedMaterial(preset->material);
    }
}

void TM2LayerWave::whenStarted() {
    if (skin) {
        usePresetMaterial();
        skin->setEnabled(true);
    }
}

void TM2LayerWave::eachFrame() {
    const TM2WaveData::WaveInfo* preset = waveInfo();
    // `bones_` is not a saved field and stays empty until `extend` has built a mesh. Past this
    // check `layer_` is set too.
    if (!preset || bones_.empty()) {
        return;
    }
    const Vec3 origin = layer_->transform().localPosition();
    const float time = engine::time::now() + origin.y * preset->ydelay;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Vec3 rest = layer_->points.at(i).pos;
        // Points further along x lag behind, so the wave travels that way. With `timeMultiplayer`
        // 0.1, `xdelay` 0.5, time 10 and x 4, the phase is 0.1 * (10 - 2) = 0.8.
        const float phase = preset->timeMultiplayer * (time - (origin.x + rest.x) * preset->xdelay);
        const float offset = preset->waveCurve.evaluate(phase);
        // Starts from the point's rest position each frame, so offsets don't pile up.
        bones_[i].tr->setLocalPosition({rest.x + offset, rest.y, rest.z});
        OrvexExtensionMethods::setZAngle(*bones_[i].tr, preset->colorCurve.evaluate(offset));
    }
}

void TM2LayerWave::describe(engine::TypeBuilder<TM2LayerWave>& type) {
    type.field("skin", &TM2LayerWave::skin).field("waveInfoId", &TM2LayerWave::waveInfoId);
}
ENGINE_REGISTER(TM2LayerWave);

}  // namespace quillon
