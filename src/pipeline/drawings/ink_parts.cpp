#include "pipeline/drawings/ink_parts.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quillon::pipeline {
namespace {

/// Pixels kept round what a picture shows: the smaller copies of a sheet and the filtering of the
/// device spread a drawing's edge that far into the clear around it.
constexpr int inkReach = 8;
/// Pictures smaller than this many pixels are left whole: cutting them saves too little.
constexpr int smallestCut = 96 * 96;
/// The strips that are weighed against each other: at most this many, and no narrower.
constexpr int mostStrips = 96;
constexpr int narrowestStrip = 8;
/// What one more part must save, as a share of the whole picture.
constexpr double worthOfAPart = 1.0 / 256.0;
/// Cuts that save less than this share of the picture are not worth their triangles.
constexpr double leastSaving = 0.1;

constexpr double none = std::numeric_limits<double>::infinity();

/// Where the ink of a line of pixels lies along it, from `first` to before `last`.
struct Span {
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();

    bool empty() const { return first >= last; }
    void add(Span other) {
        first = std::min(first, other.first);
        last = std::max(last, other.last);
    }
};

/// The ink of a picture seen along one axis: a span for each line across it.
struct Profile {
    int depth = 0;  ///< The length of each line.
    std::vector<Span> lines;
};

/// A straight edge over the strips, as its distance along the lines at the start and at the end.
struct Edge {
    double atStart = 0.0;
    double atEnd = 0.0;
};

/// Points added by rising x; answers the highest straight line that no point lies under. Negate
/// the points for the lowest line that none lies over.
class LowerHull {
public:
    void add(double x, double y) {
        while (points_.size() >= 2) {
            const auto [ax, ay] = points_[points_.size() - 2];
            const auto [bx, by] = points_.back();
            if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) > 0.0) {
                break;
            }
            points_.pop_back();
        }
        points_.push_back({x, y});
        lowest_ = std::min(lowest_, y);
    }

    bool empty() const { return points_.empty(); }
    double lowest() const { return lowest_; }

    /// The line that is highest at `x`, as its heights at `from` and `to`.
    Edge highestAt(double x, double from, double to) const {
        if (points_.size() < 2) {
            return {lowest_, lowest_};
        }
        const auto after =
            std::ranges::upper_bound(points_, x, {}, [](const auto& point) { return point[0]; });
        const std::size_t right =
            std::clamp<std::size_t>(after - points_.begin(), 1, points_.size() - 1);
        const auto [ax, ay] = points_[right - 1];
        const auto [bx, by] = points_[right];
        const double slope = (by - ay) / (bx - ax);
        return {ay + slope * (from - ax), ay + slope * (to - ax)};
    }

private:
    std::vector<std::array<double, 2>> points_;
    double lowest_ = none;
};

struct Part {
    int start = 0;
    int end = 0;
    Edge low;  ///< Nearer the start of the lines.
    Edge high;
};

struct Cut {
    std::vector<Part> parts;
    double cost = none;
};

/// Each line takes the spans of the lines within `reach` of it, and `reach` more at both ends.
Profile widened(const Profile& profile, int reach) {
    const int count = static_cast<int>(profile.lines.size());
    Profile result{profile.depth, std::vector<Span>(count)};
    for (int line = 0; line < count; ++line) {
        Span& span = result.lines[line];
        for (int near = std::max(0, line - reach); near <= std::min(count - 1, line + reach);
             ++near) {
            span.add(profile.lines[near]);
        }
        if (!span.empty()) {
            span = {std::max(0, span.first - reach), std::min(profile.depth, span.last + reach)};
        }
    }
    return result;
}

/// The tightest sides that a part over the strips added so far can have: straight, with no ink
/// beyond them and within the picture, or else level.
class PartSides {
public:
    explicit PartSides(int depth) : depth_(depth) {}

    void add(double from, double to, Span span) {
        if (span.empty()) {
            return;
        }
        low_.add(from, span.first);
        low_.add(to, span.first);
        high_.add(from, -span.last);
        high_.add(to, -span.last);
    }

    bool empty() const { return low_.empty(); }

    Part fit(int start, int end) const {
        const double middle = (start + end) * 0.5;
        const Edge sloped = low_.highestAt(middle, start, end);
        Edge low{std::floor(sloped.atStart), std::floor(sloped.atEnd)};
        if (std::min(low.atStart, low.atEnd) < 0.0) {
            low = {low_.lowest(), low_.lowest()};
        }
        const Edge negated = high_.highestAt(middle, start, end);
        Edge high{std::ceil(-negated.atStart), std::ceil(-negated.atEnd)};
        if (std::max(high.atStart, high.atEnd) > depth_) {
            high = {-high_.lowest(), -high_.lowest()};
        }
        if (low.atStart > high.atStart || low.atEnd > high.atEnd) {
            low = {low_.lowest(), low_.lowest()};
            high = {-high_.lowest(), -high_.lowest()};
        }
        return {start, end, low, high};
    }

private:
    int depth_;
    LowerHull low_;
    LowerHull high_;
};

