/*
 * Records the drawing of the object's other graphic into a mesh, then draws that mesh eight times,
 * shifted to the sides and corners and coloured by each vertex's place along the gradient. Nothing
 * is drawn if there is no other graphic before it or the recording is empty.
 */
#include "game/shell/widgets/gradient_outline.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pen.hpp"

namespace kb {

Color GradientOutline::colorAt(float position) const {
    if (outlineGradient.empty()) return kWhite;
    // With three colours, 0.75 gives 1.5: halfway between the second and the third. At 1 the lower
    // index is already the last, so the upper one is held there.
    const float along = position * static_cast<float>(outlineGradient.size() - 1);
    const auto lower = static_cast<std::size_t>(along);
    return lerp(outlineGradient[lower], outlineGradient[std::min(lower + 1, outlineGradient.size() - 1)],
                along - std::floor(along));
}

void GradientOutline::paint(ui::Pen& pen, const Rect& rect) {
    auto& source = object().require<ui::Graphic>();
    // Painting itself as the source would recurse without end.
    if (&source == this) return;
    const ui::Canvas* canvas = ui::Canvas::rootOf(object());
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1;
    DrawList mesh;
    ui::Pen recorder(mesh, Mat3(1), pixelsPerUnit);
    source.paint(recorder, rect);
    if (mesh.empty()) return;

    const int axis = gradientType == GradientType::Horizontal ? 0 : 1;
    const auto along = [axis](const DrawVertex& vertex) { return vertex.position[axis]; };
    // The gradient is stretched over the recorded mesh's own extent, not over the rect.
    const auto [first, last] = std::ranges::minmax(mesh.vertices(), {}, along);
    for (const Vec2& step :
         {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        // A fresh copy for each step, or the shifts would add up. The vertex order is kept, so the
        // recorded indices still fit.
        std::vector<DrawVertex> copy(mesh.vertices().begin(), mesh.vertices().end());
        for (DrawVertex& vertex : copy) {
            // Pixels become canvas units: a thickness of 2 at a scale of 2 shifts by 1 unit.
            vertex.position += step * thickness / pixelsPerUnit;
            // The alpha is kept, since it is what smooths the edges.
            vertex.color = toPixel(colorAt(inverseLerp(along(first), along(last), along(vertex))) *
                                   kWhite.withAlpha(toColor(vertex.color).a));
        }
        for (const DrawList::Batch& batch : mesh.batches()) pen.triangles(copy, batch.indices, batch.texture);
    }
}

} // namespace kb
