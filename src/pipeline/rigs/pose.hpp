#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::pipeline {

/// How a key is reached from the one before.
enum class Ease { Smooth, Linear, In, Out, Back, Step };

Ease parseEase(std::string_view name);

/// A node's place: drawing units with y up, degrees, and layers toward the viewer.
struct Placement {
    enum Channel { X, Y, Z, Angle, Skew, ScaleX, ScaleY, ChannelCount };

    std::array<float, ChannelCount> values{0, 0, 0, 0, 0, 1, 1};

    /// Both changes at once: scales multiply, and everything else adds up.
    Placement combinedWith(const Placement& other) const;
};

/// What a line of pose words, such as "y4 r-20 =eye_shut ~out", says about one node.
struct NodePose {
    std::optional<Placement> placement;  ///< None when only the drawing changes.
    std::optional<std::string> drawing;  ///< Empty for no drawing.
    std::optional<Ease> ease;

    /// Throws std::invalid_argument for a word that it does not know.
    static NodePose parse(const std::string& words);
};

/// A sine wave on a node's channels, written as pose words with "@delay" and "*periods".
struct Sway {
    std::array<float, Placement::ChannelCount> amplitudes{};
    float delay = 0;
    float periods = 1;

    static Sway parse(const std::string& words);
    Placement at(float progress) const;
};

/// The keys of one node in one clip, over a progress of 0 to 1.
class PoseTrack {
public:
    struct Key {
        float progress;
        Placement placement;
        Ease ease;
    };

    /// `keys` ascend. A missing first key is the rest pose; a missing last key is the first one
    /// again when the track is cyclic, else the one before it.
    PoseTrack(std::vector<Key> keys, bool cyclic);

    Placement at(float progress) const;

private:
    float slopeAfter(std::size_t key, int channel) const;
    float tangentAt(std::size_t key, int channel) const;

    std::vector<Key> keys_;
    bool cyclic_;
};

}  // namespace quillon::pipeline