double areaOf(const Part& part) {
    return (part.end - part.start) *
           ((part.high.atStart + part.high.atEnd) - (part.low.atStart + part.low.atEnd)) * 0.5;
}

/// The cheapest way to split the lines into runs, each drawn as the part round its ink, where a
/// part costs its area and `partCost` more.
Cut cheapestCut(const Profile& profile, double partCost) {
    const int count = static_cast<int>(profile.lines.size());
    const int strips = std::clamp(count / narrowestStrip, 1, mostStrips);
    std::vector<int> edges(strips + 1);
    std::vector<Span> stripSpans(strips);
    for (int strip = 0; strip <= strips; ++strip) {
        edges[strip] = strip * count / strips;
    }
    for (int strip = 0; strip < strips; ++strip) {
        for (int line = edges[strip]; line < edges[strip + 1]; ++line) {
            stripSpans[strip].add(profile.lines[line]);
        }
    }

    std::vector<double> best(strips + 1, none);
    std::vector<int> from(strips + 1, 0);
    std::vector<std::vector<Part>> fits(strips + 1);
    best[0] = 0.0;
    for (int start = 0; start < strips; ++start) {
        PartSides sides(profile.depth);
        for (int end = start + 1; end <= strips; ++end) {
            sides.add(edges[end - 1], edges[end], stripSpans[end - 1]);
            double cost = best[start];
            Part part{edges[start], edges[end], {}, {}};
            if (!sides.empty()) {
                part = sides.fit(edges[start], edges[end]);
                cost += areaOf(part) + partCost;
            }
            if (cost < best[end]) {
                best[end] = cost;
                from[end] = start;
                fits[end] = sides.empty() ? std::vector<Part>() : std::vector<Part>{part};
            }
        }
    }

    Cut cut{{}, best[strips]};
    for (int end = strips; end > 0; end = from[end]) {
        cut.parts.insert(cut.parts.end(), fits[end].begin(), fits[end].end());
    }
    std::ranges::reverse(cut.parts);
    return cut;
}

InkPart cornersOf(const Part& part, bool columns) {
    const auto start = static_cast<float>(part.start);
    const auto end = static_cast<float>(part.end);
    const auto lowStart = static_cast<float>(part.low.atStart);
    const auto lowEnd = static_cast<float>(part.low.atEnd);
    const auto highStart = static_cast<float>(part.high.atStart);
    const auto highEnd = static_cast<float>(part.high.atEnd);
    if (columns) {
        // Down the picture, "high" is the bottom.
        return {glm::vec2(start, highStart), glm::vec2(end, highEnd), glm::vec2(end, lowEnd),
                glm::vec2(start, lowStart)};
    }
    return {glm::vec2(lowStart, start), glm::vec2(lowEnd, end), glm::vec2(highEnd, end),
            glm::vec2(highStart, start)};
}

}  // namespace

std::vector<InkPart> inkedParts(const Picture& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const double area = static_cast<double>(width) * height;
    if (area < smallestCut) {
        return {};
    }
    cairo_surface_flush(picture.surface());
    const unsigned char* bytes = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());

    Profile columns{height, std::vector<Span>(width)};
    Profile rows{width, std::vector<Span>(height)};
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(bytes + std::ptrdiff_t{y} * stride);
        for (int x = 0; x < width; ++x) {
            // Premultiplied: a clear pixel is all zeros.
            if (row[x] != 0) {
                columns.lines[x].add({y, y + 1});
                rows.lines[y].add({x, x + 1});
            }
        }
    }

    const double partCost = area * worthOfAPart;
    Cut cut = cheapestCut(widened(columns, inkReach), partCost);
    bool alongColumns = true;
    if (Cut across = cheapestCut(widened(rows, inkReach), partCost); across.cost < cut.cost) {
        cut = std::move(across);
        alongColumns = false;
    }
    std::vector<InkPart> parts;
    if (cut.cost <= (area + partCost) * (1.0 - leastSaving)) {
        for (const Part& part : cut.parts) {
            parts.push_back(cornersOf(part, alongColumns));
        }
    }
    return parts;
}

}  // namespace quillon::pipeline
