/*
 * Finds the rectangle of each element under an object, in two passes that call each other's
 * helpers. Measuring climbs from the content: `naturalWidth` and `naturalHeight` ask
 * `contentWidth` and `contentHeight`, which ask the children in turn. Placing goes down:
 * `layOutChildren` hands children to a grid, a line or their anchors, and each of these ends in
 * `settle`, which assigns the rectangle and lays out what is inside it. Measuring and placing
 * share `slotWidths` and `gridShape`, so that the room asked for matches the room used. Y grows
 * upwards, so rows and columns are filled from the top by counting down.
 */
#include "engine/ui/layout.hpp"

#include "engine/ui/part.hpp"
#include "engine/ui/text.hpp"

#include <numeric>

// Widths are settled before heights, because how tall words are depends on where they wrap.
namespace kb::ui {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

using Elements = std::vector<Element*>;

float naturalWidth(const Element& element);
float naturalHeight(const Element& element, float width);

const Arrangement* arrangementOf(const Object& object) {
    // A disabled `Layout` counts as none here; `layOutChildren` tells the two apart.
    const auto* layout = partOf<Layout>(object);
    return layout && layout->enabled() ? &layout->arrangement() : nullptr;
}

bool isArranged(const Element& element) { return element.object().activeSelf() && !element.placement().floating; }

Elements arrangedChildren(const Object& parent) {
    Elements children;
    for (const Object* child : parent.children())
        if (auto* element = partOf<Element>(*child); element && isArranged(*element)) children.push_back(element);
    return children;
}

float limited(const Placement& placement, int axis, float length) {
    // The minimum wins over the maximum: a length of 40 with a maximum of 30 and a minimum of 50
    // becomes 50.
    return std::max(std::min(length, placement.maxSize[axis]), placement.minSize[axis]);
}

// The check also keeps `count - 1`, which is unsigned, from wrapping round for an empty line.
float gaps(std::size_t count, float spacing) { return count > 1 ? spacing * static_cast<float>(count - 1) : 0; }

float total(const std::vector<float>& lengths, float spacing) {
    return std::accumulate(lengths.begin(), lengths.end(), gaps(lengths.size(), spacing));
}

/// What a stretching element loses of its span; nothing for any other.
float marginOf(const Placement& placement, int axis) {
    // On a stretching axis `size` is added to the span: margins of 20 in all and a size of -10
    // take 30 away.
    return placement.stretches(axis) ? placement.margin.total()[axis] - placement.size[axis] : 0;
}

/// Its length when offered `room` to stretch across. `natural` is asked only if need be.
template <class Natural> float lengthIn(const Placement& placement, int axis, float room, Natural natural) {
    if (!placement.stretches(axis)) return natural();
    const float span = room * (placement.anchorMax[axis] - placement.anchorMin[axis]) - marginOf(placement, axis);
    // A stretching element that also fits its content may grow past its span to hold it, though
    // not past its maximum.
    return limited(placement, axis, std::max(span, placement.fitsContent[axis] ? natural() : 0));
}

/// The slot that a child takes across a column or in a stack: words wrap rather than stick out.
float slotWidth(const Element& child, float room) {
    const Placement& placement = child.placement();
    if (placement.stretches(kX)) return room;
    return placement.fitsContent.x ? std::min(naturalWidth(child), room) : naturalWidth(child);
}

float heightInSlot(const Element& child, float width) {
    const Placement& placement = child.placement();
    // Margins come off the width before words are wrapped in it, and the upright ones are added to
    // the height, as a slot holds both.
    return naturalHeight(child, limited(placement, kX, width - marginOf(placement, kX))) + marginOf(placement, kY);
}

/// Stretching children get equal shares, so each counts as the largest of them.
float lengthOfLine(const Elements& children, std::vector<float> lengths, int axis, float spacing) {
    // Stretching children of 50 and 80 beside a fixed one of 40, with spacing 10, need 80 + 80 +
    // 40 + 20 = 220. `lengths` is a copy, so the caller's stay as they were.
    float share = 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->placement().stretches(axis)) share = std::max(share, lengths[i]);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->placement().stretches(axis)) lengths[i] = share;
    return total(lengths, spacing);
}

