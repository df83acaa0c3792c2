#include "engine/render/draw_plan.hpp"

namespace engine {

void DrawPlan::make(const Picture& picture, Vec2i size, [[maybe_unused]] Kind kind) {
    steps_.clear();
    passEnds_.clear();
    size_ = size;
    const DrawList& list = picture.list();
    std::size_t batch = 0;
    for (const Picture::Pass& pass : picture.passes()) {
        for (std::size_t each = batch; each < pass.batchEnd; ++each) {
            planPlainly(each, list.batches()[each]);
        }
        batch = pass.batchEnd;
        passEnds_.push_back(steps_.size());
    }
}

void DrawPlan::planPlainly(std::size_t batch, const DrawList::Batch& from) {
    addStep(batch, from.firstIndex, from.indexCount, from.shader->source().depthTest);
}

void DrawPlan::addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                       std::optional<Scissor> scissor) {
    if (!steps_.empty()) {
        Step& last = steps_.back();
        if (!scissor && !last.scissor && last.batch == batch && last.depthTest == depthTest &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    steps_.push_back({batch, first, count, depthTest, scissor});
}

}  // namespace engine
