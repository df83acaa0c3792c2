/*
 * Simulates the water surface as a row of columns and turns contact with bodies into waves,
 * splashes and bubbles. reConstruct fills pieces, whenTriggerStayed writes speeds into them, and
 * eachFrame runs ripple to spread those speeds and move the bones. ensure restores particles that
 * a rebuild has cleared. The component and its trigger go off together when the skin is out of
 * view, and whenBecameVisible brings them back.
 */
#include "physics/water/water.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

namespace {

constexpr int subSteps = 7;      // Each of a whole frame's length.
constexpr float ownPull = 2.3f;  // What is over 2 brings a column back to rest.
constexpr float sizeTolerance = 0.01f;
constexpr float splashesBelowSpeed = 3.0f;
constexpr float splashDelay = 0.175f;
constexpr float splashSpeedShare = 0.8f;
constexpr float splashLifePerSpeed = 0.2f;
constexpr float bubbleDelay = 0.225f;
constexpr float bubbleDepth = 2.0f;
constexpr int bubbleCount = 15;

// Kinematic bodies count as no swimmer, so they neither splash nor make waves.
Ref<engine::Body> swimmerOf(const engine::Collider& collider) {
    const Ref<engine::Body> body = collider.body();
    return body && !body->isKinematic() ? body : nullptr;
}

}  // namespace

void NVWater::Piece::setTransformY() const {
    tr->setLocalPosition2D({tr->localPosition().x, y});
}

void NVWater::ensure() {
    // The preset is looked up only while a built water lacks one of its particle systems. If the
    // preset itself has none, the lookup and the material assignment are repeated on each call.
    const NVWaterData::WaterInfo* preset =
        skin_ && !(splashParticles_ && bubbles_) ? WaterResource() : nullptr;
    if (!preset) {
        return;
    }
    skin_->setSharedMaterial(preset->sharedMaterial);
    if (!splashParticles_ && preset->splash) {
        splashParticles_ = engine::instantiate(preset->splash, tr);
    }
    if (!bubbles_ && preset->airBubles) {
        bubbles_ = engine::instantiate(preset->airBubles, tr);
    }
}

void NVWater::setEnabled(bool on) {
    Component::setEnabled(on);
    if (col_) {
        col_->setEnabled(on);
    }
}

void NVWater::loadDefaultParams(const NVWaterData::WaterInfo& preset) {
    takeDefaults(preset);
    reConstruct();
}

void NVWater::setWaterResourceID(int id) {
    // The new id is kept even when no preset matches, and the current look then stays. Setting the
    // same id again does nothing, so it does not overwrite values tuned since.
    if (std::exchange(waterResourceID_, id) != id && WaterResource()) {
        loadDefaultParams(*WaterResource());
    }
}

const NVWaterData::WaterInfo* NVWater::WaterResource() const {
    const Ref<NVWaterData> catalogue = NVWaterData::Shared();
    return catalogue ? catalogue->waterInfos.find(waterResourceID_) : nullptr;
}

void NVWater::setColor(Color value) {
    // Without a mesh the colour is just stored, and the next mesh build applies it.
    if (std::exchange(color_, value) != value) {
        reconstructMeshColors();
    }
}

void NVWater::whenCreated() {
    if (!tr) {
        tr = transform();
    }
}

void NVWater::eachFrame() {
    ensure();
    if (!pieces.empty()) {
        ripple(engine::time::delta());
    }
    if (skin_ && !skin_->isVisible()) {
        setEnabled(false);
    }
}

void NVWater::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = swimmerOf(other);
    if (!body) {
        return;
    }
    const float surface = tr->position().y;
    const float rise = body->velocity().y;
    if (splashParticles_ && rise < splashesBelowSpeed) {
        // The splash uses the speed at entry but the body's x when the delay ends, so it appears
        // where the body has moved to. The body or the particles may be gone by then, hence the
        // check. A fall at 10 gives a start speed of 8 and a lifetime of 2.
        WaitSec::ExecureDelayed(splashDelay, [body, surface, rise, splash = splashParticles_] {
            if (body && splash) {
                splash->startSpeed = -rise * splashSpeedShare;
                splash->startLifetime = -rise * splashLifePerSpeed;
                splash->transform().setPosition2D({body->position().x, surface});
                splash->play();
            }
        });
    }
    // Bubbles need a body whose position is still above the surface, so one that touches the
    // trigger from below makes none.
    if (bubbles_ && surface < body->position().y) {
        WaitSec::ExecureDelayed(bubbleDelay, [body, surface, puff = bubbles_] {
            if (body && puff) {
                puff->transform().setPosition2D({body->position().x, surface - bubbleDepth});
                puff->emit(bubbleCount);
            }
        });
    }
}

