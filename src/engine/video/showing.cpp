/*
 * Plays one video over the whole screen, with its sound, subtitles, skip picture and fade. update
 * polls the decoder until it is ready, starts the sound, and from then on moves the clock time_,
 * by which pictures, subtitles and fade are all chosen. draw lays these over one another, the fade
 * last, and handleInput may end the video early. Otherwise it ends when the decoder has no picture
 * left and the last one and the fade have run out.
 */
#include "engine/video/showing.hpp"

#include "engine/audio/sound_system.hpp"
#include "engine/input/input.hpp"
#include "engine/render/drawing.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/video/range_reader.hpp"

namespace engine::video {

namespace {

// In heights of the screen.
constexpr float subtitleSize = 0.045f;
constexpr float subtitleBottom = 0.07f;
constexpr float skipSize = 0.09f;
constexpr float skipMargin = 0.04f;

constexpr float subtitleWidthShare = 0.75f;
constexpr Color subtitleColor(1.0f, 0.97f, 0.88f);
constexpr Color subtitleBacking(0.13f, 0.08f, 0.16f, 0.55f);

FileRange located(FileRange range) {
    // An absolute path stays as it is, since joining puts it in place of the directory.
    range.path = (files::streamingDir() / range.path).string();
    return range;
}

/// Hands the file's bytes to `use`, if one is named. The video does without when that fails.
void readExtra(const FileRange& range, FunctionRef<void(std::string_view)> use) {
    if (range.path.empty()) {
        return;
    }
    try {
        // The bytes live only until this statement is over, so `use` must copy what it keeps.
        use(textOf(RangeReader(located(range)).readAll()));
    } catch (const std::exception& error) {
        log::error("{}: {}", range.shownName(), error.what());
    }
}

std::optional<Vec2> pointerPress() {
    for (const input::Touch& touch : input::touches()) {
        if (touch.phase == input::TouchPhase::Began) {
            return touch.position;
        }
    }
    return input::pressed(input::MouseButton::Left) ? std::optional(input::mousePosition())
                                                    : std::nullopt;
}

}  // namespace

Showing::Showing(Request request) : request_(std::move(request)), decoder_(located(request_.file)) {
    readExtra(request_.subtitles, [this](std::string_view srt) {
        subtitles_ = Subtitles(srt, request_.subtitles.shownName());
    });
    readExtra(request_.skipImage,
              [this](std::string_view png) { skipImage_ = Texture::fromPng(std::string(png)); });
}

void Showing::update() {
    if (finished_) {
        return;
    }
    // On a fixed clock the frames would outrun the decoder, and differently in each run.
    if (launchOptions().fixedFrameTime) {
        decoder_.waitUntilReady();
    }
    if (!started_) {
        if (decoder_.isReady()) {
            start();
        }
        return;
    }
    // The clock stands still while the mixer is suspended, so that the pictures do not run ahead
    // of the sound.
    if (!audio::SoundSystem::current().mixer->isSuspended()) {
        time_ += time::unscaledDelta();
    }
    showDuePicture();
    const double fadeOut = request_.fade ? request_.fade->seconds : 0.0;
    // With a last picture that ends at 12 seconds and a fade of 0.5, the video ends at 12.5.
    if (decoder_.isExhausted() && time_ >= pictureEnd_ + fadeOut) {
        end();
    }
}

void Showing::start() {
    // Ready without a picture: the video could not be read or holds none, so neither sound nor
    // onStart follows.
    if (decoder_.isExhausted()) {
        end();
        return;
    }
    started_ = true;
    if (const audio::Pcm sound = decoder_.takeSound(); !sound.samples.empty()) {
        voice_.emplace(std::make_shared<audio::Sound>(audio::SoundSystem::current().mixer, sound));
        voice_->start();
    }
    showDuePicture();
    request_.onStart();
}

void Showing::showDuePicture() {
    if (std::optional<Picture> due = decoder_.takePicture(time_)) {
        if (!picture_) {
            picture_ = createAsset<Texture>();
        }
        picture_->setImage(std::move(due->image));
        pictureEnd_ = due->end;
    }
}

void Showing::end() {
    if (request_.file.path.empty()) {
        // Whoever looked for it and found none has said why.
        log::error("a video is played with no file, and shows nothing");
    } else if (const std::string error = decoder_.error(); !error.empty()) {
        log::error("{}: {}", request_.file.shownName(), error);
    }
    finished_ = true;
}

void Showing::handleInput() {
    // Not before the start, or the press that asked for the video would end it.
    const std::optional<Vec2> press = started_ ? pointerPress() : std::nullopt;
    // Hidden ignores the press, CancelOnInput takes it anywhere, and otherwise it must fall within
    // skipArea.
    if (press && request_.controls != Controls::Hidden &&
        (request_.controls == Controls::CancelOnInput || skipArea().contains(*press))) {
        stop();
    }
}

void Showing::draw() {
    const Vec2 size = screen::size();
    drawing::drawOverlay(nullptr, {0.0f, 0.0f, size.x, size.y}, request_.background);
    if (picture_) {
        drawing::drawOverlay(picture_, pictureArea());
    }
    drawSubtitle();
    if (skipImage_ && started_ && request_.controls != Controls::Hidden) {
        drawing::drawOverlay(skipImage_, skipArea());
    }
    drawFade();
}

Rect Showing::pictureArea() const {
    const Vec2 room = screen::size();
    // For a picture of 800 by 600 on a screen of 1600 by 900, stretch is (2, 1.5). AspectFit
    // scales by 1.5 to 1200 by 900 and leaves 200 free on each side; AspectFill scales by 2 to
    // 1600 by 1200 and loses 150 above and below. With none of the three modes below, the scale
    // stays 1.
    const Vec2 stretch = room / picture_->size();
    Vec2 scale(1.0f);
    if (request_.scaling == Scaling::AspectFit) {
        scale = Vec2(std::min(stretch.x, stretch.y));
    } else if (request_.scaling == Scaling::AspectFill) {
        scale = Vec2(std::max(stretch.x, stretch.y));
    } else if (request_.scaling == Scaling::Fill) {
        scale = stretch;
    }
    const Vec2 size = picture_->size() * scale;
    return Rect::fromCorners((room - size) / 2.0f, (room + size) / 2.0f);
}

Rect Showing::skipArea() const {
    const Vec2 room = screen::size();
    // Margin and size both go by the height: at 1600 by 900 the corner is (1564, 864) and the area
    // 81 high.
    const Vec2 corner = room - skipMargin * room.y;
    // Without a skip picture the area is a square, and a press there still counts.
    const float aspect = skipImage_ ? skipImage_->size().x / skipImage_->size().y : 1.0f;
    return Rect::fromCorners(corner - Vec2(aspect, 1.0f) * skipSize * room.y, corner);
}

void Showing::drawSubtitle() {
    const std::string text = subtitle();
    if (text.empty()) {
        return;
    }
    const Vec2 room = screen::size();
    const float em = subtitleSize * room.y;
    const Ref<Font> font = Font::standard();
    const TextLayout layout =
        layOutText(*font, text, {em, room.x * subtitleWidthShare, TextAlignment::Center});
    const Vec2 lowerLeft((room.x - layout.size.x) / 2.0f, subtitleBottom * room.y);
    const Vec2 padding(em * 0.6f, em * 0.25f);
    drawing::drawOverlay(nullptr,
                         Rect::fromCorners(lowerLeft - padding, lowerLeft + layout.size + padding),
                         subtitleBacking);

    if (!subtitleMesh_) {
        subtitleMesh_ = createAsset<Mesh>();
    }
    // The mesh is kept between frames, so the letters of the last one must go first.
    subtitleMesh_->clear();
    // The text hangs from its top left corner, while y counts upward.
    layout.addTo(*subtitleMesh_, lowerLeft + Vec2(0.0f, layout.size.y), subtitleColor);
    drawing::MeshDraw letters;
    letters.mesh = subtitleMesh_;
    letters.material = Material::sharedFor(shaders::text);
    letters.texture = font->atlas();
    drawing::drawOverlay(std::move(letters));
}

void Showing::drawFade() const {
    if (!request_.fade || request_.fade->seconds <= 0.0f) {
        return;
    }
    const auto& [color, seconds] = *request_.fade;
    const double pastEnd = decoder_.isExhausted() ? time_ - pictureEnd_ : 0.0;
    // Two fades in one: the first term falls from the start, the second rises after the last
    // picture. With 2 seconds, time 0.5 gives a cover of 0.75; with a last picture that ended at
    // 10, time 11 gives 0.5. Between the two fades neither term is above zero, and nothing is
    // drawn.
    const float cover = clamp01(static_cast<float>(std::max(seconds - time_, pastEnd)) / seconds);
    if (cover > 0.0f) {
        const Vec2 size = screen::size();
        drawing::drawOverlay(nullptr, {0.0f, 0.0f, size.x, size.y},
                             color.withAlpha(color.a * cover));
    }
}

}  // namespace engine::video
