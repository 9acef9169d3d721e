#include "engine/render/draw_list.hpp"

#include "engine/core/application.hpp"
#include "engine/render/fingerprint.hpp"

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

/// Whether the two may share a pixel. Rectangles that only touch are taken to, as a pixel on the line between them
/// may be either's.
bool mayOverlap(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

float areaOf(const Rect& rect) { return rect.size().x * rect.size().y; }

/// The rectangle round the vertices.
Rect boundsFrom(std::span<const DrawVertex> vertices) {
    Rect bounds{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const DrawVertex& vertex : vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

} // namespace

bool DrawList::sameAs(const DrawList& other) const {
    const auto sameVertex = [](const DrawVertex& a, const DrawVertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    };
    const auto sameBatch = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && std::ranges::equal(a.indices, b.indices);
    };
    return triangles_ == other.triangles_ && std::ranges::equal(batches_, other.batches_, sameBatch) &&
           std::ranges::equal(vertices_, other.vertices_, sameVertex);
}

void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
    triangles_ = 0;
    covers_.clear();
    coversInOrder_.clear();
    faces_.clear();
    shapes_.clear();
    additions_ = 0;
    clip_.reset();
}

void DrawList::addTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                            const TexturePtr& texture) {
    if (clip_ && clip_->empty()) return;
    const std::size_t firstVertex = vertices_.size();
    added_.clear();
    const auto inside = [this](const DrawVertex& vertex) { return clip_->contains(vertex.position); };
    if (!clip_ || std::ranges::all_of(vertices, inside)) {
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        for (const std::uint32_t index : indices) added_.push_back(static_cast<std::uint32_t>(firstVertex) + index);
    } else {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            addClipped(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
    }
    if (added_.empty()) return;
    if (recording_) {
        Recording& into = *recording_;
        into.parts.push_back({texture, static_cast<std::uint32_t>(into.vertices.size()),
                              static_cast<std::uint32_t>(vertices_.size() - firstVertex),
                              static_cast<std::uint32_t>(into.indices.size()),
                              static_cast<std::uint32_t>(added_.size())});
        into.vertices.insert(into.vertices.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                             vertices_.end());
        for (const std::uint32_t index : added_)
            into.indices.push_back(index - static_cast<std::uint32_t>(firstVertex));
    }

    const Rect area = boundsFrom(std::span(vertices_).subspan(firstVertex));
    ++additions_;
    if (notesShapes_) {
        Fingerprint print;
        print.add(texture.get(), added_.size());
        print.addAll(std::span<const DrawVertex>(vertices_).subspan(firstVertex));
        for (const std::uint32_t index : added_) print.add(index - static_cast<std::uint32_t>(firstVertex));
        shapes_.push_back({print.value(), texture.get(), static_cast<std::uint32_t>(firstVertex), area});
    }
    Batch& batch = batchFor(texture, area);
    batch.starts.push_back(static_cast<std::uint32_t>(batch.indices.size()));
    batch.indices.insert(batch.indices.end(), added_.begin(), added_.end());
    triangles_ += added_.size() / 3;
    // Neighbours, such as the glyphs of a word or a face over its shadow, share one rectangle where that adds little.
    constexpr float kMostWaste = 1.25f;
    if (!batch.areas.empty()) {
        Rect& last = batch.areas.back();
        const Rect joined{glm::min(last.min, area.min), glm::max(last.max, area.max)};
        if (areaOf(joined) <= kMostWaste * (areaOf(last) + areaOf(area))) {
            last = joined;
            return;
        }
    }
    batch.areas.push_back(area);
}

DrawList::Batch& DrawList::batchFor(const TexturePtr& texture, const Rect& area) {
    // Past this many rectangles to look at, a new batch costs less than the looking.
    constexpr std::size_t kMostAreasSeen = 256;
    std::size_t seen = 0;
    for (std::size_t i = batches_.size(); i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.texture == texture) return batch;
        seen += batch.areas.size();
        const auto overlaps = [&area](const Rect& other) { return mayOverlap(area, other); };
        if (seen > kMostAreasSeen || std::ranges::any_of(batch.areas, overlaps)) break;
    }
    return batches_.emplace_back(Batch{texture, {}, {}, {}});
}

void DrawList::coverOpaque(const Rect& rect, std::size_t drawnFrom, const ShownPicture& shown) {
    noteCover(clip_ ? clip_->intersection(rect) : rect, std::min(drawnFrom, additions_), shown);
}

void DrawList::noteCover(const Rect& kept, std::size_t drawnFrom, const ShownPicture& shown) {
    if (recording_) {
        recording_->covers.push_back(kept);
        // As a part of the recording: a face painted before it began counts as its first part.
        const std::size_t firstPart = additions_ - recording_->parts.size();
        recording_->coversFrom.push_back(static_cast<std::uint32_t>(drawnFrom > firstPart ? drawnFrom - firstPart : 0));
    }
    // Units: a screen's pixels. A face narrower than this saves the filter fewer blocks than a cut round it costs.
    constexpr float kSmallestFace = 24;
    if (kept.size().x < kSmallestFace || kept.size().y < kSmallestFace) return;
    const auto holds = [&kept](const Rect& cover) { return cover.contains(kept.min) && cover.contains(kept.max); };
    if (std::ranges::none_of(faces_, holds)) faces_.push_back(kept);
    // Only a panel that takes a good share of the screen is worth keeping the world out of: a smaller one saves less
    // of its drawing than it costs to keep out, and a control that changes as it is pressed, such as a pedal, would
    // have the world drawn twice in each frame that it changes.
    constexpr float kSmallest = 64, kSmallestShare = 1.0f / 24;
    const Vec2 screen = glm::max(Vec2(Screen::size()), Vec2(1));
    if (kept.size().x < kSmallest || kept.size().y < kSmallest ||
        kept.size().x * kept.size().y < kSmallestShare * screen.x * screen.y)
        return;
    if (std::ranges::none_of(covers_, holds)) covers_.push_back(kept);
    // Past this many, what the overlay would save by them costs more in draws.
    constexpr std::size_t kMostInOrder = 64;
    if (coversInOrder_.size() < kMostInOrder) coversInOrder_.push_back({kept, drawnFrom, shown});
}

void DrawList::Recording::clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
    covers.clear();
    coversFrom.clear();
    clipAfter.reset();
}

void DrawList::record(Recording& recording) {
    recording.clear();
    recording_ = &recording;
}

void DrawList::stopRecording() {
    if (recording_) recording_->clipAfter = clip_;
    recording_ = nullptr;
}

void DrawList::replay(const Recording& recording) {
    clip_.reset();
    const std::size_t first = additions_;
    const std::span<const DrawVertex> vertices = recording.vertices;
    const std::span<const std::uint32_t> indices = recording.indices;
    for (const Recording::Part& part : recording.parts)
        addTriangles(vertices.subspan(part.firstVertex, part.vertexCount),
                     indices.subspan(part.firstIndex, part.indexCount), part.texture);
    for (std::size_t i = 0; i < recording.covers.size(); ++i)
        noteCover(recording.covers[i], first + (i < recording.coversFrom.size() ? recording.coversFrom[i] : 0));
    clip_ = recording.clipAfter;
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
    for (std::uint32_t i = 2; i < polygon.count; ++i) added_.insert(added_.end(), {first, first + i - 1, first + i});
}

} // namespace kb
