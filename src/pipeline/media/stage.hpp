#pragma once

#include "engine/data/node.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "pipeline/rigs/puppet.hpp"

namespace quillon::pipeline {

/// A value over time: one value, or a map from seconds to values with straight lines between.
template <class T>
class Track {
public:
    Track(const engine::Node* node, T fallback);

    T at(float seconds) const;

private:
    std::map<float, T> keys_;
};

/// The paper theatre that a video is filmed in: a sky, and drawings and rigs in layers before a
/// camera that pans. Its units are pixels, with y down.
class Stage {
public:
    static constexpr int width = 1280;
    static constexpr int height = 720;

    Stage(Job& job, const engine::Node& script);

    void paint(Picture& frame, float seconds) const;

private:
    struct Layer {
        Layer(Job& job, const engine::Node& node);

        void paint(_cairo* painter, float seconds, float cameraX) const;
        int frameAt(float seconds) const;

        Track<engine::Vec2> place;
        Track<float> opacity;
        float parallax;  ///< The share of the camera's movement that it goes by.
        float repeat;    ///< Pixels from one copy to the next; 0 for just one.
        std::optional<engine::Color> fill;
        std::optional<RenderedDrawing> drawing;
        std::optional<Puppet> puppet;
        std::map<float, std::size_t> clips;  ///< By the time at which each starts.
    };

    void paintSky(_cairo* painter) const;

    std::vector<engine::Color> sky_;  ///< From the top down.
    Track<float> camera_;
    std::vector<Layer> layers_;
};

}  // namespace quillon::pipeline
