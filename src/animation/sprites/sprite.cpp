/*
 * Draws sprites as quads in shared vertex lists, and bases their drawing, colliders and hit test
 * on the same local bounds. Each frame a sprite that has a sheet and a frame reports itself to the
 * sheet with its picture count; draw then fills the quad at a given index and returns the next
 * index. A sheet has to be set before a frame is chosen, because setting it creates the frame
 * record that later changes write into. A small helper component keeps a frame's name and puts
 * that frame back.
 */
#include "animation/sprites/sprite.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics3d.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {
namespace {

constexpr float unnoticedRotation = 0.005f;
constexpr float transparentAlpha = 0.001f;

Ref<NVSprite> addSprite(engine::SceneObject& object, Norvak::SpriteSheet& sheet) {
    const Ref<NVSprite> sprite = object.addComponent<NVSprite>();
    sprite->setSheet(sheet);
    return sprite;
}

}  // namespace

void QuadLists::resize(int quadCount) {
    // The size counts vertices, four to a quad. The triangle indices depend on the count alone, so
    // an unchanged count needs no work.
    if (verts.size == 4 * quadCount) {
        return;
    }
    // Room once made is kept, so that a count that goes up and down asks for no new memory.
    if (4 * quadCount > std::ssize(verts.data)) {
        verts.setSize(4 * quadCount);
        uv.setSize(4 * quadCount);
        colors.setSize(4 * quadCount);
        triangles.setSize(6 * quadCount);
    } else {
        verts.size = uv.size = colors.size = 4 * quadCount;
        triangles.size = 6 * quadCount;
    }
    constexpr std::array corners{0, 1, 2, 0, 2, 3};
    // Quad 1 owns entries 6 to 11 and gets vertices 4, 5, 6, 4, 6, 7: two triangles that share the
    // diagonal from top left to bottom right.
    for (int i = 0; i < triangles.size; ++i) {
        triangles[i] = i / 6 * 4 + corners[i % 6];
    }
}

void QuadLists::setColor(int quad, Color color) {
    // Addresses the quad's last colour and steps back to its first: for quad 2, 11 - 3 = 8.
    std::fill_n(&colors[4 * quad + 3] - 3, 4, color);
}

void QuadLists::fillUvs(int quad, Vec2 topLeft, Vec2 bottomRight) {
    // The order is top left, top right, bottom right, bottom left. It must match the vertices that
    // setCorners writes, or the picture comes out twisted.
    uv[4 * quad] = topLeft;
    uv[4 * quad + 1] = {bottomRight.x, topLeft.y};
    uv[4 * quad + 2] = bottomRight;
    uv[4 * quad + 3] = {topLeft.x, bottomRight.y};
}

void QuadLists::setCorners(int quad, const Rect& bounds, const Mat4& matrix) {
    // Columns 0, 1 and 3 are the x axis, the y axis and the translation. Column 2 is not needed,
    // as the quad lies at local z 0.
    const Vec4& right = matrix[0];
    const Vec4& up = matrix[1];
    const Vec4& origin = matrix[3];
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner == 1 || corner == 2 ? bounds.xMax() : bounds.x;
        const float y = corner < 2 ? bounds.yMax() : bounds.y;
        verts[4 * quad + corner] = {origin.x + right.x * x + up.x * y,
                                    origin.y + right.y * x + up.y * y,
                                    origin.z + right.z * x + up.z * y};
    }
}

void QuadLists::copyTo(engine::Mesh& mesh) const {
    // Copies up to size and not the whole storage, which may still hold entries from a larger
    // count.
    mesh.editVertices().assign(verts.data.begin(), verts.data.begin() + verts.size);
    mesh.uvs.assign(uv.data.begin(), uv.data.begin() + uv.size);
    mesh.colors.assign(colors.data.begin(), colors.data.begin() + colors.size);
    mesh.triangles.assign(triangles.data.begin(), triangles.data.begin() + triangles.size);
}

Ref<NVSprite> BaseSprite::construct(engine::SceneObject& object, Norvak::SpriteSheet& sheet,
                                    std::shared_ptr<Frame> frame) {
    const Ref<NVSprite> sprite = addSprite(object, sheet);
    // The sprite shares this frame with the caller, so a later setFrame changes it for both. The
    // overloads that take a reference or a name copy into the sprite's own frame.
    sprite->frame = std::move(frame);
    return sprite;
}

Ref<NVSprite> BaseSprite::construct(engine::SceneObject& object, Norvak::SpriteSheet& sheet,
                                    std::string_view frameName) {
    const Ref<NVSprite> sprite = addSprite(object, sheet);
    sprite->setFrameName(frameName);
    return sprite;
}

Ref<NVSprite> BaseSprite::construct(Norvak::SpriteSheet& sheet, const Frame& frame,
                                    std::string name) {
    const Ref<NVSprite> sprite = addSprite(*engine::createObject(std::move(name)), sheet);
    sprite->setFrame(frame);
    return sprite;
}

