#pragma once

#include "foundation/core.hpp"

namespace quillon {

class OutScreenTracker;
class TBSAnimation;
class ToonBoomAnimation;
class ToonBoomNode;

/// Reads a list of matrices, to compare a legacy node with.
class ToonBoomTest : public engine::Component {
public:
    /// Four lines to a matrix, each a row of four numbers with ";" between them.
    std::string animData;
    Ref<ToonBoomNode> spr;  ///< By default the one on its own object.
    std::vector<Mat4> matrices;

    static void describe(engine::TypeBuilder<ToonBoomTest>& type);

private:
    void whenStarted() override;
};

/// Plays one clip on both of the older runtimes, to compare them.
class ToonBoomTest2 : public engine::Component {
public:
    Ref<ToonBoomAnimation> anim;
    int index = 0;
    Ref<TBSAnimation> simpleAnim;

    static void describe(engine::TypeBuilder<ToonBoomTest2>& type);

private:
    void whenStarted() override;
};

/// Rides on a marker that points at a far-off capsule, and draws a line to that.
class TrackerTest2 : public engine::Component {
public:
    Ref<OutScreenTracker> track;

private:
    void whenStarted() override;
    void drawGui() override;
};

}  // namespace quillon