void NVWater::whenTriggerStayed(engine::Collider& other) {
    const Ref<engine::Body> body = swimmerOf(other);
    if (!body || pieces.empty()) {
        return;
    }
    const float spacing = width_ / static_cast<float>(pieceCount());
    const float along = body->position().x - pieces.front().tr->position().x;
    // Finds the nearest column. With a width of 5 and 10 columns the spacing is 0.5, and a body
    // 1.3 along gives 1.3 / 0.5 + 0.5 = 3.1, so column 3. The clamp leaves the two end columns
    // alone and needs at least three columns, which reConstruct ensures whenever pieces is not
    // empty.
    const int column =
        engine::clamp(engine::truncateToInt(along / spacing + 0.5f), 1, pieceCount() - 2);
    // Sets the speed instead of adding to it, so a body that stays does not build up an ever
    // larger wave. With a limit of 15, a body sinking at 7.5 gives half of maxAmplitude downwards,
    // and one at 30 gives all of it.
    pieces[column].v =
        engine::clamp(body->velocity().y / maxVelocityTimesMass, -1.0f, 1.0f) * maxAmplitude;
}

// Unlike setWaterResourceID, this does not rebuild and takes the defaults even for an unchanged
// id. Fields set afterwards replace the preset's values.
void NVWater::adoptPreset(int id) {
    waterResourceID_ = id;
    if (const NVWaterData::WaterInfo* preset = WaterResource()) {
        takeDefaults(*preset);
    }
}

void NVWater::takeDefaults(const NVWaterData::WaterInfo& preset) {
    textureScale_ = preset.defaultTextureScale;
    topTextureScale_ = preset.defaultTopTextureScale;
    pieceLength_ = preset.defaultPieceLength;
    maxAmplitude = preset.defaultMaxAmplitude;
    randomWave = preset.defaultRandomWave;
    maxVelocityTimesMass = preset.defaultMaxVelocityTimesMass;
    drag = preset.defaultDrag;
    attack = preset.defaultAttack;
}

void NVWater::change(float& stored, float value, void (NVWater::*rebuild)()) {
    // The comparison is with the last value applied, so small steps add up: from 1.0, requests for
    // 1.004 and 1.008 are dropped, but 1.012 is applied.
    if (skin_ && std::abs(value - stored) > sizeTolerance) {
        stored = value;
        (this->*rebuild)();
    }
}

void NVWater::ripple(float seconds) {
    const Piece* previous = &pieces.front();
    for (int step = 0; step < subSteps; ++step) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Piece& column = pieces[i];
            // Position moves by the old speed, and speed by the old acceleration, before the new
            // acceleration is worked out. Drag acts on each step: at 0.1 about 48 percent of the
            // speed is left after the seven steps of a frame.
            column.y += column.v * seconds;
            column.v = column.v * (1.0f - drag) + column.a * seconds;
            // The modulo gives the last column the first as its right neighbour. In a flat row
            // raised by 1 the pull is attack * (1 + 1 - 2.3), or -0.3 * attack, which draws it
            // back down.
            column.a =
                attack * (previous->y + pieces[(i + 1) % pieces.size()].y - ownPull * column.y);
            previous = &column;
        }
    }
    for (Piece& column : pieces) {
        column.setTransformY();
        // The noise goes into the speed once a frame, after the steps, so it shows from the next
        // frame on.
        column.v += engine::random::range(-randomWave, randomWave);
    }
}

void NVWater::describe(engine::TypeBuilder<NVWater>& type) {
    type.property("waterResourceID", &NVWater::WaterResourceID, &NVWater::adoptPreset)
        .field("tr", &NVWater::tr)
        .field("textureScale", &NVWater::textureScale_)
        .field("pieceLength", &NVWater::pieceLength_)
        .field("maxAmplitude", &NVWater::maxAmplitude)
        .field("randomWave", &NVWater::randomWave)
        .field("maxVelocityTimesMass", &NVWater::maxVelocityTimesMass)
        .field("width", &NVWater::width_)
        .field("depth", &NVWater::depth_)
        .field("drag", &NVWater::drag)
        .field("bodyPoints", &NVWater::bodyPoints)
        .field("attack", &NVWater::attack)
        .field("color", &NVWater::color_)
        .field("topTextureScale", &NVWater::topTextureScale_);
}
ENGINE_REGISTER(NVWater);

}  // namespace quillon
