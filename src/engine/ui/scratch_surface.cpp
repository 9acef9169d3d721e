/*
 * Wears away a fixed-size mask whose alpha is the cover that is left, and draws that mask
 * stretched over the widget. Pointer positions are turned into mask pixels, joined into strokes
 * and stamped with a soft round brush; each stamped point is turned back into screen pixels for
 * listeners. `erased_` is counted afresh when a cover is set and then kept up pixel by pixel while
 * stamping, so code that changes the mask's alpha must keep the count in step.
 */
#include "engine/ui/scratch_surface.hpp"

#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/pen.hpp"

#include <cmath>

namespace kb::ui {
namespace {

constexpr std::uint8_t kHalfCover = 128;
constexpr int kBrushSide = 25;

kb::Image roundBrush() {
    kb::Image brush(kBrushSide, kBrushSide);
    const float middle = (kBrushSide - 1) / 2.0f;
    for (int y = 0; y < kBrushSide; ++y)
        for (int x = 0; x < kBrushSide; ++x) {
            // `reach` is 0 in the middle and 1 at the rim. Strength is full up to 0.375 of the way
            // out and then falls evenly to nothing: at 0.75 it is 1.6 * 0.25 = 0.4, an alpha of
            // about 102.
            const float reach = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) / middle;
            brush.at(x, y).a = static_cast<std::uint8_t>(255 * std::clamp(1.6f * (1 - reach), 0.f, 1.f));
        }
    return brush;
}

} // namespace

void ScratchSurface::onAwake() {
    if (brush_.empty()) brush_ = roundBrush();
    // A cover that was set before waking is kept.
    if (!cover_) setCover(kb::Image(kMaskWidth, kMaskHeight, Pixel{192, 196, 204, 255}));
}

void ScratchSurface::setCover(const kb::Image& cover) {
    kb::Image mask(kMaskWidth, kMaskHeight);
    for (int y = 0; y < kMaskHeight; ++y)
        for (int x = 0; x < kMaskWidth; ++x) {
            // Takes the nearest lower source pixel: with a cover 480 wide, mask column 100 reads
            // column 200. As x stays below the mask's width, the result stays inside the cover.
            const int sx = cover.empty() ? 0 : x * cover.width() / kMaskWidth;
            const int sy = cover.empty() ? 0 : y * cover.height() / kMaskHeight;
            mask.at(x, y) = cover.empty() ? Pixel{192, 196, 204, 255} : cover.at(sx, sy);
        }
    erased_ = 0;
    // Pixels that the picture itself leaves mostly transparent count as erased from the start. No
    // event is raised for them.
    for (const Pixel& pixel : mask.pixels()) erased_ += pixel.a < kHalfCover;
    cover_ = makeTexture(std::move(mask), {.wrap = Wrap::Clamp, .filter = Filter::Linear});
}

float ScratchSurface::erasedShare() const {
    return static_cast<float>(erased_) / static_cast<float>(kMaskWidth * kMaskHeight);
}

void ScratchSurface::scratch(Vec2 from, Vec2 to) {
    if (!cover_) return;
    const int before = erased_;
    // Stamps a third of a brush apart, so that the stroke is solid.
    const float step = std::max(static_cast<float>(brush_.width()) / 3, 1.f);
    // With a 25-pixel brush the step is 8.33, so a stroke of 20 pixels has 3 intervals and 4
    // stamps. A press has no length; the minimum of 1 keeps the division below from being by zero,
    // and the loop then stamps that point twice.
    const int stamps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step)));
    int top = kMaskHeight, bottom = -1;
    for (int i = 0; i <= stamps; ++i) {
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(stamps));
        stamp(at, top, bottom);
        onPassedOver.raise(toScreen(at));
    }
    // Comes after the whole stroke, so listeners hear of one change for each stroke however many
    // stamps it took.
    if (erased_ != before) onErased.raise(erasedShare());
}

void ScratchSurface::stamp(Vec2 centre, int& top, int& bottom) {
    const int left = static_cast<int>(std::lround(centre.x)) - brush_.width() / 2;
    const int upper = static_cast<int>(std::lround(centre.y)) - brush_.height() / 2;
    // Keeps the rows inside the mask: a centre at row 5 gives `upper` = -7, and rows 0 to 17 are
    // edited.
    const int first = std::max(upper, 0), last = std::min(upper + brush_.height(), kMaskHeight) - 1;
    if (first > last || left >= kMaskWidth || left + brush_.width() <= 0) return;
    top = std::min(top, first);
    bottom = std::max(bottom, last);
    kb::Image& mask = cover_->editRows(first, last - first + 1);
    for (int y = first; y <= last; ++y)
        for (int x = std::max(left, 0); x < std::min(left + brush_.width(), kMaskWidth); ++x) {
            Pixel& pixel = mask.at(x, y);
            const bool wasCovered = pixel.a >= kHalfCover;
            const int strength = brush_.at(x - left, y - upper).a;
            pixel.a = static_cast<std::uint8_t>(std::max(0, pixel.a - strength));
            // Counts a pixel just once, as it crosses the half. Under a strength of 102 an alpha
            // of 255 goes to 153, then to 51, and is counted on that second pass.
            if (wasCovered && pixel.a < kHalfCover) ++erased_;
        }
}

Vec2 ScratchSurface::toMask(Vec2 screenPoint) const {
    const Element* element = object().get<Element>();
    if (!element) return Vec2{0};
    const Rect rect = element->screenRect();
    // The minimum size of 1 avoids dividing by zero on a collapsed widget. Points outside the
    // widget give points outside the mask, which `stamp` clips.
    const Vec2 share = (screenPoint - rect.min) / glm::max(rect.size(), Vec2{1});
    // The mask's first row is its top, and the screen's y is up.
    return {share.x * kMaskWidth, (1 - share.y) * kMaskHeight};
}

Vec2 ScratchSurface::toScreen(Vec2 maskPoint) const {
    const Element* element = object().get<Element>();
    if (!element) return Vec2{0};
    const Rect rect = element->screenRect();
    return rect.min + Vec2{maskPoint.x / kMaskWidth, 1 - maskPoint.y / kMaskHeight} * rect.size();
}

void ScratchSurface::onPointerDown(const Pointer& pointer) {
    // The first drag starts its stroke from here, so this has to be set on the press.
    last_ = toMask(pointer.position);
    scratch(last_, last_);
}

void ScratchSurface::onDrag(const Pointer& pointer) {
    scratching_ = true;
    const Vec2 at = toMask(pointer.position);
    scratch(last_, at);
    last_ = at;
}

void ScratchSurface::onPointerUp(const Pointer& /*pointer*/) { scratching_ = false; }

void ScratchSurface::paint(Pen& pen, const Rect& rect) {
    if (cover_) pen.picture(rect, cover_, color, radius);
}

} // namespace kb::ui
