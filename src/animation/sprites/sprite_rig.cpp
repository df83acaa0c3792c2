/*
 * Builds a textured strip from one sheet frame, colours it through its vertices and picks its
 * material by state. rig() has to run before the state methods, since it finds the skin they work
 * on; creation does this. As a background item, the rig either hands its flat picture to the
 * active combiner or makes a placed copy of itself.
 */
#include "animation/sprites/sprite_rig.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite.hpp"
#include "physics/ropes/rope.hpp"
#include "terrain/background/material_source.hpp"
#include "terrain/background/mesh_combiner.hpp"

namespace quillon {
namespace {

struct RigStatics {
    bool useCombining = false;
};

}  // namespace

// One switch for all rigs, off at first; callers change it through the reference.
bool& SpriteRig::useCombining() {
    return engine::shared<RigStatics>().useCombining;
}

void SpriteRig::rig(bool upsideDown) {
    reverse = upsideDown;
    if (!skin) {
        skin = component<engine::SkinnedMeshRenderer>();
    }
    skin->setSharedMaterial(sheet->material);
    const std::shared_ptr<Frame> frame = originalFrame();
    if (!sheet->material->mainTexture || !frame) {
        return;
    }
    const Vec2 atlas = sheet->material->mainTexture->size();
    const Vec2 texels = frame->bottomRight - frame->topLeft;
    // An upside down strip starts at the frame's lower edge and is built with a negative height.
    const Vec2 corner(frame->topLeft.x, reverse ? frame->bottomRight.y : frame->topLeft.y);
    // The width keeps the frame's proportions: 64 by 128 texels at height 4 become 2 wide. The
    // third size is the height the whole atlas would have at that scale, 16 for 512 rows.
    NVRope::reconstructMeshVertical(*skin, texels.x * height / texels.y, reverse ? -height : height,
                                    height * atlas.y / texels.y, corner / atlas, false, {});
    // The strip is laid out as if the atlas were square.
    for (Vec2& uv : skin->mesh->uvs) {
        // Keeps the left edge and scales the distance from it. In an atlas of 1024 by 512 with the
        // edge at 0.25, 0.5 becomes 0.375.
        uv.x = std::lerp(corner.x / atlas.x, uv.x, atlas.y / atlas.x);
    }
    refreshColor(*skin->mesh);
}

float SpriteRig::spriteScale() const {
    const std::shared_ptr<Frame> frame = originalFrame();
    return frame ? height / frame->size().y : 1.0f;
}

void SpriteRig::refreshColor(engine::Mesh& mesh) const {
    mesh.fillColors(engine::Color32(color_));
}

// Without a mesh the colour is just stored, and the next rig() paints it. Several changes while
// unseen cost a single repaint.
void SpriteRig::setColor(Color color) {
    color_ = color;
    if (!skin || !skin->mesh) {
        return;
    }
    if (skin->isVisible()) {
        refreshColor(*skin->mesh);
    } else {
        needsRefreshColor_ = true;
    }
}

void SpriteRig::whenBecameVisible() {
    if (std::exchange(needsRefreshColor_, false)) {
        refreshColor(*skin->mesh);
    }
}

Ref<SBItemInterface> SpriteRig::generateItem(const BackgroundItem& item,
                                             engine::Transform* parent) {
    SBMeshCombiner* combiner = SBMeshCombiner::ActiveCombiner();
    if (combiner && useCombining()) {
        const Ref<engine::Sprite> sprite = sheet->getFrameData(frameName).orvexSprite;
        // A state of -1 counts as 0 here, whereas setState() ignores it and leaves a copy's
        // material alone.
        const Ref<engine::Material> material =
            materialSource ? materialSource->getMaterial(sprite->texture, std::max(0, item.state))
                           : sheet->material;
        return combiner->addSpriteGeometry(sprite->vertices(), engine::Sprite::triangles(),
                                           sprite->uvs(), item.color, material, item.matrix(),
                                           sprite->bounds());
    }

    const Ref<SpriteRig> copy = engine::instantiate(*this);
    if (combiner) {
        // A copy is not part of the combined meshes, so the combiner is told the depth at which it
        // stands.
        combiner->addZDivider(item.pos.z);
    }
    item.place(copy->transform(), parent);
    copy->setColor(item.color);
    copy->setState(item.state);
    return copy;
}

void SpriteRig::clearMemory() {
    if (skin) {
        skin->setSharedMaterial(nullptr);
    }
}

int SpriteRig::stateCount() const {
    return materialSource ? materialSource->count() : 0;
}

// The state is not stored but looked up from the material the skin has now.
int SpriteRig::State() const {
    return materialSource ? materialSource->indexOfMaterial(*skin->sharedMaterial()) : -1;
}

void SpriteRig::setState(int state) {
    if (state >= 0 && materialSource) {
        skin->setSharedMaterial(materialSource->getMaterial(sheet->material->mainTexture, state));
    }
}

// Needs a material source, which a stateCount() above 0 implies.
std::string SpriteRig::getStateName(int state) const {
    return materialSource->getName(state);
}

void SpriteRig::describe(engine::TypeBuilder<SpriteRig>& type) {
    type.field("sheet", &SpriteRig::sheet)
        .field("frameName", &SpriteRig::frameName)
        .field("height", &SpriteRig::height)
        .field("skin", &SpriteRig::skin)
        .field("reverse", &SpriteRig::reverse)
        .field("_color", &SpriteRig::color_)
        .field("materialSource", &SpriteRig::materialSource);
}
ENGINE_REGISTER(SpriteRig);

}  // namespace quillon
