/*
 * Turns a terrain outline and its style into an edge mesh, an optional fill mesh on a child
 * object, and a collider. A rebuild runs through refreshMesh, which generates skeleton and meshes,
 * lets extensions rework them, builds colliders from the same skeleton, then fills the renderers.
 * The edge renderer is made on demand by ensureInit, while the fill renderer lives and dies with
 * its material. Colour changes are painted at once or wait in a flag until the layer is seen.
 */
#include "terrain/polygon/layer.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "terrain/polygon/edge_mesh.hpp"
#include "terrain/polygon/layer_extension.hpp"
#include "terrain/polygon/style.hpp"

namespace quillon {
namespace {

/// Just behind the edge pictures.
constexpr float fillDepth = 0.001f;

}  // namespace

Ref<engine::Mesh> TM2Layer::mesh() const {
    return mf ? mf->mesh : nullptr;
}

void TM2Layer::setMesh(Ref<engine::Mesh> mesh) {
    ensureInit();
    mf->mesh = mesh;
}

Ref<engine::Mesh> TM2Layer::middleMesh() const {
    return mfc_ ? mfc_->mesh : nullptr;
}

void TM2Layer::setMiddleMesh(Ref<engine::Mesh> mesh) {
    ensureInit();
    mfc_->mesh = mesh;
}

Ref<engine::Material> TM2Layer::material() const {
    return mf->sharedMaterial();
}

void TM2Layer::setMaterial(Ref<engine::Material> material) {
    mf->setSharedMaterial(material);
}

Ref<engine::Material> TM2Layer::middleMaterial() const {
    return mfc_ ? mfc_->sharedMaterial() : nullptr;
}

void TM2Layer::setMiddleMaterial(Ref<engine::Material> material) {
    // Dropping the material removes the whole child object, so the next fill gets a new one.
    if (!material) {
        if (mfc_) {
            engine::destroy(mfc_->object());
        }
        mfc_ = nullptr;
        return;
    }
    if (!mfc_) {
        const Ref<engine::SceneObject> middle = engine::createObject("middle", &transform());
        middle->transform().setLocalPosition({0.0f, 0.0f, fillDepth});
        mfc_ = middle->addComponent<engine::MeshRenderer>();
    }
    mfc_->setSharedMaterial(material);
}

void TM2Layer::setTileSet(Ref<tilemapv2generator::TilemapData> style) {
    // Clears the old style's material until refreshMesh sets the new one; setMaterial needs an
    // edge renderer, hence the check.
    if (style != tilemap && mf) {
        setMaterial(nullptr);
    }
    tilemap = style;
}

bool TM2Layer::fillMiddle() const {
    // A style without a middle material is never filled, even under UseMid. Otherwise Default
    // follows the style's flag, and the other two modes decide by themselves.
    if (!tilemap->middleMaterial) {
        return false;
    }
    return middleMod == MiddleMod::Default ? !tilemap->dontUseMidOnDefault
                                           : middleMod == MiddleMod::UseMid;
}

Ref<TM2GroundType> TM2Layer::groundType() const {
    return overrideGroundType ? overrideGroundType : tilemap->groundType;
}

void TM2Layer::setColor(Color value) {
    color = value;
    if (!mesh()) {
        return;
    }
    // A swaying layer shows the mesh through another renderer, and keeps this one off.
    if (mf->isVisible() || !mf->enabled()) {
        refreshColor();
    } else {
        needRefreshColor_ = true;
    }
}

void TM2Layer::whenBecameVisible() {
    if (std::exchange(needRefreshColor_, false)) {
        refreshColor();
    }
}

void TM2Layer::refreshColor() {
    for (const Ref<engine::Mesh>& shown : {mesh(), middleMesh()}) {
        if (shown) {
            shown->fillColors(engine::Color32(color));
        }
    }
}

void TM2Layer::refreshMesh() {
    removeOldChildren();
    TM2LayerHelper::MeshSkeleton skeleton;
    const TM2LayerHelper::LayerMeshes meshes = generateMeshes(skeleton);
    // The skeleton is filled in by generateMeshes, so colliders must come after it. Without an
    // edge mesh they stay as they were.
    if (meshes.mesh) {
        initColliders(skeleton);
    }
    // Must precede the materials, because setMesh makes a missing edge renderer and setMaterial
    // dereferences it.
    setMesh(meshes.mesh);
    showFill(meshes.middleMesh);
    // The override wins over the style; with neither, the renderer keeps the material it has.
    if (materialOverride) {
        setMaterial(materialOverride->sideMaterial);
    } else if (tilemap) {
        setMaterial(tilemap->sheet->material);
    }
}

void TM2Layer::removeOldChildren() {
    for (engine::Transform* child : transform().children()) {
        if (!mfc_ || child != &mfc_->transform()) {
            engine::destroy(child->object());
        }
    }
}

void TM2Layer::showFill(Ref<engine::Mesh> fill) {
    if (!fill) {
        setMiddleMaterial(nullptr);
        return;
    }
    // The material goes first, since setting it creates or destroys mfc_. A null one leaves no
    // renderer, and the fill is then dropped.
    setMiddleMaterial(materialOverride ? materialOverride->middleMaterial
                                       : tilemap->middleMaterial);
    if (mfc_) {
        OrvexExtensionMethods::getOrAddComponent<TM2TileMiddle>(*mfc_)->terrainLayer = this;
        setMiddleMesh(fill);
    }
}

TM2LayerHelper::LayerMeshes TM2Layer::generateMeshes(TM2LayerHelper::MeshSkeleton& skeleton) {
    const TM2LayerHelper::LayerMeshes meshes = TM2LayerHelper::generateMeshes(*this, skeleton);
    // Extensions run before the colliders and renderers take the result, so whatever they change
    // inside the mesh objects is there when the meshes are shown.
    for (const Ref<TM2LayerExtension>& extension : components<TM2LayerExtension>()) {
        extension->extend(*this, meshes, skeleton);
    }
    return meshes;
}

void TM2Layer::initColliders(const TM2LayerHelper::MeshSkeleton& skeleton) {
    Ref<engine::PolygonCollider> collider = findColliderAndDeleteExtraColliders();
    if (!hasCollider) {
        engine::destroy(collider);
        return;
    }
    if (!collider) {
        collider = addComponent<engine::PolygonCollider>();
    }
    if (fillMiddle()) {
        std::vector<Vec2> outline;
        for (const Point& point : points) {
            outline.emplace_back(point.pos);
        }
        collider->setPoints(std::move(outline));
    } else {
        collider->setPaths(colliderStrips(skeleton));
    }
}

std::vector<std::vector<Vec2>> TM2Layer::colliderStrips(
    const TM2LayerHelper::MeshSkeleton& skeleton) const {
    using TM2LayerHelper::CornerType;
    // Half the width lies on each side of the edge. With colliderWidth 0.4, scl 1 and extraScl
    // 0.5, one end reaches 0.4 * 1 * 0.5 * 1.5 = 0.3 each way, so the strip is 0.6 wide there.
    const float halfWidth = tilemap->colliderWidth * scl * 0.5f;
    std::vector<std::vector<Vec2>> strips;
    // Starting from the last corner makes the first pass handle the closing edge. The skeleton
    // must have at least one corner.
    const TM2LayerHelper::Corner* from = &skeleton.corners.back();
    for (const TM2LayerHelper::Corner& to : skeleton.corners) {
        if (from->isStraight() || from->type == CornerType::Start ||
            from->type == CornerType::StartCut) {
            const Vec2 atStart =
                halfWidth * from->nextStart.modifiedDirection.direction * (from->extraScl + 1.0f);
            const Vec2 atEnd =
                halfWidth * to.prevEnd.modifiedDirection.direction * (to.extraScl + 1.0f);
            // The points go round the quad without crossing: across the far end, then back across
            // the near one. They use originalPos, so the pictures' inward shift does not move the
            // collider.
            strips.push_back({to.originalPos - atEnd, to.originalPos + atEnd,
                              from->originalPos + atStart, from->originalPos - atStart});
        }
        from = &to;
    }
    return strips;
}

void TM2Layer::ensureInit() {
    if (!mf) {
        scl = 1.0f;
        mf = OrvexExtensionMethods::getOrAddComponent<engine::MeshRenderer>(*this);
    }
}

Rect TM2Layer::calculatePointsBounds() const {
    // The inverted start lets the first point set both limits: (1, 2) and (-3, 5) give low (-3, 2)
    // and high (1, 5). With no points both limits stay infinite.
    Vec2 low(engine::infinity);
    Vec2 high(-engine::infinity);
    for (const Point& point : points) {
        low = glm::min(low, Vec2(point.pos));
        high = glm::max(high, Vec2(point.pos));
    }
    return Rect::fromCorners(low, high);
}

Ref<engine::PolygonCollider> TM2Layer::findColliderAndDeleteExtraColliders() {
    const std::vector<Ref<engine::PolygonCollider>> colliders =
        components<engine::PolygonCollider>();
    for (std::size_t extra = 1; extra < colliders.size(); ++extra) {
        engine::destroy(colliders[extra]);
    }
    return colliders.empty() ? nullptr : colliders.front();
}

void TM2Layer::Point::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (node.isMap()) {
        reader.readFields(node, *this);
    } else if (const auto& items = node.items(); items.size() == 3 && !items[2].isNumber()) {
        // Reached only when the third item is not a number; [1, 2, 0] is read below as a plain
        // position.
        pos = {reader.read<float>(items[0]), reader.read<float>(items[1]), 0.0f};
        reader.read(items[2], type);
    } else {
        reader.read(node, pos);
    }
}

