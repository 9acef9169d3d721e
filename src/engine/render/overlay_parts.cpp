#include "engine/render/overlay_parts.hpp"

#include <algorithm>
#include <limits>

namespace kb {
namespace {

/// Beyond this many parts, the two that join for the least room are joined: each part costs a draw of every batch
/// that reaches it.
constexpr std::size_t kMostParts = 8;
/// A part this large a share of the screen is drawn as all of it.
constexpr float kMostShare = 0.75f;
/// How far apart in the order two shapes that stand in for each other may be: a shape added or taken away shifts the
/// rest by a few.
constexpr std::size_t kLookAhead = 64;
constexpr std::size_t kMostCovers = 6;

long long areaOf(const OverlayPart& part) {
    const IVec2 size = glm::max(part.max - part.min, 0);
    return static_cast<long long>(size.x) * size.y;
}

bool meet(const OverlayPart& a, const OverlayPart& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

OverlayPart joined(const OverlayPart& a, const OverlayPart& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// The whole pixels that a rectangle can reach: a pixel is drawn when its centre lies in a triangle.
OverlayPart pixelsOf(const Rect& area, IVec2 size) {
    const IVec2 low = glm::clamp(IVec2(glm::floor(area.min)), IVec2(0), size);
    const IVec2 high = glm::clamp(IVec2(glm::ceil(area.max)), IVec2(0), size);
    return {low, high};
}

/// Joins parts that overlap until none do, then the pairs that cost the least room until few are left.
std::vector<OverlayPart> joinedUp(std::vector<OverlayPart> parts) {
    std::vector<OverlayPart> apart;
    for (OverlayPart part : parts) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < apart.size(); ++i) {
                if (!meet(apart[i], part)) continue;
                part = joined(part, apart[i]);
                apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(i));
                grew = true;
                break;
            }
        }
        apart.push_back(part);
    }
    while (apart.size() > kMostParts) {
        std::size_t bestA = 0, bestB = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < apart.size(); ++a)
            for (std::size_t b = a + 1; b < apart.size(); ++b) {
                const long long more = areaOf(joined(apart[a], apart[b])) - areaOf(apart[a]) - areaOf(apart[b]);
                if (more < least) least = more, bestA = a, bestB = b;
            }
        const OverlayPart both = joined(apart[bestA], apart[bestB]);
        apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(bestB));
        apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The joined part may now overlap others.
        apart = joinedUp([&] {
            apart.push_back(both);
            return apart;
        }());
    }
    return apart;
}

} // namespace

std::vector<OverlayPart> wholeScreen(IVec2 size) { return {OverlayPart{IVec2(0), size, 0}}; }

std::vector<OverlayPart> partsChanged(std::span<const ShownShape> before, std::span<const ShownShape> now, IVec2 size) {
    // Shapes are matched in order, so that where no unmatched shape lies, each pixel is drawn by the same shapes in the
    // same order as before.
    std::vector<OverlayPart> changed;
    const auto differs = [&](const ShownShape& shape) {
        const OverlayPart part = pixelsOf(shape.area, size);
        if (areaOf(part) > 0) changed.push_back(part);
    };
    const auto find = [](std::span<const ShownShape> in, std::size_t from, std::uint64_t print) {
        const std::size_t end = std::min(in.size(), from + kLookAhead);
        for (std::size_t i = from; i < end; ++i)
            if (in[i].print == print) return i - from;
        return std::numeric_limits<std::size_t>::max();
    };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].print == now[j].print) {
            ++i, ++j;
            continue;
        }
        const std::size_t gone = find(before, i + 1, now[j].print), come = find(now, j + 1, before[i].print);
        if (gone != std::numeric_limits<std::size_t>::max() && gone <= come) {
            for (const std::size_t end = i + 1 + gone; i < end; ++i) differs(before[i]);
        } else if (come != std::numeric_limits<std::size_t>::max()) {
            for (const std::size_t end = j + 1 + come; j < end; ++j) differs(now[j]);
        } else {
            differs(before[i++]);
            differs(now[j++]);
        }
    }
    for (; i < before.size(); ++i) differs(before[i]);
    for (; j < now.size(); ++j) differs(now[j]);
    if (changed.empty()) return {};
    std::vector<OverlayPart> parts = joinedUp(std::move(changed));
    long long total = 0;
    for (const OverlayPart& part : parts) total += areaOf(part);
    if (static_cast<float>(total) > kMostShare * static_cast<float>(size.x) * static_cast<float>(size.y))
        return wholeScreen(size);
    return parts;
}

std::vector<OverlayPart> aroundUnchanged(IVec2 size, std::span<const OverlayPart> unchanged,
                                         std::span<const OverlayPart> changed) {
    std::vector<OverlayPart> parts = wholeScreen(size);
    for (const OverlayPart& kept : unchanged) {
        const OverlayPart within{glm::clamp(kept.min, IVec2(0), size), glm::clamp(kept.max, IVec2(0), size)};
        const auto meetsIt = [&within](const OverlayPart& part) { return meet(part, within); };
        if (areaOf(within) <= 0 || std::ranges::any_of(changed, meetsIt)) continue;
        std::vector<OverlayPart> cut;
        for (const OverlayPart& part : parts) {
            if (!meet(part, within)) {
                cut.push_back(part);
                continue;
            }
            // The pieces round it, but not the piece inside.
            const std::size_t inside = cut.size();
            cutRound(part, glm::max(part.min, within.min), glm::min(part.max, within.max), part.from, cut);
            cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(inside));
        }
        parts = std::move(cut);
    }
    return parts;
}

void cutRound(const OverlayPart& part, IVec2 low, IVec2 high, std::size_t from, std::vector<OverlayPart>& into) {
    into.push_back({low, high, from});
    // What is left round it: below and above across the part's width, then left and right between them.
    if (part.min.y < low.y) into.push_back({part.min, {part.max.x, low.y}, part.from});
    if (high.y < part.max.y) into.push_back({{part.min.x, high.y}, part.max, part.from});
    if (part.min.x < low.x) into.push_back({{part.min.x, low.y}, {low.x, high.y}, part.from});
    if (high.x < part.max.x) into.push_back({{high.x, low.y}, {part.max.x, high.y}, part.from});
}

std::vector<OverlayPart> cutByCovers(std::vector<OverlayPart> parts, std::span<const DrawList::Cover> covers) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < covers.size(); ++i)
        if (covers[i].drawnFrom > 0) order.push_back(i);
    const auto coverArea = [&](std::size_t i) { return covers[i].rect.size().x * covers[i].rect.size().y; };
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return coverArea(a) > coverArea(b); });
    if (order.size() > kMostCovers) order.resize(kMostCovers);
    for (const std::size_t c : order) {
        // Only the pixels wholly inside it.
        const OverlayPart cover{IVec2(glm::ceil(covers[c].rect.min)), IVec2(glm::floor(covers[c].rect.max)),
                                covers[c].drawnFrom};
        if (areaOf(cover) <= 0) continue;
        std::vector<OverlayPart> cut;
        for (const OverlayPart& part : parts) {
            if (part.from != 0 || !meet(part, cover)) {
                cut.push_back(part);
                continue;
            }
            cutRound(part, glm::max(part.min, cover.min), glm::min(part.max, cover.max), cover.from, cut);
        }
        parts = std::move(cut);
    }
    return parts;
}

} // namespace kb
