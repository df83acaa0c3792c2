/*
 * Builds a stage from a script and paints it with cairo for a given second. The constructors do
 * the loading: they find drawings and rigs, declare them on the job, and turn values over time
 * into tracks. Painting then depends on nothing but the second asked for, so frames need no fixed
 * order. A frame starts with the sky, and the layers follow in the order of the script, later ones
 * over earlier ones.
 */
#include "pipeline/media/stage.hpp"

#include <cairo.h>

#include "engine/math/scalar.hpp"
#include "pipeline/media/source_node.hpp"

namespace quillon::pipeline {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float rigFramesPerSecond = 60.0f;

/// "/Sheet#drawing".
RenderedDrawing renderDrawing(Job& job, const Node& reference, float scale) {
    const std::string& path = reference.text();
    const std::size_t mark = path.find('#');
    const DrawingFile sheet(findInput(job, path.substr(0, mark) + ".svg", reference),
                            job.input(drawingLibrary));
    const Drawing* drawing = sheet.find(path.substr(mark + 1));
    if (!drawing) {
        reference.fail("there is no drawing " + path);
    }
    return sheet.render(*drawing, scale);
}

Puppet makePuppet(Job& job, const Node& layer, float scale) {
    // A puppet reads its rig through a job, so it gets one of its own. The inputs declared there
    // are passed on below, or the outer job would not know that it depends on them.
    Job reading(job.folders(), findInput(job, layer.at("rig").text() + ".rig", layer));
    Puppet puppet(reading, scale, valueOr(layer, "hide", std::vector<std::string>()));
    for (const std::filesystem::path& input : reading.inputs()) {
        job.dependOn(input);
    }
    return puppet;
}

std::size_t clipIndex(const Rig& rig, const Node& name) {
    const auto clip = std::ranges::find(rig.clips, name.text(), &Rig::Clip::name);
    if (clip == rig.clips.end()) {
        name.fail("there is no clip " + name.text());
    }
    // An index and not the clip itself, as frameAt looks up both the puppet's timeline and its rig
    // by it.
    return static_cast<std::size_t>(clip - rig.clips.begin());
}

}  // namespace

template <class T>
Track<T>::Track(const Node* node, T fallback) {
    if (node && node->isMap()) {
        engine::Reader().read(*node, keys_);
    }
    // Holds for a missing node and for a single value, which then counts for all times. at()
    // relies on keys_ having an entry after this.
    if (keys_.empty()) {
        keys_[0.0f] = node ? engine::Reader().read<T>(*node) : fallback;
    }
}

template <class T>
T Track<T>::at(float seconds) const {
    // Before the first key its value holds, and after the last key that one's. Between keys 1 with
    // 0 and 3 with 10, second 1.5 is a quarter of the way and gives 2.5.
    const auto next = keys_.upper_bound(seconds);
    if (next == keys_.begin()) {
        return next->second;
    }
    const auto last = std::prev(next);
    return next == keys_.end()
               ? last->second
               : engine::lerp(last->second, next->second,
                              engine::inverseLerp(last->first, next->first, seconds));
}

Stage::Layer::Layer(Job& job, const Node& node)
    : place(node.find("at"), Vec2()),
      opacity(node.find("opacity"), 1.0f),
      parallax(valueOr(node, "parallax", 1.0f)),
      repeat(valueOr(node, "repeat", 0.0f)),
      fill(valueOr(node, "fill", std::optional<Color>())) {
    node.allowOnly(
        {"draw", "rig", "clips", "hide", "fill", "at", "scale", "parallax", "repeat", "opacity"});
    const float scale = valueOr(node, "scale", 1.0f);
    if (node.find("rig")) {
        puppet = makePuppet(job, node, scale);
        for (const Node& entry : node.at("clips").entries()) {
            clips[static_cast<float>(entry.keyNode().number())] = clipIndex(puppet->rig(), entry);
        }
    } else if (!fill) {
        drawing = renderDrawing(job, node.at("draw"), scale);
    }
}

int Stage::Layer::frameAt(float seconds) const {
    const auto next = clips.upper_bound(seconds);
    if (next == clips.begin()) {
        return 0;
    }
    // For a clip of frames 10 to 19 that began at second 1, second 1.25 is 15 frames in. A cyclic
    // clip shows 10 + 15 % 10 = 15, another stays on its last frame, 19.
    const auto [start, clip] = *std::prev(next);
    const auto [first, last] = puppet->timeline().clips[clip];
    const auto played = static_cast<int>((seconds - start) * rigFramesPerSecond);
    return puppet->rig().clips[clip].isCyclic() ? first + played % (last + 1 - first)
                                                : std::min(first + played, last);
}

void Stage::Layer::paint(_cairo* painter, float seconds, float cameraX) const {
    const float alpha = opacity.at(seconds);
    if (alpha <= 0.0f) {
        return;
    }
    const Vec2 point = place.at(seconds) - Vec2(cameraX * parallax, 0.0f);
    if (fill) {
        cairo_set_source_rgba(painter, fill->r, fill->g, fill->b, fill->a * alpha);
        cairo_paint(painter);
    } else if (puppet) {
        cairo_save(painter);
        cairo_translate(painter, point.x, point.y);
        puppet->paint(painter, frameAt(seconds));
        cairo_restore(painter);
    } else {
        const Vec2 corner = point - drawing->pivot;
        // Copies run to the right, up to the edge of the picture. With the corner at -100 and a
        // repeat of 400, 1380 / 400 rounds up to 4 copies, at -100, 300, 700 and 1100. A corner
        // past the right edge gives none.
        const int copies = repeat > 0.0f ? engine::ceilToInt((width - corner.x) / repeat) : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // Whole pixels where copies meet, or a seam would show.
            const float x =
                repeat > 0.0f ? std::round(corner.x) + repeat * static_cast<float>(copy) : corner.x;
            cairo_set_source_surface(painter, drawing->picture.surface(), x, corner.y);
            cairo_paint_with_alpha(painter, alpha);
        }
    }
}

Stage::Stage(Job& job, const Node& script)
    : sky_(engine::Reader().read<std::vector<Color>>(script.at("sky"))),
      camera_(script.find("camera"), 0.0f) {
    for (const Node& layer : script.at("layers").items()) {
        layers_.emplace_back(job, layer);
    }
}

void Stage::paint(Picture& frame, float seconds) const {
    const Picture::Painter painter = frame.paint();
    paintSky(painter.get());
    for (const Layer& layer : layers_) {
        layer.paint(painter.get(), seconds, camera_.at(seconds));
    }
}

void Stage::paintSky(_cairo* painter) const {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    for (std::size_t index = 0; index < sky_.size(); ++index) {
        // Divides by the number of colours and not by one less, so three stand at 0, 1/3 and 2/3,
        // and the last one fills the rest down to the bottom.
        const double share = static_cast<double>(index) / static_cast<double>(sky_.size());
        cairo_pattern_add_color_stop_rgb(gradient, share, sky_[index].r, sky_[index].g,
                                         sky_[index].b);
    }
    cairo_set_source(painter, gradient);
    cairo_paint(painter);
    // The painter holds a reference of its own, so this gives up just ours.
    cairo_pattern_destroy(gradient);
}

}  // namespace quillon::pipeline
