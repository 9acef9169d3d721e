#pragma once

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace kb {

/// A part of the screen, in whole pixels with y up, in which the overlay is drawn from one of its additions on: those
/// before it are hidden there, or were drawn there already.
struct OverlayPart {
    IVec2 min{0};
    IVec2 max{0};
    std::size_t from = 0;

    bool operator==(const OverlayPart&) const = default;
};

/// An addition to the overlay as it shows: the sum of what it drew with its texture's version, and the rectangle round
/// it, in pixels.
struct ShownShape {
    std::uint64_t print = 0;
    Rect area;
};

/// Where a screen of `size` pixels that shows `before` must be drawn again to show `now`, both in the order drawn:
/// round every shape of either that the other has not in the same order, as the pixels round the rest come out as
/// they were. Nothing if the two are the same; all of the screen if most of it changed.
std::vector<OverlayPart> partsChanged(std::span<const ShownShape> before, std::span<const ShownShape> now, IVec2 size);

/// All of a screen of that size.
std::vector<OverlayPart> wholeScreen(IVec2 size);

/// All of a screen of `size` but for those of the `unchanged` parts that meet none of the `changed`: a screen that
/// shows already there what the overlay draws, under its opaque faces, need not be drawn there again. The rest as a
/// few parts that do not overlap, or all of the screen as one.
std::vector<OverlayPart> aroundUnchanged(IVec2 size, std::span<const OverlayPart> unchanged,
                                         std::span<const OverlayPart> changed);

/// The part cut where it meets the pixels from `low` to `high`, which lie in it, into `into`: the piece inside, drawn
/// from the addition `from` on, and then what is left round it as the part is drawn.
void cutRound(const OverlayPart& part, IVec2 low, IVec2 high, std::size_t from, std::vector<OverlayPart>& into);

/// The parts cut where an opaque cover lies over them: in it only what is drawn from its face on shows. `covers` are
/// in pixels, each with the first addition that shows in it.
std::vector<OverlayPart> cutByCovers(std::vector<OverlayPart> parts, std::span<const DrawList::Cover> covers);

} // namespace kb
