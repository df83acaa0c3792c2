#pragma once

#include "animation/cutout/tree_playback.hpp"
#include "animation/sprites/sprite.hpp"

namespace quillon {

class ToonBoomAnimation;

/// A member of the legacy runtime's tree. By itself it only passes its object's place on.
class ToonBoomSprite : public BaseSprite {
public:
    using updateInfo = TreeFrame;

    /// What a member is handed by the one above it.
    struct Inherited {
        Mat4 matrix;
        TBData::PivotChain pivots;
        float fadeProgress = notFading;
        float depth = 0.0f;
    };

    Mat4 curmat;  ///< In the animation's space, as of the last update.
    std::vector<Ref<ToonBoomSprite>> children;
    Ref<ToonBoomSprite> parent;

    static Ref<ToonBoomSprite> construct(std::string name, Ref<Norvak::SpriteSheet> sheet,
                                         const Frame& frame);
    static Ref<ToonBoomSprite> construct(engine::SceneObject& object,
                                         Ref<Norvak::SpriteSheet> sheet, const Frame& frame);

    /// Moves its object too.
    void setParent(Ref<ToonBoomSprite> newParent);
    /// Itself and all below it, parents first.
    std::vector<Ref<ToonBoomSprite>> allHierarchy();
    void setSheetIndexTraversal(const Ref<Norvak::SpriteSheet>& newSheet);
    void setColor(Color tint);

    virtual void saveCoordinates(const TreeFrame& ui, float fadeProgress);
    virtual void deleteCoordinates();
    /// Places itself and all below it, and answers how many of those are drawn.
    virtual int update(const TreeFrame& ui, const Inherited& inherited);

    int draw(QuadLists& quads, int index) override;
    static void describe(engine::TypeBuilder<ToonBoomSprite>& type);

protected:
    void show(Ref<Norvak::SpriteSheet> newSheet, const Frame& picture);
    /// Hands `curmat` down, each child a little deeper than the one before.
    int updateChildren(const TreeFrame& ui, Inherited inherited, float depth);
};

/// A node of the stored animation: it blends its place, picks its drawing and asks to be drawn.
class ToonBoomNode : public ToonBoomSprite {
public:
    using DrawingKeyFrame = DrawingKey;

    struct CoordinatePair {
        ToomBoomToOrvex::Coordinates c1;
        ToomBoomToOrvex::Coordinates c2;

        Mat4 interpolate(float t) const { return c1.lerped(c2, t).matrix(); }
    };

    Ref<ToonBoomAnimation> root;
    int nodeId = -1;  ///< Into the data's `nodes`; -1 for the animation itself.
    float extraZ = 0.0f;

    const TBData::NodeData& nodeData() const;
    /// Rebuilds the lists of children from the objects.
    void refreshHierarchy();
    void printMatrixList() const;

    void saveCoordinates(const TreeFrame& ui, float fadeProgress) override;
    void deleteCoordinates() override;
    int update(const TreeFrame& ui, const Inherited& inherited) override;
    static void describe(engine::TypeBuilder<ToonBoomNode>& type);

private:
    Vec2 chooseDrawing(const TBData::NodeData& data, int frameNumber, TBData::PivotChain& pivots);

    SavedPose saved_;
};

/// Draws a mesh of its own at its place in the tree.
class ToonBoomMeshSprite : public ToonBoomSprite {
public:
    Ref<engine::Mesh> mesh;
    Ref<engine::Material> material;

    int update(const TreeFrame& ui, const Inherited& inherited) override;
    int PictureCount() const override { return 0; }
    int draw(QuadLists&, int index) override { return index; }
    static void describe(engine::TypeBuilder<ToonBoomMeshSprite>& type);
};

/// An extra step of placement between a node and its children.
class ToonBoomModifyNode : public ToonBoomSprite {
public:
    Ref<ToonBoomAnimation> root;
    int nodeId = -1;  ///< The node whose drawings it follows, if any.

    static Ref<ToonBoomModifyNode> construct(engine::SceneObject& object,
                                             Ref<Norvak::SpriteSheet> sheet, const Frame& frame);
    static Ref<ToonBoomModifyNode> replace(ToonBoomSprite& sprite, bool takeImage,
                                           Ref<ToonBoomAnimation> root, int nodeId);
    static Ref<ToonBoomModifyNode> replaceNode(ToonBoomNode& node, bool takeImage);

    int update(const TreeFrame& ui, const Inherited& inherited) override;
    static void describe(engine::TypeBuilder<ToonBoomModifyNode>& type);
};

/// A member that can put all below it at its own object's world position.
class TBAbsolutePosNode : public ToonBoomSprite {
public:
    bool AbsolutePosModeEnabled() const { return absolute_; }
    void setAbsolutePosModeEnabled(bool on);

    int update(const TreeFrame& ui, const Inherited& inherited) override;

private:
    void whenCreated() override { setAbsolutePosModeEnabled(false); }

    bool absolute_ = false;
};

}  // namespace quillon
