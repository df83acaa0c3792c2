#pragma once

#include "foundation/core.hpp"
#include "physics/ropes/rope_data.hpp"

namespace quillon {

/// A chain of pieces under one skinned strip. It builds itself from `startingPoints` when it is
/// created. In a template, `ropeResourceID` brings the preset's sizes, so write it before others.
class NVRope : public engine::Component {
public:
    enum class Mode {
        HasPhysics,  ///< Swings, but only while it is seen.
        OnlyColliders,
        OnlyTriggerColliders,
        NoColliders,
        KinematicBodies,
        OnlyPolygonCollider,
        HasPhysicsNoSleep,
    };
    enum class ColliderType { None, Box, Polygon };

    /// A child object, named by its index, whose up axis points at the next piece.
    struct Piece {
        Ref<engine::BoxCollider> box;
        Ref<engine::Body> rb;
        Ref<engine::Transform> tr;
        float height = 0.0f;

        static void describe(engine::TypeBuilder<Piece>& type);
    };

    struct Connections {
        Ref<engine::HingeJoint> jointStart;
        Ref<engine::HingeJoint> jointEnd;
    };

    /// How a strip mesh is laid out. It runs along y, and across along `surfaceNormal`.
    struct Strip {
        static constexpr int verticesPerPiece = 4;  ///< Two rungs, each from side to side.

        float width = 0.0f;
        float textureScale = 1.0f;  ///< The length of one repeat.
        float pieceLength = 0.0f;
        int pieceCount = 0;
        float uvxcenter = 0.0f;
        Vec3 surfaceNormal{1.0f, 0.0f, 0.0f};
        float surfaceOffset = 0.0f;  ///< Across, in widths.
        float uvHeightMultiplayer = 1.0f;
        float uvyStart = 0.0f;
        std::optional<Color> color;
    };

    Ref<engine::Transform> tr;
    std::vector<Vec2> startingPoints;  ///< Local.
    std::vector<Piece> pieces;
    int climberCount = 0;
    Callback<void(engine::Body*)> OnClimbed;  ///< By the first climber.
    Callback<void(engine::Body*)> OnReleased;
    Connections connections;

    static bool hasRigidbodies(Mode mode);
    static bool hasDynamicRigidbodies(Mode mode);
    static bool isRigidbodisKinematic(Mode mode) { return mode == Mode::KinematicBodies; }
    static bool hasTriggerCollider(Mode mode) { return mode == Mode::OnlyTriggerColliders; }
    static bool disableWhenInvisible(Mode mode) { return mode == Mode::HasPhysics; }
    static ColliderType colliderType(Mode mode);
    bool HasRigidbodies() const { return hasRigidbodies(hasPhysics_); }

    /// Throws away all children, and builds pieces, colliders, joints and mesh anew.
    void reConstruct();
    /// Builds it, unless it has been.
    void ensureBuilt();

    /// The rope that this transform is a piece of, or none.
    static Ref<NVRope> tryGetRope(const engine::Transform& piece);
    /// These two answer -1 for what is no piece of this rope.
    int indexOf(const engine::Transform& piece) const;
    int getPieceIndexOfRb(const engine::Body* body) const;
    Vec3 getStartRealPos() const;
    Vec3 getEndRealPos() const;
    bool hasPieces() const { return !pieces.empty(); }
    int pieceCount() const { return static_cast<int>(pieces.size()); }
    /// Null when the catalogue lacks it.
    const NVRopeData::RopeInfo* findPreset() const;
    /// Throws when the catalogue lacks it.
    const NVRopeData::RopeInfo& preset() const;
    NVRopeData::TipOffsets tipOffsets() const { return preset().tipOffsets; }

    /// Lays the pieces out where a chain tied at `start` and `end`, points of the world, hangs at
    /// rest: the first piece's origin at `start` and the last one's far end at `end`. A chain that
    /// cannot reach is laid straight at `end`. Answers false, and leaves the pieces, without
    /// dynamic bodies or downward gravity, or where the ends are one above the other.
    /// The curve is kept, for the rope to go back to once let go (see `rest`).
    bool hangBetween(Vec2 start, Vec2 end);
    /// Whether every piece points straight down, as from a held start at rest.
    bool hangsStraightDown() const;
    /// For a rope laid out at rest: its dynamic pieces hang weightless where they are until the
    /// rope is first climbed or wound, and then take their weight. No solver holds a long chain
    /// quite still, and a rope found hanging at rest should stay so until it is touched. One slung
    /// between two points goes back to its curve when the last climber lets go, and is held there
    /// until it is next climbed: tied at both ends, it never comes still under its weight. Both
    /// take their weight, too, once what they are tied to moves.
    void rest();
    bool isResting() const { return resting_; }
    void wake();

    /// Takes the pieces into the simulation, or out of it.
    void visibilityChanged(bool visible);
    bool isClimbed() const { return climberCount > 0; }
    void setIsClimbed(engine::Body* climber);
    void releasedBy(engine::Body* climber);

