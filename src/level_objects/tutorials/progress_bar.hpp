#pragma once

#include <vector>

#include "foundation/core.hpp"

namespace quillon {

class ITBAnimation;

/// A row of animated segments, of which the first few are full.
class NVProgressBarAnimation : public engine::Component {
public:
    std::vector<Ref<ITBAnimation>> anims;
    int forwardAnim = 0;  ///< The clip that fills a segment.
    int rewindAnim = 0;

    int progress() const { return progress_; }
    /// With `animate`, the last segment to change does so visibly.
    void setProgress(int filled, bool animate);

    static void describe(engine::TypeBuilder<NVProgressBarAnimation>& type);

private:
    void pose(int segment, bool full) const;

    int progress_ = 0;
    bool initialized_ = false;
    int lastAnim_ = -1;
};

}  // namespace quillon