Ref<NVSprite> BaseSprite::construct(Norvak::SpriteSheet& sheet, std::string_view frameName,
                                    std::string name) {
    return construct(*engine::createObject(std::move(name)), sheet, frameName);
}

void BaseSprite::setSheet(Ref<Norvak::SpriteSheet> newSheet) {
    sheet = std::move(newSheet);
    // The first sheet brings a zeroed frame, without which setFrame would throw. A later sheet
    // keeps the present frame, whose texels then refer to the new atlas.
    if (!frame) {
        frame = std::make_shared<Frame>();
        setFixed(false);
    }
}

void BaseSprite::setFrame(const Frame& source) {
    Frame& own = shownFrame();
    // Writes through the shared pointer, so other holders of the frame see the change. The old
    // originalSize is kept, not the source's.
    own = {source.topLeft, source.bottomRight, source.anchor, own.originalSize};
}

void BaseSprite::setFrameName(std::string_view name) {
    // An unknown name silently leaves the present frame; setAuthoredFrameName is the one that
    // throws.
    if (const std::shared_ptr<Frame> found = sheet->getFrame(name)) {
        setFrame(*found);
    }
}

void BaseSprite::setAuthoredFrameName(const std::string& name) {
    if (name.empty()) {
        return;
    }
    if (!sheet || !sheet->getFrame(name)) {
        throw std::invalid_argument("\"" + name + "\" is no frame of a sheet named before it");
    }
    setFrameName(name);
}

void BaseSprite::setFixed(bool fixed) {
    fixed_ = fixed;
    // Makes the next fixed draw work out its corners afresh, so calling this with true again fixes
    // a moved sprite at its new place.
    fixedPoints_.reset();
}

void BaseSprite::fitInto(Vec2 size, bool keepRatio) {
    // A 2 by 1 frame fitted into 4 by 4 has factors 2 and 4: keepRatio scales all axes by 2,
    // otherwise the scale is 2, 4, 1. The frame's size must not be zero.
    const Vec2 factor = size / shownFrame().size();
    transform().setLocalScale(keepRatio ? Vec3(std::min(factor.x, factor.y)) : Vec3(factor, 1.0f));
}

void BaseSprite::addCollider(float depth) {
    thisCollider_ = addComponent<engine::BoxCollider3D>();
    resizeCollider(depth);
}

void BaseSprite::resizeCollider(float depth) {
    // Needs the collider that addCollider made. It does not follow a change of frame or anchor
    // until this is called again.
    thisCollider_->size = engine::toVec3(LocalBounds().size(), depth);
    thisCollider_->center = engine::toVec3(LocalBounds().center());
}

void BaseSprite::removeCollider() {
    // The member is cleared in the same step, so it does not go on referring to the destroyed
    // collider.
    engine::destroy(std::exchange(thisCollider_, nullptr));
}

Ref<engine::BoxCollider> BaseSprite::addCollider2D() {
    const Ref<engine::BoxCollider> box = addComponent<engine::BoxCollider>();
    box->setSize(LocalBounds().size());
    box->setOffset(LocalBounds().center());
    return box;
}

Ref<engine::SphereCollider3D> BaseSprite::addSphereCollider() {
    const Ref<engine::SphereCollider3D> sphere = addComponent<engine::SphereCollider3D>();
    // Half the width alone sets the radius; the height plays no part.
    sphere->radius = LocalBounds().width * 0.5f;
    return sphere;
}

Ref<engine::SpriteRenderer> BaseSprite::generateOrvexSprite() const {
    if (!sheet || !frame) {
        return nullptr;
    }
    const auto shown =
        engine::createObject("sprite renderer")->addComponent<engine::SpriteRenderer>();
    shown->sprite = frame->generateOrvexSprite(*sheet);
    // Only the position is carried over, not the rotation, scale or colour.
    shown->transform().setPosition(transform().position());
    return shown;
}

SelectableObjectRayHit BaseSprite::rayCast(const engine::Ray& ray) const {
    if (!frame || !sheet->material->mainTexture) {
        return {};
    }
    const Vec2 point = OrvexExtensionMethods::localZPanelOffset(transform(), ray);
    const Rect bounds = LocalBounds();
    if (!bounds.contains(point)) {
        return {};
    }
    // Goes from local units with y up to texels with y down: a point 0.2 right of and 0.1 below
    // the top left corner lies 20, 10 past the frame's corner in the atlas.
    const Vec2 fromTopLeft = Vec2(point.x - bounds.x, bounds.yMax() - point.y) * texelsPerUnit;
    const Vec2 uv = sheet->multiplyUv(frame->topLeft + fromTopLeft);
    // A nearly clear texel counts as a miss, so the ray passes through the empty parts of the
    // rectangle.
    if (sheet->material->mainTexture->sample(uv).a < transparentAlpha) {
        return {};
    }
    // Measured to the sprite's position and not to the point hit, so it is the same wherever on
    // the picture the ray lands.
    return {true, glm::distance(ray.origin, transform().position())};
}