/// Shares what is left of `room` among the stretching children, and returns what is still left or lacking.
float shareOut(const Elements& children, std::vector<float>& lengths, int axis, float spacing, float room) {
    const auto stretches = [&](std::size_t i) { return children[i]->placement().stretches(axis); };
    float sharers = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!stretches(i)) continue;
        // Their natural lengths are dropped first, so that `total` counts only the other children
        // and the gaps.
        lengths[i] = 0;
        ++sharers;
    }
    const float left = std::max(room - total(lengths, spacing), 0.0f);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (stretches(i)) lengths[i] = limited(children[i]->placement(), axis, left / sharers);
    return room - total(lengths, spacing);
}

std::vector<float> naturalWidths(const Elements& children) {
    std::vector<float> widths;
    for (const Element* child : children) widths.push_back(naturalWidth(*child) + marginOf(child->placement(), kX));
    return widths;
}

/// In a row that is too short, the children that follow their content give way.
std::vector<float> rowWidths(const Elements& children, float spacing, float room) {
    std::vector<float> widths = naturalWidths(children);
    const float lacking = -shareOut(children, widths, kX, spacing, room);
    const auto yields = [&](std::size_t i) { return children[i]->placement().fitsContent.x; };
    float yielding = 0;
    for (std::size_t i = 0; i < children.size(); ++i) yielding += yields(i) ? widths[i] : 0;
    if (lacking <= 0 || yielding <= 0) return widths;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (yields(i)) widths[i] *= clamp01(1 - lacking / yielding);
    return widths;
}

std::vector<float> slotWidths(const Elements& children, const Arrangement& arrangement, float room) {
    if (arrangement.flow == Flow::Row) return rowWidths(children, arrangement.spacing.x, room);
    std::vector<float> widths;
    for (const Element* child : children) widths.push_back(slotWidth(*child, room));
    return widths;
}

std::vector<float> slotHeights(const Elements& children, const std::vector<float>& widths) {
    std::vector<float> heights;
    for (std::size_t i = 0; i < children.size(); ++i) heights.push_back(heightInSlot(*children[i], widths[i]));
    return heights;
}

float largest(const std::vector<float>& lengths) { return lengths.empty() ? 0 : std::ranges::max(lengths); }

/// Cells across and down.
IVec2 gridShape(const Arrangement& grid, std::size_t cells, float width) {
    constexpr float kRoundingSlack = 0.01f;
    const float count = static_cast<float>(cells);
    // N cells have N - 1 gaps, so one gap is added to the width: 320 with cells of 100 and spacing
    // 10 gives 330 / 110 = 3. The slack keeps a result just under 3 from being floored to 2.
    const float fitting = (width + grid.spacing.x) / (grid.cellSize.x + grid.spacing.x) + kRoundingSlack;
    // The count caps the number while it is still a float, as `contentWidth` passes `kInfinity`,
    // which is not to be turned into an int. At least one across keeps the division below valid
    // when there are no cells.
    const int across =
        std::max(floorToInt(std::min(grid.columns > 0 ? static_cast<float>(grid.columns) : fitting, count)), 1);
    return {across, ceilToInt(count / static_cast<float>(across))};
}

Vec2 gridSize(const Arrangement& grid, IVec2 shape) {
    // With no cells the shape is 1 by 0, and the height would be minus one gap without the `max`.
    return glm::max(Vec2(shape) * (grid.cellSize + grid.spacing) - grid.spacing, 0.0f);
}

