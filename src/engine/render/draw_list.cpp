#include "engine/render/draw_list.hpp"

#include "engine/core/application.hpp"

#include <algorithm>
#include <array>

namespace kb {
namespace {

/// A triangle gains at most one corner from each side of the clip rectangle.
struct Polygon {
    std::array<DrawVertex, 8> corners;
    std::size_t count = 0;

    void add(const DrawVertex& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }
};

DrawVertex between(const DrawVertex& a, const DrawVertex& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.uv, b.uv, t), toPixel(lerp(toColor(a.color), toColor(b.color), t))};
}

/// The part where `(position[axis] - limit) * side` is not negative.
Polygon cut(const Polygon& polygon, int axis, float limit, float side) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const DrawVertex& from = polygon.corners[i];
        const DrawVertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = (from.position[axis] - limit) * side;
        const float toDepth = (to.position[axis] - limit) * side;
        if (fromDepth >= 0) kept.add(from);
        if (fromDepth * toDepth < 0) kept.add(between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

} // namespace

bool DrawList::sameAs(const DrawList& other) const {
    const auto sameVertex = [](const DrawVertex& a, const DrawVertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    };
    const auto sameBatch = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    };
    return std::ranges::equal(indices_, other.indices_) && std::ranges::equal(batches_, other.batches_, sameBatch) &&
           std::ranges::equal(vertices_, other.vertices_, sameVertex);
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    covers_.clear();
    clip_.reset();
}

void DrawList::addTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                            const TexturePtr& texture) {
    if (clip_ && clip_->empty()) return;
    const auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    const auto inside = [this](const DrawVertex& vertex) { return clip_->contains(vertex.position); };
    if (!clip_ || std::ranges::all_of(vertices, inside)) {
        const auto firstVertex = static_cast<std::uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        for (const std::uint32_t index : indices) indices_.push_back(firstVertex + index);
    } else {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            addClipped(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
    }

    const auto added = static_cast<std::uint32_t>(indices_.size()) - firstIndex;
    if (added == 0) return;
    if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, firstIndex});
    batches_.back().indexCount += added;
}

void DrawList::coverOpaque(const Rect& rect) {
    // Units: a screen's pixels. Only a panel that takes a good share of the screen is worth keeping the world out of:
    // a smaller one saves less of its drawing than it costs to keep out, and a control that changes as it is pressed,
    // such as a pedal, would have the world drawn twice in each frame that it changes.
    constexpr float kSmallest = 64, kSmallestShare = 1.0f / 24;
    const Vec2 screen = glm::max(Vec2(Screen::size()), Vec2(1));
    const Rect kept = clip_ ? clip_->intersection(rect) : rect;
    if (kept.size().x < kSmallest || kept.size().y < kSmallest ||
        kept.size().x * kept.size().y < kSmallestShare * screen.x * screen.y)
        return;
    const auto holds = [&kept](const Rect& cover) { return cover.contains(kept.min) && cover.contains(kept.max); };
    if (std::ranges::none_of(covers_, holds)) covers_.push_back(kept);
}

void DrawList::addRect(const Rect& rect, Pixel color, const TexturePtr& texture, const Rect& uv) {
    constexpr std::uint32_t kIndices[] = {0, 1, 2, 0, 2, 3};
    const DrawVertex corners[] = {
        {rect.min, uv.min, color},
        {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color},
        {rect.max, uv.max, color},
        {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color},
    };
    addTriangles(corners, kIndices, texture);
}

void DrawList::addClipped(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    Polygon polygon{{a, b, c}, 3};
    for (int axis = 0; axis < 2; ++axis) {
        polygon = cut(cut(polygon, axis, clip_->min[axis], 1), axis, clip_->max[axis], -1);
    }
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    for (std::uint32_t i = 2; i < polygon.count; ++i)
        indices_.insert(indices_.end(), {first, first + i - 1, first + i});
}

} // namespace kb
