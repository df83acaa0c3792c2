/*
 * Decides at each culling which renderers each camera sees, and tells their objects when that
 * changes. Each running renderer has a slot, which is its index both in the array of renderers and
 * in that of entries, and its entry belongs to one list: polled, restless or a leaf of the index.
 * Restless ones move into the index after enough quiet frames, and a touch brings them back. A
 * culling judges the two lists one by one, searches the index once for each view, and only then
 * settles renderers and calls listeners, as both would disturb the lists being walked.
 */
#include "engine/render/culling.hpp"

#include <algorithm>
#include <bit>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/notify.hpp"

namespace engine {
namespace {

/// Frames without a change before a renderer goes into the index.
constexpr int framesToSettle = 8;
/// The width of a column of the index, in units.
constexpr float columnWidth = 8.0f;
/// Where the bands of depth part. Things of one band are searched with one box round them all.
constexpr std::array slabEdges{-64.0f, -16.0f, -4.0f, -1.0f, -0.25f,
                               0.25f,  1.0f,   4.0f,  16.0f, 64.0f};

// Counts the edges at or below the centre's z, so an edge belongs to the band above it: z = 0
// gives 5, z = 0.25 gives 6, and z = 64 or more gives 10, the last slab.
int slabOf(const Bounds& bounds) {
    return static_cast<int>(std::ranges::upper_bound(slabEdges, bounds.center.z) -
                            slabEdges.begin());
}

/// Columns beyond this many either way share the outermost one, so that a renderer flung far off
/// cannot make the index vast. That column's box still holds it, so what is seen stays right.
constexpr float farthestColumn = 4096.0f;

// Rounds down, so x = 20 lies in column 2 and x = -3 in column -1. The clamp comes before the
// cast, since a float too large for an int has no defined conversion.
int columnOf(const Bounds& bounds) {
    return static_cast<int>(
        std::clamp(std::floor(bounds.center.x / columnWidth), -farthestColumn, farthestColumn));
}

// Required before settling: a NaN would get through the clamp in columnOf and has no defined value
// as an int. A renderer that fails this stays restless and is judged at each culling.
bool finite(const Bounds& bounds) {
    return std::isfinite(bounds.center.x) && std::isfinite(bounds.center.y) &&
           std::isfinite(bounds.center.z) && std::isfinite(bounds.size.x) &&
           std::isfinite(bounds.size.y) && std::isfinite(bounds.size.z);
}

}  // namespace

// A box fresh from its defaults has its corners at the wrong infinities, so enclosing it changes
// nothing. That lets empty leaves take part in the tree.
void Culling::Box::enclose(const Box& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Culling::Culling() {
    onPhase(Phase::Cull, [] { shared<Culling>().cull(); });
    // The edges part the depths into one band more than there are edges.
    slabs_.resize(slabEdges.size() + 1);
}

// The new entry starts out dirty, so the next culling reads its bounds before judging it. Whether
// the renderer is polled or restless is asked only here, so that answer has to hold for as long as
// it runs.
void Culling::add(Renderer& renderer) {
    renderer.slot_ = static_cast<int>(running_.size());
    running_.push_back(&renderer);
    entries_.emplace_back();
    Entry& entry = entries_.back();
    entry.kind = renderer.tellsOfNewBounds() ? Kind::Restless : Kind::Polled;
    std::vector<int>& list = listOf(entry.kind);
    entry.place = static_cast<int>(list.size());
    list.push_back(renderer.slot_);
    newcomers_.emplace_back(renderer);
}

std::vector<Renderer*> Culling::takeNewcomers() {
    std::vector<Renderer*> taken;
    for (Renderer* renderer : newcomers_) {
        // One that has stopped since has slot -1, and is left out.
        if (renderer && renderer->slot_ >= 0) {
            taken.push_back(renderer);
        }
    }
    newcomers_.clear();
    return taken;
}

int Culling::settledCount() const {
    return static_cast<int>(std::ranges::count(entries_, Kind::Settled, &Entry::kind));
}

void Culling::remove(Renderer& renderer) {
    const int slot = renderer.slot_;
    // Unsettling puts it on the restless list, so that leaveList can then take it off whichever
    // kind it was.
    if (entries_[slot].kind == Kind::Settled) {
        unsettle(slot);
    }
    leaveList(slot);
    const int last = static_cast<int>(running_.size()) - 1;
    // The last slot fills the gap, so the slots stay dense and at most one other renderer gets a
    // new number.
    if (slot != last) {
        moveSlot(last, slot);
    }
    running_.pop_back();
    entries_.pop_back();
    renderer.slot_ = -1;
    if (!std::exchange(renderer.visible_, false)) {
        return;
    }
    std::erase(settledInSight_, &renderer);
    // Sightings hold plain pointers, so they have to go now rather than at the next culling. One
    // that was not visible has none, hence the early return above.
    for (View& view : views_) {
        std::erase_if(view.sightings,
                      [&](const Sighting& seen) { return seen.renderer == &renderer; });
    }
    if (!isEnding()) {
        announce(renderer);
    }
}

// Besides the renderer itself, one list or leaf names the slot by number, and it is corrected
// here. Sightings and the list of settled ones in sight hold pointers, and need no change.
void Culling::moveSlot(int from, int to) {
    running_[to] = running_[from];
    running_[to]->slot_ = to;
    entries_[to] = std::move(entries_[from]);
    const Entry& entry = entries_[to];
    if (entry.kind == Kind::Settled) {
        slabs_[entry.slab].members[entry.leaf][entry.place] = to;
    } else {
        listOf(entry.kind)[entry.place] = to;
    }
}

// Fills the gap with the last slot of the list, so the order is not kept. The entry's own place is
// reset last, because the slot may itself be the last one. Relies on the kind still being that of
// the list.
void Culling::leaveList(int slot) {
    Entry& entry = entries_[slot];
    std::vector<int>& list = listOf(entry.kind);
    const int last = list.back();
    list[entry.place] = last;
    entries_[last].place = entry.place;
    list.pop_back();
    entry.place = -1;
}

// Takes a running renderer only, as its slot is used unchecked. The bounds are not read here but
// at the next culling, so many touches in one frame cost one refresh.
void Culling::touch(Renderer& renderer) {
    Entry& entry = entries_[renderer.slot_];
    if (entry.kind == Kind::Settled) {
        unsettle(renderer.slot_);
    }
    entry.dirty = true;
    entry.quietFrames = 0;
}

void Culling::meshChanged(const Mesh& mesh) {
    // Copied first, because touching a user unsettles it, which erases it from the map being
    // walked.
    std::vector<Renderer*> users;
    const auto [first, end] = meshUsers_.equal_range(&mesh);
    for (auto user = first; user != end; ++user) {
        users.push_back(user->second);
    }
    for (Renderer* user : users) {
        touch(*user);
    }
}

void Culling::settle(int slot) {
    // Must come before the kind changes, since the kind tells which list to leave.
    leaveList(slot);
    Entry& entry = entries_[slot];
    entry.kind = Kind::Settled;
    if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(running_[slot]);
        meshRenderer && meshRenderer->mesh) {
        entry.watchedMesh = meshRenderer->mesh;
        // The plain pointer still finds the user in the map when the mesh itself is gone and the
        // reference yields nothing.
        entry.watchedKey = entry.watchedMesh.get();
        ++entry.watchedMesh->watchers_;
        meshUsers_.emplace(entry.watchedKey, running_[slot]);
    }
    placeInSlab(slot);
    // Without this, the next culling would not notice that it has gone out of sight, as the index
    // reports only what is seen.
    if (running_[slot]->visible_) {
        settledInSight_.push_back(running_[slot]);
    }
}

// Undoes settle step by step, and leaves the renderer's visibility as it was, for the next culling
// to judge among the restless.
void Culling::unsettle(int slot) {
    Entry& entry = entries_[slot];
    takeFromSlab(slot);
    if (const Mesh* key = std::exchange(entry.watchedKey, nullptr)) {
        const auto [first, end] = meshUsers_.equal_range(key);
        meshUsers_.erase(std::find_if(
            first, end, [&](const auto& user) { return user.second == running_[slot]; }));
    }
    if (const Ref<Mesh> mesh = std::exchange(entry.watchedMesh, nullptr)) {
        --mesh->watchers_;
    }
    std::erase(settledInSight_, running_[slot]);
    entry.kind = Kind::Restless;
    entry.place = static_cast<int>(restless_.size());
    restless_.push_back(slot);
}

void Culling::placeInSlab(int slot) {
    Entry& entry = entries_[slot];
    entry.slab = slabOf(entry.bounds);
    Slab& slab = slabs_[entry.slab];
    const int column = columnOf(entry.bounds);
    if (slab.columns == 0 || column < slab.firstColumn ||
        column >= slab.firstColumn + slab.columns) {
        // Growing changes the first column and moves the leaves, so the leaf is worked out only
        // afterwards.
        growSlab(slab, column);
    }
    entry.leaf = column - slab.firstColumn;
    std::vector<int>& members = slab.members[entry.leaf];
    entry.place = static_cast<int>(members.size());
    members.push_back(slot);
    // Bits are added but not taken away when a member leaves, so a slab may be searched in vain.
    // The search tests each member's own layer as well.
    slab.layers.bits |= 1 << entry.layer;

    // A negative size would otherwise swap the corners of the box.
    const Vec3 half = glm::abs(entry.bounds.size) / 2.0f;
    const Box box{entry.bounds.center - half, entry.bounds.center + half};
    // Halving the number of a node gives its parent: with 4 columns, leaf 2 is node 6, and the
    // boxes of nodes 6, 3 and 1 grow.
    for (int node = slab.columns + entry.leaf; node >= 1; node /= 2) {
        slab.boxes[node].enclose(box);
    }
}

void Culling::takeFromSlab(int slot) {
    const Entry& entry = entries_[slot];
    Slab& slab = slabs_[entry.slab];
    std::vector<int>& members = slab.members[entry.leaf];
    const int last = members.back();
    members[entry.place] = last;
    entries_[last].place = entry.place;
    members.pop_back();
    if (!members.empty()) {
        return;  // Its box may be larger than it need be from now on, which is harmless.
    }
    int node = slab.columns + entry.leaf;
    slab.boxes[node] = {};
    // Only now can the boxes above shrink, each put together again from its two children, from the
    // bottom up.
    for (node /= 2; node >= 1; node /= 2) {
        slab.boxes[node] = slab.boxes[2 * node];
        slab.boxes[node].enclose(slab.boxes[2 * node + 1]);
    }
}

// Builds the slab anew round its old columns and the new one, then places its members again. With
// one column 5 it gets two columns, from 5; adding column 7 then makes a span of 3, so 8 columns,
// from 3 to 10.
void Culling::growSlab(Slab& slab, int column) {
    std::vector<int> members;
    for (const std::vector<int>& leaf : slab.members) {
        members.insert(members.end(), leaf.begin(), leaf.end());
    }
    const int first = slab.columns == 0 ? column : std::min(slab.firstColumn, column);
    const int end =
        slab.columns == 0 ? column + 1 : std::max(slab.firstColumn + slab.columns, column + 1);
    // Room to spare on both sides, so that a level that is put together bit by bit grows it
    // only a few times.
    const int columns = static_cast<int>(std::bit_ceil(static_cast<unsigned>(2 * (end - first))));
    slab.firstColumn = first - (columns - (end - first)) / 2;
    slab.columns = columns;
    slab.members.assign(columns, {});
    slab.boxes.assign(2 * columns, {});
    for (const int member : members) {
        // Does not grow the slab again, as the new span holds the old columns.
        placeInSlab(member);
    }
}

void Culling::refresh(int slot) {
    Entry& entry = entries_[slot];
    const Renderer& renderer = *running_[slot];
    entry.bounds = renderer.bounds();
    entry.layer = renderer.object().layer();
    entry.dirty = false;
}

void Culling::cull() {
    renewViews();
    for (const auto watcher : viewWatchers_) {
        watcher(views_);
    }
    ++pass_;
    visibleCount_ = 0;
    changed_.clear();
    // Also lists a renderer whose visibility is as before but whose object has not been told of
    // it, which happens when it was inactive at the time.
    const auto judge = [&](int slot, bool seen) {
        Renderer& renderer = *running_[slot];
        if (seen != renderer.visible_ || seen != renderer.believedVisible_) {
            changed_.emplace_back(renderer);
        }
        renderer.visible_ = seen;
        visibleCount_ += seen ? 1 : 0;
    };

    for (const int slot : polled_) {
        refresh(slot);
        judge(slot, findSightings(*running_[slot], entries_[slot]));
    }
    settling_.clear();
    for (const int slot : restless_) {
        Entry& entry = entries_[slot];
        if (entry.dirty) {
            refresh(slot);
        } else if (++entry.quietFrames >= framesToSettle && finite(entry.bounds)) {
            settling_.push_back(slot);
        }
        judge(slot, findSightings(*running_[slot], entry));
    }

    for (View& view : views_) {
        for (const Slab& slab : slabs_) {
            if (slab.columns > 0 && (view.camera->cullingMask & slab.layers) != 0) {
                searchSlab(slab, view);
            }
        }
    }
    std::vector<Renderer*>& inSight = settledInSightBefore_;
    inSight.clear();
    for (const View& view : views_) {
        for (const Sighting& sighting : view.sightings) {
            Renderer& renderer = *const_cast<Renderer*>(sighting.renderer);
            Entry& entry = entries_[renderer.slot_];
            // Marks it with this pass, so that one seen by several cameras is judged and counted
            // once. Polled and restless ones share these sightings but have been judged already.
            if (entry.kind == Kind::Settled && std::exchange(entry.seenIn, pass_) != pass_) {
                inSight.push_back(&renderer);
                judge(renderer.slot_, true);
            }
        }
    }
    // What was in sight before and has no mark from this pass has gone out of sight. Settled ones
    // out of sight both times are not visited at all.
    for (Renderer* renderer : settledInSight_) {
        if (entries_[renderer->slot_].seenIn != pass_) {
            judge(renderer->slot_, false);
        }
    }
    std::swap(settledInSight_, inSight);
    // After the swap, so that those settling in sight join the list that the next culling compares
    // with.
    for (const int slot : settling_) {
        settle(slot);
    }

    // Only now, since listeners switch renderers on and off.
    for (const Ref<Renderer>& renderer : changed_) {
        if (renderer && renderer->isRunning()) {
            announce(*renderer);
        }
    }
}

// Walks the tree from the root and drops a whole branch when its box misses the frustum. Each step
// down takes one node off the stack and adds two, so the stack grows by one a level, and 64 is
// ample for a number of columns that fits an int.
void Culling::searchSlab(const Slab& slab, View& view) {
    std::array<int, 64> stack{};
    int depth = 0;
    stack[depth++] = 1;
    while (depth > 0) {
        const int node = stack[--depth];
        if (!view.frustum.touches(slab.boxes[node].bounds())) {
            continue;
        }
        if (node < slab.columns) {
            stack[depth++] = 2 * node;
            stack[depth++] = 2 * node + 1;
            continue;
        }
        for (const int slot : slab.members[node - slab.columns]) {
            const Entry& entry = entries_[slot];
            const Renderer& renderer = *running_[slot];
            // The same three tests as in findSightings; they have to agree, or a renderer would
            // change its visibility by settling.
            const Camera* onlyCamera = renderer.onlyCamera();
            if (view.camera->cullingMask.contains(entry.layer) &&
                view.frustum.touches(entry.bounds) && (!onlyCamera || onlyCamera == view.camera)) {
                view.sightings.push_back({&renderer, entry.bounds.center});
            }
        }
    }
}

void Culling::renewViews() {
    std::vector<Ref<Camera>>& cameras = cameras_;
    Camera::all(cameras);
    // The views are rebuilt only when the cameras or their order change; otherwise their sighting
    // lists keep their memory. The frustums are renewed each time, as cameras move.
    if (!std::ranges::equal(cameras, views_, {}, &Ref<Camera>::get,
                            [](const View& view) { return view.camera.get(); })) {
        views_.clear();
        for (const Ref<Camera>& camera : cameras) {
            views_.push_back({camera, camera->frustum(), {}});
        }
    }
    for (View& view : views_) {
        view.frustum = view.camera->frustum();
        view.sightings.clear();
    }
}

// Goes on after the first camera that sees it, because each view needs a sighting of its own.
bool Culling::findSightings(Renderer& renderer, const Entry& entry) {
    const Camera* onlyCamera = renderer.onlyCamera();
    bool seen = false;
    for (View& view : views_) {
        if (view.camera->cullingMask.contains(entry.layer) && view.frustum.touches(entry.bounds) &&
            (!onlyCamera || onlyCamera == view.camera)) {
            view.sightings.push_back({&renderer, entry.bounds.center});
            seen = true;
        }
    }
    return seen;
}

void Culling::announce(Renderer& renderer) {
    // An inactive object hears at its first culling after it is back.
    if (renderer.object().isActive()) {
        // Recorded only when the object is told, so that judge keeps listing the renderer until
        // then.
        renderer.believedVisible_ = renderer.visible_;
        Notify::visibilityChanged(renderer.object(), renderer.visible_);
    }
}

ENGINE_START_WITH_RUNTIME(Culling);

}  // namespace engine
