#pragma once

#include <array>
#include <optional>

#include "animation/sprites/frame_displayer.hpp"
#include "foundation/collections/public_list.hpp"

namespace engine {
class SphereCollider3D;
}

namespace quillon {

class NVSprite;

struct SelectableObjectRayHit {
    bool hit = false;
    float distance = 0.0f;
};

/// Vertex lists that sprites write their quads into. Quad n owns entries 4n to 4n + 3, clockwise
/// from its upper left corner.
struct QuadLists {
    PublicList<Vec3> verts{4, 0.4f, 10};
    PublicList<Vec2> uv{4, 0.4f, 10};
    PublicList<Color> colors{4, 0.4f, 10};
    PublicList<int> triangles{6, 0.4f, 10};

    /// Makes room for that many quads, and gives each its two triangles.
    void resize(int quadCount);
    void setColor(int quad, Color color);
    /// Texture coordinates of the upper left and the lower right corner.
    void fillUvs(int quad, Vec2 topLeft, Vec2 bottomRight);
    /// The corners of an upright rectangle, taken through `matrix`.
    void setCorners(int quad, const Rect& bounds, const Mat4& matrix);
    void copyTo(engine::Mesh& mesh) const;
};

/// A sheet frame with a colour and a depth, which can write itself as a quad.
/// Authored with `sheet` and then `frameName`.
class BaseSprite : public FrameDisplayer {
public:
    /// Offsets from the drawing's origin in texels, y up.
    struct Corners {
        Vec2 bl;   ///< The upper right one.
        Vec2 trg;  ///< The lower left one.
    };

    Color color = Color::neutral();  ///< Half of what is shown.
    float z = 0.0f;

    /// The sprite shares `frame`, where the other forms copy it.
    static Ref<NVSprite> construct(engine::SceneObject& object, Norvak::SpriteSheet& sheet,
                                   std::shared_ptr<Frame> frame);
    static Ref<NVSprite> construct(engine::SceneObject& object, Norvak::SpriteSheet& sheet,
                                   std::string_view frameName);
    static Ref<NVSprite> construct(Norvak::SpriteSheet& sheet, const Frame& frame,
                                   std::string name);
    static Ref<NVSprite> construct(Norvak::SpriteSheet& sheet, std::string_view frameName,
                                   std::string name);

    Color RealColor() const override { return color * 2.0f; }
    void setRealColor(Color shown) override { color = shown * 0.5f; }

    Ref<Norvak::SpriteSheet> Sheet() const { return sheet; }
    void setSheet(Ref<Norvak::SpriteSheet> newSheet);
    /// Takes over the corners and the anchor.
    void setFrame(const Frame& source);
    /// An unknown name changes nothing.
    void setFrameName(std::string_view name);
    /// A fixed sprite keeps the corners of its first drawing.
    bool Fixed() const { return fixed_; }
    void setFixed(bool fixed);
    void fitInto(Vec2 size, bool keepRatio);

    Ref<engine::BoxCollider3D> Collider() const { return thisCollider_; }
    void addCollider(float depth);
    void resizeCollider(float depth);
    void removeCollider();
    Ref<engine::BoxCollider> addCollider2D();
    Ref<engine::SphereCollider3D> addSphereCollider();

    /// A new object that shows the same picture through the engine; none without a picture.
    Ref<engine::SpriteRenderer> generateOrvexSprite() const;
    SelectableObjectRayHit rayCast(const engine::Ray& ray) const;

    Corners bltrg(Vec2 topLeft, Vec2 bottomRight) const;
    static Corners bltrg(Vec2 topLeft, Vec2 bottomRight, const Frame& frame, Vec2 anchor);
    bool insideRotLimit() const;
    /// Deeper sprites come first. Never 0, so not for sorting by.
    int CompareTo(const BaseSprite& other) const { return other.z - z < 0.0f ? -1 : 1; }

    virtual int PictureCount() const { return 1; }
    /// Writes its quads from quad `index` on, and answers the next index.
    virtual int draw(QuadLists& quads, int index);
    int drawi(QuadLists& quads, int index) const;
    /// Its quads carry texels, which whoever draws them turns into texture coordinates.
    virtual bool writesTexels() const { return false; }

    static void describe(engine::TypeBuilder<BaseSprite>& type);

protected:
    /// Everything of a quad but its corners.
    void paintQuad(QuadLists& quads, int index) const;

private:
    /// The name is only a way to author `frame`, which is what gets copied.
    std::string authoredFrameName() const { return {}; }
    void setAuthoredFrameName(const std::string& name);

    Ref<engine::BoxCollider3D> thisCollider_;
    std::optional<std::array<Vec3, 4>> fixedPoints_;
    bool fixed_ = false;
};

/// The plain sprite, drawn through its sheet's batch.
class NVSprite : public BaseSprite {
protected:
    void eachFrame() override;
};

/// Keeps a sprite on a named frame while its sheet is rebuilt. It leaves a running game at once.
class FrameNameHolder : public engine::Component {
public:
    Ref<BaseSprite> sprite;
    std::string frameName;

    void setFrameAndName(BaseSprite& shown);
    static void describe(engine::TypeBuilder<FrameNameHolder>& type);

private:
    void whenEnabled() override;
    void whenStarted() override;
    void whenDestroyed() override;
    void logSprite() const;
};

}  // namespace quillon