    // Each setter rebuilds as much as its value bears on.
    Mode mode() const { return hasPhysics_; }
    void setMode(Mode value);
    int RopeResourceID() const { return ropeResourceID_; }
    void setRopeResourceID(int id);
    float Width() const { return width_; }
    void setWidth(float value);
    float ColliderWidth() const { return colliderWidth_; }
    void setColliderWidth(float value);
    float TextureScale() const { return textureScale_; }
    void setTextureScale(float value);
    float PieceLength() const { return pieceLength_; }
    void setPieceLength(float value);
    float PieceMass() const { return pieceMass_; }
    void setPieceMass(float value) { setBodyValue(pieceMass_, value); }
    float PieceDrag() const { return pieceDrag_; }
    void setPieceDrag(float value) { setBodyValue(pieceDrag_, value); }
    float PieceAngularDrag() const { return pieceAngularDrag_; }
    void setPieceAngularDrag(float value) { setBodyValue(pieceAngularDrag_, value); }
    float ExtraColliderHeight() const { return extraColliderHeight_; }
    void setExtraColliderHeight(float value);
    Color getColor() const { return color_; }
    void setColor(Color value);

    Ref<engine::SkinnedMeshRenderer> Skin() const { return skin_; }
    Ref<engine::Transform> StartTip() const { return start_; }
    Ref<engine::Transform> EndTip() const { return end_; }

    /// Ties an end to `body`: where it is now with `autoConfigure`, and otherwise at `otherAnchor`,
    /// a point of `space`, where it also puts a tip if the preset has one.
    void addHingeToStart(engine::Transform* space, engine::Body* body, Vec2 otherAnchor,
                         bool autoConfigure);
    Ref<engine::HingeJoint> addHingeToEnd(engine::Transform* space, engine::Body* body,
                                          Vec2 otherAnchor, bool autoConfigure);

    /// Makes the renderer's mesh a strip with one bone to a piece. Answers its length.
    static float reconstructMesh(engine::SkinnedMeshRenderer& skin, const Strip& strip,
                                 engine::FunctionRef<float(int)> getPieceHeight);
    static float reconstructMesh(engine::SkinnedMeshRenderer& skin, const Strip& strip,
                                 float pieceHeight);
    /// An upright strip over all the renderer's bones, which shows one rectangle of a texture.
    static void reconstructMeshVertical(engine::SkinnedMeshRenderer& skin, float width,
                                        float height, float textureScale, Vec2 uvOffset,
                                        bool useColor, Color color);

    static void describe(engine::TypeBuilder<NVRope>& type);

protected:
    void whenCreated() override;
    void eachPhysicsStep() override;

private:
    /// Stores the id and takes the preset's defaults, but builds nothing.
    void adoptPreset(int id);
    std::vector<Vec2> piecePoints() const;
    Piece makePiece(int index, Vec2 from, Vec2 to) const;
    void buildColliders(const NVRopeData::RopeInfo& info);
    void sizeBoxes();
    void buildPolygons();
    void joinPieces();
    void rebuildMesh();
    void setUpBodies();
    bool anEndIsMoved();
    void setBodyValue(float& stored, float value);
    void applyBodyValues(engine::Body& body) const;
    Ref<engine::HingeJoint> tie(NVRopeData::RopeEndings which, engine::Transform* space,
                                engine::Body* body, Vec2 otherAnchor, bool autoConfigure);
    Ref<engine::Transform> makeTip(NVRopeData::RopeEndings which, const Piece& piece,
                                   engine::Transform& parent, Vec2 anchor) const;

    int ropeResourceID_ = -1;
    float width_ = 0.0f;
    float colliderWidth_ = 0.0f;
    float textureScale_ = 1.0f;
    float pieceLength_ = 0.5f;
    float pieceMass_ = 0.2f;
    float pieceAngularDrag_ = 0.05f;
    float pieceDrag_ = 0.15f;
    float extraColliderHeight_ = 0.0f;
    Mode hasPhysics_ = Mode::HasPhysics;
    bool resting_ = false;
    /// Where the pieces of a slung rope were laid out: its bodies' world places and rotations.
    /// Forgotten once an end moves.
    std::vector<std::pair<Vec2, float>> curve_;
    bool returning_ = false;  ///< Let go, and going back to `curve_` or held there.
    std::array<std::optional<Vec2>, 2> tiedAt_;  ///< Where its ends were tied a step ago.
    Color color_ = Color::neutral();
    Ref<engine::SkinnedMeshRenderer> skin_;  ///< On the first piece.
    Ref<engine::Transform> end_;
    Ref<engine::Transform> start_;
};

/// Sits beside a rope's renderer, and wakes the rope while that is seen.
class NVRopeHeadPiece : public engine::Component {
public:
    Ref<NVRope> rope;

    static void describe(engine::TypeBuilder<NVRopeHeadPiece>& type);

private:
    void whenStarted() override;
    void whenBecameVisible() override;
    void whenBecameInvisible() override;
};

}  // namespace quillon