BaseSprite::Corners BaseSprite::bltrg(Vec2 topLeft, Vec2 bottomRight) const {
    return bltrg(topLeft, bottomRight, shownFrame(), anchor);
}

BaseSprite::Corners BaseSprite::bltrg(Vec2 topLeft, Vec2 bottomRight, const Frame& frame,
                                      Vec2 anchor) {
    const Vec2 size = bottomRight - topLeft;
    // Unlike calculateBounds, this applies no unitsPerTexel: the result is in the units of the
    // arguments. A size of 10 by 20 with both anchors at 0 gives 5, 10 and -5, -10.
    const Vec2 center = frame.anchor - anchor * size;
    return {center + size * 0.5f, center - size * 0.5f};
}

bool BaseSprite::insideRotLimit() const {
    return std::abs(transform().rotation().z) < unnoticedRotation;
}

int BaseSprite::draw(QuadLists& quads, int index) {
    if (!fixed_) {
        return drawi(quads, index);
    }
    // The first fixed draw stores the corners it computes. Later ones refresh the colour and
    // texture coordinates but reuse those corners, so moving the sprite has no effect until
    // setFixed drops them.
    if (!fixedPoints_) {
        drawi(quads, index);
        std::copy_n(&quads.verts[4 * index], 4, fixedPoints_.emplace().begin());
    } else {
        paintQuad(quads, index);
        std::ranges::copy(*fixedPoints_, &quads.verts[4 * index]);
    }
    return index + 1;
}

int BaseSprite::drawi(QuadLists& quads, int index) const {
    const engine::Transform& place = transform();
    // Within the limit the rotation is left out altogether, and position and world scale alone
    // place the quad.
    quads.setCorners(index, LocalBounds(),
                     insideRotLimit()
                         ? engine::compose(place.position(), Quat(), place.worldScale())
                         : place.localToWorld());
    paintQuad(quads, index);
    return index + 1;
}

void BaseSprite::paintQuad(QuadLists& quads, int index) const {
    quads.setColor(index, color);
    quads.fillUvs(index, sheet->multiplyUv(shownFrame().topLeft),
                  sheet->multiplyUv(shownFrame().bottomRight));
}

void BaseSprite::describe(engine::TypeBuilder<BaseSprite>& type) {
    // Sheet and frame name go through their setters, so that setting a sheet also creates the
    // frame.
    type.property("sheet", &BaseSprite::Sheet, &BaseSprite::setSheet)
        .property("frameName", &BaseSprite::authoredFrameName, &BaseSprite::setAuthoredFrameName)
        .field("frame", &BaseSprite::frame)
        .field("anchor", &BaseSprite::anchor)
        .field("thisCollider", &BaseSprite::thisCollider_)
        .field("isfixed", &BaseSprite::fixed_)
        .field("color", &BaseSprite::color)
        .field("z", &BaseSprite::z)
        .method("setFrameName", &BaseSprite::setFrameName)
        .method("setRealColor", &BaseSprite::setRealColor);
}
ENGINE_REGISTER(BaseSprite);

void NVSprite::eachFrame() {
    // Brought up to date before the sheet is handed the sprite.
    z = transform().position().z;
    if (sheet && frame) {
        sheet->AddSprite(*this, PictureCount());
    }
}
ENGINE_REGISTER(NVSprite);

void FrameNameHolder::setFrameAndName(BaseSprite& shown) {
    sprite = shown;
    logSprite();
    const std::string found = shown.sheet->findFrameName(Frame::copyOf(shown.frame.get()));
    // When the sheet knows no such frame, the name held before stays.
    if (!found.empty()) {
        frameName = found;
        engine::log::info("{}", frameName);
    }
}

void FrameNameHolder::whenEnabled() {
    if (sprite) {
        logSprite();
        sprite->setFrameName(frameName);
    }
}

void FrameNameHolder::whenStarted() {
    if (engine::isPlaying()) {
        // In play the holder removes itself, and whenDestroyed then applies the name one last
        // time.
        engine::destroy(this);
    }
}

void FrameNameHolder::whenDestroyed() {
    // The sheet is tested as well, because setFrameName looks the name up in it.
    if (sprite && sprite->sheet) {
        sprite->setFrameName(frameName);
    }
}

void FrameNameHolder::logSprite() const {
    // A sprite without a frame logs zeros, but its sheet must be set.
    const Frame shown = Frame::copyOf(sprite->frame.get());
    engine::log::info("{}: sheet {}, frame at ({}, {}), anchor ({}, {})", sprite->logName(),
                      sprite->sheet->logName(), shown.topLeft.x, shown.topLeft.y, sprite->anchor.x,
                      sprite->anchor.y);
}

void FrameNameHolder::describe(engine::TypeBuilder<FrameNameHolder>& type) {
    type.field("sprite", &FrameNameHolder::sprite).field("frameName", &FrameNameHolder::frameName);
}
ENGINE_REGISTER(FrameNameHolder);

}  // namespace quillon
