#pragma once

#include "physics/water/water_data.hpp"

namespace quillon {

/// A water surface: a row of springy columns from its origin along +x, which bodies set rippling.
/// It rests while unseen. In a template, `waterResourceID` brings the preset's values, so write it
/// before others.
class NVWater : public engine::Component {
public:
    // The shares of the texture's u, from 0 on.
    static constexpr float WATER_TEXTURE_HEIGHT_RATE = 0.375f;
    static constexpr float WATER_TEXTURE_BODY_HEIGHT_RATE = 0.5f;
    static constexpr float WATER_TEXTURE_EDGE_HEIGHT_RATE = 0.125f;

    /// One column.
    struct Piece {
        Ref<engine::Transform> tr;
        float y = 0.0f;
        float v = 0.0f;
        float a = 0.0f;

        void setTransformY() const;
    };

    Ref<engine::Transform> tr;  ///< Its own, unless authored. Building destroys all its children.
    float maxAmplitude = 1.0f;  ///< The speed that the fastest body gives a column.
    float randomWave = 0.0f;
    float maxVelocityTimesMass = 15.0f;  ///< The vertical speed that counts as the fastest.
    float drag = 0.0f;
    float attack = 0.0f;  ///< How hard neighbours pull on a column.
    /// The bed, from the far end back to the origin, below y = 0.
    std::vector<Vec3> bodyPoints;
    std::vector<Piece> pieces;

    /// With fewer than three columns it has none, and no mesh. Throws without a preset.
    void reConstruct();
    void reconstructMesh();
    void reconstructMeshColors() const;
    void initCol();
    /// Puts the preset's material and particles in place.
    void ensure();
    /// Switches its trigger along with it.
    void setEnabled(bool on);
    void loadDefaultParams(const NVWaterData::WaterInfo& preset);

    Ref<engine::SkinnedMeshRenderer> Skin() const { return skin_; }
    Ref<engine::Mesh> Mesh() const;
    void setMesh(Ref<engine::Mesh> mesh) const;
    Ref<engine::ParticleSystem> splashParticles() const { return splashParticles_; }
    Ref<engine::ParticleSystem> bubbleParticles() const { return bubbles_; }
    int pieceCount() const { return static_cast<int>(pieces.size()); }
    /// Of every bone: it lays the upright strips along x.
    static Quat meshRot();
    /// The lowest y of the bed, or 0.
    float lowestY() const;

    int WaterResourceID() const { return waterResourceID_; }
    void setWaterResourceID(int id);
    /// Null when the catalogue lacks it.
    const NVWaterData::WaterInfo* WaterResource() const;
    // These setters do nothing before it is built, or for a change of 0.01 or less.
    float TextureScale() const { return textureScale_; }
    void setTextureScale(float value) { change(textureScale_, value, &NVWater::reconstructMesh); }
    float TopTextureScale() const { return topTextureScale_; }
    void setTopTextureScale(float value) {
        change(topTextureScale_, value, &NVWater::reconstructMesh);
    }
    float PieceLength() const { return pieceLength_; }
    void setPieceLength(float value) { change(pieceLength_, value, &NVWater::reConstruct); }
    float Width() const { return width_; }
    void setWidth(float value) { change(width_, value, &NVWater::reConstruct); }
    float Depth() const { return depth_; }
    void setDepth(float value) { change(depth_, value, &NVWater::reConstruct); }
    Color getColor() const { return color_; }
    void setColor(Color value);

    static void describe(engine::TypeBuilder<NVWater>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void whenBecameVisible() override { setEnabled(true); }
    void whenTriggerEntered(engine::Collider& other) override;
    void whenTriggerStayed(engine::Collider& other) override;

    void adoptPreset(int id);
    void takeDefaults(const NVWaterData::WaterInfo& preset);
    void change(float& stored, float value, void (NVWater::*rebuild)());
    Ref<engine::Transform> addBone(std::string name, float x) const;
    void appendBed(engine::Mesh& mesh) const;
    void ripple(float seconds);

    int waterResourceID_ = -1;
    float textureScale_ = 1.0f;
    float pieceLength_ = 0.5f;
    float width_ = 5.0f;
    float depth_ = 1.0f;  ///< The height of the band above the surface line, which is the far side.
    float topTextureScale_ = 1.0f;
    Color color_ = Color::neutral();
    Ref<engine::SkinnedMeshRenderer> skin_;
    Ref<engine::BoxCollider> col_;
    Ref<engine::ParticleSystem> splashParticles_;
    Ref<engine::ParticleSystem> bubbles_;
};

}  // namespace quillon