float contentWidth(const Object& object) {
    const Arrangement* arrangement = arrangementOf(object);
    // Without an arrangement only the object's own words count; children placed by anchors don't
    // make it larger.
    if (!arrangement) return object.get<Text>() ? object.get<Text>()->measure().x : 0;
    const Elements children = arrangedChildren(object);
    const float padding = arrangement->padding.total().x;
    switch (arrangement->flow) {
    // Offered endless width, a grid with no set columns asks for all its cells in one row.
    case Flow::Grid: return padding + gridSize(*arrangement, gridShape(*arrangement, children.size(), kInfinity)).x;
    case Flow::Row: return padding + lengthOfLine(children, naturalWidths(children), kX, arrangement->spacing.x);
    default: return padding + largest(naturalWidths(children));
    }
}

float contentHeight(const Object& object, float width) {
    const Arrangement* arrangement = arrangementOf(object);
    if (!arrangement) return object.get<Text>() ? object.get<Text>()->measure(width).y : 0;
    const Elements children = arrangedChildren(object);
    const Vec2 padding = arrangement->padding.total();
    if (arrangement->flow == Flow::Grid)
        return padding.y + gridSize(*arrangement, gridShape(*arrangement, children.size(), width - padding.x)).y;
    // These are the widths `arrangeLine` will use, so a child squeezed in a short row is measured
    // with its words already wrapped.
    const std::vector<float> heights = slotHeights(children, slotWidths(children, *arrangement, width - padding.x));
    const bool isColumn = arrangement->flow == Flow::Column;
    return padding.y + (isColumn ? lengthOfLine(children, heights, kY, arrangement->spacing.y) : largest(heights));
}

float naturalWidth(const Element& element) {
    const Placement& placement = element.placement();
    if (placement.isFixed(kX)) return placement.size.x;
    const float width = limited(placement, kX, contentWidth(element.object()));
    // Balanced lines, wrapped at the most they may take, need only the width of the widest.
    const Text* text = element.object().get<Text>();
    // The first measure is of unwrapped words, held to the maximum; the second wraps at that width
    // and takes the widest line.
    return text && text->style().balanced ? limited(placement, kX, text->measure(width).x) : width;
}

float naturalHeight(const Element& element, float width) {
    const Placement& placement = element.placement();
    return placement.isFixed(kY) ? placement.size.y : limited(placement, kY, contentHeight(element.object(), width));
}

void settle(Element& element, const Rect& area) {
    element.assign(area);
    // Children are laid out in the rectangle read back from the element, not in `area` itself.
    layOutChildren(element.object(), element.assignedRect());
}

/// The rectangle between an element's anchors, less its margins.
Rect anchorSpan(const Placement& placement, const Rect& parent) {
    Rect span{parent.min + parent.size() * placement.anchorMin, parent.min + parent.size() * placement.anchorMax};
    const Rect inset = placement.margin.inside(span);
    for (const int axis : {kX, kY}) {
        // Margins count only along an axis that stretches; on any other the span stays as the
        // anchors give it.
        if (!placement.stretches(axis)) continue;
        span.min[axis] = inset.min[axis];
        span.max[axis] = inset.max[axis];
    }
    return span;
}

Rect aligned(Vec2 size, const Rect& within, Vec2 align) {
    // An `align` of 0 is left or bottom, 1 right or top. A size larger than `within` sticks out by
    // the same shares: at 0.5, equally on both sides.
    const Vec2 corner = within.min + (within.size() - size) * align;
    return {corner, corner + size};
}

void placeByAnchors(Element& element, const Rect& parent) {
    const Placement& placement = element.placement();
    const float width = lengthIn(placement, kX, parent.size().x, [&] { return naturalWidth(element); });
    // The width must be known by now, as it decides where words wrap. The height is measured only
    // if it depends on the content.
    const float height = lengthIn(placement, kY, parent.size().y, [&] { return naturalHeight(element, width); });
    settle(element,
           aligned({width, height}, anchorSpan(placement, parent), placement.attach.value_or(placement.pivot)));
}

