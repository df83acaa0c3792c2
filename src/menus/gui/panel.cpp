/*
 * Places a panel before the main camera and gives it a camera of its own, whose view is the part
 * of the main one that its bounds cover. Bounds are fractions of the screen; setting them in play
 * updates the projection, the position, the button's box and then the listeners, in that order.
 * Live panels share a list, from which the main camera's mask is rebuilt to leave out the layers
 * they claim.
 */
#include "menus/gui/panel.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include "engine/physics/physics3d.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/scene/extensions.hpp"
#include "tools/editing/editor_helpers.hpp"

namespace quillon {

namespace {

constexpr float smallestArea = 0.000001f;

struct PanelStatics {
    std::vector<Ref<GUIPanel>> panels;
};

std::vector<Ref<GUIPanel>>& livePanels() {
    return engine::shared<PanelStatics>().panels;
}

}  // namespace

void GUIPanel::whenCreated() {
    Button4::whenCreated();
    transform().setParent(&engine::Camera::main()->transform());
    transform().setLocalPosition({});
    transform().setLocalRotation({});
    livePanels().emplace_back(this);
    // Comes after the parenting above, because the new camera is made under the panel's parent,
    // the main camera.
    init();
    // Empty bounds are not placed: the frustum divides by their width and height.
    if (bounds_.width * bounds_.height > smallestArea) {
        setBounds(bounds_);
    }
    uniqueLayer_ = noLayer;
}

void GUIPanel::init() {
    if (cam) {
        return;
    }
    const float mainOrder = engine::Camera::main()->order;
    cam =
        engine::createObject("panel camera", transform().parent())->addComponent<engine::Camera>();
    cam->order = mainOrder + 1.0f;
    // Clearing depth alone keeps the colours already drawn. The zero mask draws nothing until
    // `setUniqueLayer` names a layer.
    cam->clear = engine::Camera::Clear::DepthOnly;
    cam->cullingMask = 0;
}

void GUIPanel::whenEnabled() {
    cam->object().setActive(useCam);
}

void GUIPanel::whenDisabled() {
    // The camera is the panel's sibling, not its child, so it has to be switched off, and later
    // destroyed, by hand.
    if (cam) {
        cam->object().setActive(false);
    }
}

void GUIPanel::whenDestroyed() {
    Button4::whenDestroyed();
    std::erase(livePanels(), this);
    if (cam) {
        engine::destroy(cam->object());
    }
}

void GUIPanel::setBounds(const Rect& area) {
    bounds_ = area;
    if (engine::isPlaying()) {
        // Goes before the button's box, which takes the `size_` computed here. Outside play the
        // bounds are only stored and outlined.
        place();
        setButtonEnabled(ButtonEnabled());
        Resized(*this, {});
    }
    refreshEditorRect();
}

void GUIPanel::place() {
    const engine::Camera& main = *engine::Camera::main();
    const float height =
        2.0f * main.nearClip * std::tan(main.fieldOfView * engine::radiansPerDegree / 2.0f);
    const Vec2 nearPlane(height * main.aspect(), height);
    // Taking off 0.5 puts the origin at the view's centre. On a near plane 2 wide, the right half
    // of the screen runs from 0 to 1, an off-centre frustum.
    const Vec2 lower = nearPlane * (bounds_.min() - 0.5f);
    const Vec2 upper = nearPlane * (bounds_.max() - 0.5f);
    cam->viewport = bounds_;
    cam->setProjection(
        glm::frustum(lower.x, upper.x, lower.y, upper.y, main.nearClip, main.farClip));

    // Widths grow in proportion to depth: with a near plane at 0.5 and `z_` at 10 the reach is 20,
    // so that same half is 20 wide and centred at x = 10.
    const float reach = z_ / main.nearClip;
    transform().setLocalPosition(engine::toVec3((lower + upper) / 2.0f * reach, z_));
    size_ = (upper - lower) * reach;
}

LayoutItemData GUIPanel::Data() const {
    LayoutItemData data(bounds_.center(), bounds_.size());
    data.scaledOverScreen = true;
    return data;
}

void GUIPanel::setData(const LayoutItemData& data) {
    setBounds(
        Rect::fromCorners(data.Position - data.Size / 2.0f, data.Position + data.Size / 2.0f));
}

void GUIPanel::setUniqueLayer(int layer) {
    uniqueLayer_ = layer;
    // A negative layer means none; otherwise its one bit is set, as 5 gives 32.
    cam->cullingMask = layer >= 0 ? 1 << layer : 0;
    refreshMainCamCulling();
}

void GUIPanel::refreshMainCamCulling() {
    // Starts from all layers each time, so a layer that no panel claims any more is drawn by the
    // main camera again, and any other change to its mask is lost.
    int mask = ~0;
    for (const Ref<GUIPanel>& panel : livePanels()) {
        if (panel->uniqueLayer_ >= 0) {
            mask &= ~(1 << panel->uniqueLayer_);
        }
    }
    engine::Camera::main()->cullingMask = mask;
}

bool GUIPanel::ButtonEnabled() const {
    return col || component<engine::BoxCollider3D>();
}

void GUIPanel::setButtonEnabled(bool enabled) {
    if (enabled) {
        const auto box = OrvexExtensionMethods::getOrAddComponent<engine::BoxCollider3D>(*this);
        box->size = engine::toVec3(size_, 1.0f);
        col = box;
    } else {
        engine::destroy(component<engine::BoxCollider3D>());
    }
}

bool GUIPanel::intersectsRay(const engine::Ray& ray, Vec3& offset) const {
    return intersectsRay(transform().position(), size_, ray, offset);
}

bool GUIPanel::intersectsRay(Vec3 center, Vec2 size, const engine::Ray& ray, Vec3& offset) {
    // The plane faces along world z, with its depth counted from the main camera. The offset is
    // written on a miss too.
    offset = rayPosition(ray, center.z - engine::Camera::main()->transform().position().z) - center;
    return Rect::fromCorners(-size / 2.0f, size / 2.0f).contains(offset);
}

Vec3 GUIPanel::rayPosition(const engine::Ray& ray, float deltaZ) {
    // Divides by the direction's z to get the distance along the ray: a depth of 10 at 0.5 is 20.
    // The ray must not run parallel to the plane.
    return ray.at(deltaZ / ray.direction.z);
}

void GUIPanel::refreshEditorRect() {
    if (!engine::isPlaying()) {
        OrvexExtensionMethods::getOrAddComponent<EditorRectDrawer>(*this)->rect = bounds_;
    }
}

void GUIPanel::describe(engine::TypeBuilder<GUIPanel>& type) {
    type.base<Button4>()
        .field("bounds", &GUIPanel::bounds_)
        .field("z", &GUIPanel::z_)
        .field("useCam", &GUIPanel::useCam);
}
ENGINE_REGISTER(GUIPanel);

}  // namespace quillon
