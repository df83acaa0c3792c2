/*
 * Draws two kinds of sprite that consist of several quads: one cut into slices that sway, the
 * other a strip along a line of points. Both write plain texels, which SpriteBatcher converts
 * afterwards, and both must write exactly PictureCount() quads, as room is made for no more.
 */
#include "animation/sprites/waving_sprites.hpp"

namespace quillon {

void WavingSprite::whenCreated() {
    constexpr float latestPhase = 10.0f;
    // A random start keeps sprites that are created together from swaying in step.
    time = engine::random::range(0.0f, latestPhase);
}

int WavingSprite::draw(QuadLists& quads, int index) {
    // Counts waves, not seconds, and advances with each drawing, so the sway pauses while the
    // sprite is not drawn.
    time += engine::time::delta() * phaseFrequency;
    const Frame& picture = shownFrame();
    const Rect bounds = LocalBounds();
    // Here down runs from 0 at the top to 1 at the bottom. With time 0 and frequency 2, down 0.125
    // is a quarter wave, so a picture 2 wide with amplitude 0.2 shifts 0.4 to the left there.
    const auto edgePoint = [&](float x, float down) {
        const float wave = std::sin(2.0f * engine::pi * (time + frequency * down));
        return transform().transformPoint(
            {x - bounds.width * amplitude * wave, bounds.yMax() - bounds.height * down, 0.0f});
    };
    const auto textureRow = [&](float down) {
        return std::lerp(picture.topLeft.y, picture.bottomRight.y, down);
    };

    for (int slice = 0; slice < sampling_; ++slice, ++index) {
        // With 8 slices, slice 2 covers 0.25 to 0.375. Its lower edge is computed just like the
        // next one's upper edge, so no gap opens between them.
        const float top = static_cast<float>(slice) / sampling_;
        const float bottom = static_cast<float>(slice + 1) / sampling_;
        quads.verts[4 * index] = edgePoint(bounds.x, top);
        quads.verts[4 * index + 1] = edgePoint(bounds.xMax(), top);
        quads.verts[4 * index + 2] = edgePoint(bounds.xMax(), bottom);
        quads.verts[4 * index + 3] = edgePoint(bounds.x, bottom);
        quads.setColor(index, color);
        quads.fillUvs(index, {picture.topLeft.x, textureRow(top)},
                      {picture.bottomRight.x, textureRow(bottom)});
    }
    return index;
}

void WavingSprite::describe(engine::TypeBuilder<WavingSprite>& type) {
    type.base<NVSprite>()
        .field("time", &WavingSprite::time)
        .field("phaseFrequency", &WavingSprite::phaseFrequency)
        .field("frequency", &WavingSprite::frequency)
        .field("amplitude", &WavingSprite::amplitude)
        .property("sampling", &WavingSprite::Sampling, &WavingSprite::setSampling);
}
ENGINE_REGISTER(WavingSprite);

Ref<WavyBackgroundSprite> WavyBackgroundSprite::construct(Norvak::SpriteSheet& sheet,
                                                          const Frame& frame,
                                                          std::vector<Vec3> dots) {
    const auto sprite = engine::createObject("wavy")->addComponent<WavyBackgroundSprite>();
    sprite->setSheet(sheet);
    sprite->setFrame(frame);
    sprite->setDots(std::move(dots));
    return sprite;
}

void WavyBackgroundSprite::setDots(std::vector<Vec3> dots) {
    // At least one point has to remain, or PictureCount() would be -1. A single point gives 0
    // quads.
    dots_ = dots.empty() ? std::vector{Vec3()} : std::move(dots);
}

int WavyBackgroundSprite::draw(QuadLists& quads, int index) {
    // The x scale serves all axes, and the object's rotation has no effect.
    const float scale = transform().worldScale().x;
    const Vec3 origin = transform().position();
    for (int dot = 0; dot < PictureCount(); ++dot, ++index) {
        // There is one point more than there are quads, so dot + 1 stays in range.
        const Vec3 from = dots_[dot] * scale + origin;
        const Vec3 to = dots_[dot + 1] * scale + origin;
        quads.verts[4 * index] = from;
        quads.verts[4 * index + 1] = {from.x, origin.y, from.z};
        quads.verts[4 * index + 2] = {to.x, origin.y, to.z};
        quads.verts[4 * index + 3] = to;
        quads.setColor(index, color);
        // One texel inside the sides, so that neighbouring quads meet without a seam.
        const Frame& picture = shownFrame();
        quads.fillUvs(index, {picture.bottomRight.x - 1.0f, picture.topLeft.y},
                      {picture.topLeft.x + 1.0f, picture.bottomRight.y});
        // These corners run down one side first, while fillUvs() expects the top edge first.
        // Swapping the second and fourth puts the picture's lower edge at the bottom; its right
        // side lies at from and its left side at to.
        std::swap(quads.uv[4 * index + 1], quads.uv[4 * index + 3]);
    }
    return index;
}

void WavyBackgroundSprite::describe(engine::TypeBuilder<WavyBackgroundSprite>& type) {
    type.base<NVSprite>().property("dots", &WavyBackgroundSprite::Dots,
                                   &WavyBackgroundSprite::setDots);
}
ENGINE_REGISTER(WavyBackgroundSprite);

}  // namespace quillon