void TM2Layer::Point::describe(engine::TypeBuilder<Point>& builder) {
    builder.field("pos", &Point::pos)
        .field("type", &Point::type)
        .field("extraSize", &Point::extraSize);
}

void TM2Layer::describe(engine::TypeBuilder<TM2Layer>& type) {
    type.field("forceSingleLine", &TM2Layer::forceSingleLine)
        .field("mf", &TM2Layer::mf)
        .field("mfc", &TM2Layer::mfc_)
        .field("meshOffset", &TM2Layer::meshOffset)
        .field("points", &TM2Layer::points)
        .field("materialOverride", &TM2Layer::materialOverride)
        .field("tilemap", &TM2Layer::tilemap)
        .field("middleMod", &TM2Layer::middleMod)
        .field("scl", &TM2Layer::scl)
        .field("hasCollider", &TM2Layer::hasCollider)
        .field("overrideGroundType", &TM2Layer::overrideGroundType)
        .field("color", &TM2Layer::color)
        .method("setColor", &TM2Layer::setColor);
}
ENGINE_REGISTER(TM2Layer);

void TM2TileMiddle::describe(engine::TypeBuilder<TM2TileMiddle>& type) {
    type.field("layer", &TM2TileMiddle::terrainLayer);
}
ENGINE_REGISTER(TM2TileMiddle);

void KXLayer::whenCreated() {
    // Building comes first because it can create both renderers, whose order is set next. The
    // fill's may be missing, hence the null check.
    refreshMesh();
    for (const Ref<engine::MeshRenderer>& renderer : {MR(), MRC()}) {
        if (renderer) {
            renderer->sortingOrder = 0;
        }
    }
}

void KXLayer::refreshIfUnbuilt() {
    // A layer without points is left alone, and one that has a mesh is not rebuilt, even if its
    // points have changed.
    if (!points.empty() && !mesh()) {
        refreshMesh();
    }
}
ENGINE_REGISTER(KXLayer);

}  // namespace quillon
