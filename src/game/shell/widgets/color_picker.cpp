/*
 * Turns the place of a marker over a palette image into a colour and raises it. A touch moves the
 * marker and reports at once, while the update compares the marker with the place last reported,
 * which catches moves made by other code.
 */
#include "game/shell/widgets/color_picker.hpp"

#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"

namespace kb::Ziv::UI {

Vec2 ColorPicker::halfSize() const { return object().require<ui::Element>().size() / 2.0f; }

Color ColorPicker::GetColor(float sliderX, float sliderY) const {
    const TexturePtr& palette = object().require<ui::Image>().sprite.texture;
    if (!palette) return kWhite;
    const IVec2 size(palette->width(), palette->height());
    // Maps the position from the element's middle to texture pixels: 50 right of the middle of a
    // 200-wide element over 100 pixels gives (100 + 50) / 200 * 100 = 75.
    const Vec2 exact = (halfSize() + Vec2(sliderX, sliderY)) / (2.0f * halfSize()) * Vec2(size);
    const IVec2 nearest(roundToInt(exact.x), roundToInt(exact.y));
    // At the far edge the rounding gives the size itself, one past the last pixel, so it is
    // clamped or wrapped. The size is added because % keeps a minus sign: -1 of 100 becomes 99.
    const IVec2 pixel = palette->options().wrap == Wrap::Clamp ? glm::clamp(nearest, IVec2(0), size - 1)
                                                               : (nearest % size + size) % size;
    // Positions count upwards but rows are read from the other end, so a y of 0 takes the last
    // row.
    return toColor(palette->image().at(pixel.x, size.y - 1 - pixel.y));
}

void ColorPicker::SetPickerLocalPosition(Vec3 localPosition) {
    const Vec2 inside = glm::clamp(Vec2(localPosition), -halfSize(), halfSize());
    const Vec3 current = picker->localPosition();
    picker->setLocalPosition({disableHorizontalMotion ? current.x : inside.x,
                              disableVerticalMotion ? current.y : inside.y, localPosition.z});
}

void ColorPicker::OnClick(Vec2 screenPoint) {
    if (!isDraggable_) return;
    SetPickerLocalPosition({object().require<ui::Element>().screenToLocal(screenPoint), 0});
    report();
}

void ColorPicker::OnPaletteClick() {
    if (isDraggable_) onPaletteClicked.raise();
}

void ColorPicker::onUpdate() {
    constexpr float kSmallestMove = 1e-5f;
    if (glm::distance(Vec2(picker->localPosition()), pickerLocalPosition_) >= kSmallestMove) report();
}

void ColorPicker::report() {
    // Stored before the event is raised, so that the next update does not report the same move
    // again.
    pickerLocalPosition_ = Vec2(picker->localPosition());
    onColorPicked.raise(GetColor(pickerLocalPosition_.x, pickerLocalPosition_.y));
}

} // namespace kb::Ziv::UI
