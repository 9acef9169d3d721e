/*
 * Builds road markings as flat outlines laid just above the builder's origin. Stop lines, stripes,
 * arrow shafts and the bars of letters go through `addPaint` as rectangles, while teeth and
 * arrowheads go straight to `addShape`, where both paths meet and the texture is chosen. The
 * functions keep no state of their own, so position and colour are the caller's to set on the
 * builder first.
 */
#include "art/city/markings.hpp"

namespace kb::art {
namespace {

/// Textured by where it lies, as the painted lines are, so that its wear is of the same size.
void addShape(MeshBuilder& b, const Outline& outline) {
    const auto scope = b.scope();
    const Rect extent = extentOf(outline);
    b.slot(slot::Marking).uvArea(extent.min / kPaintRepeat, extent.max / kPaintRepeat).floor(outline, kPaintLift);
}

/// The bars of a letter on a grid 3 across and 5 up.
std::vector<Rect> barsOf(char letter) {
    const Rect left{{0, 0}, {0.9f, 5}}, right{{2.1f, 0}, {3, 5}}, upperRight{{2.1f, 2.4f}, {3, 4.6f}};
    const Rect top{{0.3f, 4.1f}, {2.7f, 5}}, middle{{0.3f, 2.05f}, {2.7f, 2.95f}}, bottom{{0.3f, 0}, {2.7f, 0.9f}};
    const Rect lowerRight{{2.1f, 0.4f}, {3, 2.6f}};
    // Uprights that stop 0.4 short of the top or foot leave notched corners, which read as
    // rounded; B's gap from 2.2 to 2.8 does the same at its waist.
    switch (letter) {
    case 'S': return {top, middle, bottom, {{0, 2.4f}, {0.9f, 4.6f}}, lowerRight};
    case 'T': return {{{0, 4.1f}, {3, 5}}, {{1.05f, 0}, {1.95f, 4.1f}}};
    case 'O': return {{{0, 0.4f}, {0.9f, 4.6f}}, {{2.1f, 0.4f}, {3, 4.6f}}, top, bottom};
    case 'P': return {left, top, middle, upperRight};
    case 'B': return {left, top, middle, bottom, {{2.1f, 2.8f}, {3, 4.6f}}, {{2.1f, 0.4f}, {3, 2.2f}}};
    case 'U': return {{{0, 0.4f}, {0.9f, 5}}, {{2.1f, 0.4f}, {3, 5}}, bottom};
    case 'L': return {left, {{0, 0}, {3, 0.9f}}};
    case 'W': return {left, right, bottom, {{1.2f, 0}, {1.8f, 3}}};
    default: return {};
    }
}

} // namespace

void addPaint(MeshBuilder& b, const Rect& plan) { addShape(b, rectangle(plan.min, plan.max)); }

void addStopLine(MeshBuilder& b, float width) { addPaint(b, centredPlan(width, -0.55f, 0.55f)); }

void addGiveWayLine(MeshBuilder& b, float width) {
    // Rounding the count makes the teeth fill the width evenly: 3.6 gives 4, centred at -1.35,
    // -0.45, 0.45 and 1.35. Under 0.45 there are none.
    const int teeth = roundToInt(width / 0.9f);
    for (int i = 0; i < teeth; ++i) {
        const float x = width * ((i + 0.5f) / teeth - 0.5f);
        addShape(b, {{x - 0.33f, 0}, {x + 0.33f, 0}, {x, -1.1f}});
    }
}

void addZebraStripes(MeshBuilder& b, float roadWidth, float depth) {
    const int stripes = roundToInt(roadWidth / 1.25f);
    for (int i = 0; i < stripes; ++i) {
        const float x = (roadWidth - 0.4f) * ((i + 0.5f) / stripes - 0.5f);
        addPaint(b, {{x - 0.33f, -depth / 2}, {x + 0.33f, depth / 2}});
    }
}

void addLaneArrow(MeshBuilder& b, bool left, bool straight, bool right) {
    addPaint(b, {{-0.14f, -2.5f}, {0.14f, straight ? 1 : 0}});
    if (straight) addShape(b, {{-0.55f, 0.9f}, {0.55f, 0.9f}, {0, 2.8f}});
    // Mirrors one arm and head about the shaft; the head starts at 0.75, inside the arm's end at
    // 0.8, so no gap shows.
    for (const float side : {-1.f, 1.f}) {
        if (!(side < 0 ? left : right)) continue;
        addShape(b, {{0, -0.8f}, {side * 0.8f, -0.3f}, {side * 0.8f, 0.45f}, {0, -0.05f}});
        addShape(b, {{side * 0.75f, -1}, {side * 1.4f, 0.3f}, {side * 0.75f, 1.2f}});
    }
}

void addRoadWord(MeshBuilder& b, std::string_view word) {
    constexpr Vec2 kCell{0.23f, 0.52f};
    constexpr float kAdvance = 3.7f; // cells
    // The 0.7 is the gap after the last letter, taken off to centre the word: four letters span
    // 14.1 cells, from -7.05 to 7.05.
    Vec2 pen{-(kAdvance * word.size() - 0.7f) / 2, -2.5f};
    for (const char letter : word) {
        // A letter without bars paints nothing but still takes up its advance, as a space.
        for (const Rect& bar : barsOf(letter)) addPaint(b, {(pen + bar.min) * kCell, (pen + bar.max) * kCell});
        pen.x += kAdvance;
    }
}

} // namespace kb::art