void placeInSlot(Element& element, const Rect& slot) {
    const Placement& placement = element.placement();
    const Rect inset = placement.margin.inside(slot);
    Rect area = slot;
    for (const int axis : {kX, kY}) {
        if (!placement.stretches(axis)) continue;
        // A stretching child held to its limits stays in the middle of its slot: 200 of room and a
        // maximum of 120 leave 40 on either side.
        const float half = limited(placement, axis, inset.size()[axis]) / 2;
        area.min[axis] = inset.centre()[axis] - half;
        area.max[axis] = inset.centre()[axis] + half;
    }
    settle(element, area);
}

void arrangeGrid(const Elements& children, const Arrangement& grid, const Rect& room) {
    const IVec2 shape = gridShape(grid, children.size(), room.size().x);
    const Rect block = aligned(gridSize(grid, shape), room, grid.align);
    const Vec2 step = grid.cellSize + grid.spacing;
    for (int i = 0; Element * child : children) {
        // The first row is on top: of 7 cells, 3 across and 3 down, number 4 lands in column 1,
        // row 1 from the bottom. A short last row starts at the left.
        const Vec2 cell(i % shape.x, shape.y - 1 - i / shape.x);
        settle(*child, {block.min + cell * step, block.min + cell * step + grid.cellSize});
        ++i;
    }
}

void arrangeLine(const Elements& children, const Arrangement& line, const Rect& room) {
    const std::vector<float> widths = slotWidths(children, line, room.size().x);
    std::vector<float> heights = slotHeights(children, widths);
    // A row has already shared out its widths in `slotWidths`; a column can share its heights only
    // now that the widths have given them.
    if (line.flow == Flow::Column) shareOut(children, heights, kY, line.spacing.y, room.size().y);

    // Only the side along the flow is used: `next.x` in a row, `next.y` in a column. In a stack
    // neither is, and each slot stays where `align` puts it.
    const Rect block = aligned({total(widths, line.spacing.x), total(heights, line.spacing.y)}, room, line.align);
    Vec2 next(block.min.x, block.max.y);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Across a row or in a stack, a child that stretches upwards gets all of the room rather
        // than its own height.
        const bool spansHeight = line.flow != Flow::Column && children[i]->placement().stretches(kY);
        const Vec2 size(widths[i], spansHeight ? room.size().y : heights[i]);
        Rect slot = aligned(size, room, line.align);
        if (line.flow == Flow::Row) slot = moved(slot, {next.x - slot.min.x, 0});
        if (line.flow == Flow::Column) slot = moved(slot, {0, next.y - slot.max.y});
        next += (size + line.spacing) * Vec2(1, -1);
        placeInSlot(*children[i], slot);
    }
}

} // namespace

Arrangement& Layout::arrange() {
    // The layout is invalidated as the reference is handed out, so call this anew for each change
    // rather than keep the reference.
    invalidateLayout(object());
    return arrangement_;
}

void layOutChildren(Object& parent, const Rect& area) {
    const Arrangement* arrangement = arrangementOf(parent);
    if (arrangement) {
        const auto arrange = arrangement->flow == Flow::Grid ? arrangeGrid : arrangeLine;
        arrange(arrangedChildren(parent), *arrangement, arrangement->padding.inside(area));
    }
    const bool frozen = !arrangement && partOf<Layout>(parent);
    for (Object* child : parent.children()) {
        auto* element = partOf<Element>(*child);
        if (!element) {
            // An object without an `Element` is passed through: its children are placed in the
            // same area, by their anchors, even under an arrangement.
            layOutChildren(*child, area);
            continue;
        }
        // What is hidden is placed once, so that code which shows it can read its position at once.
        const bool placed = !element->assignedRect().empty();
        // Skipped are the children just arranged, those that a disabled `Layout` leaves where they
        // stood, and hidden ones that already have a place. Floating children are placed by their
        // anchors each time, as are active ones under a parent with no `Layout`.
        if (isArranged(*element) ? arrangement || (frozen && placed) : !child->activeSelf() && placed) continue;
        placeByAnchors(*element, area);
    }
}

} // namespace kb::ui
