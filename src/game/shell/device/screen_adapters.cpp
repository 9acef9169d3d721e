/*
 * Small components that fit a widget to the screen, mostly by asking `DeviceSize` whether it is
 * wide or a phone. Most apply their values once, on start or enable, and hold them as public
 * fields. `GridScalar` differs in watching its size on each update, and `ResetLayout` in spreading
 * its work over two frames.
 */
#include "game/shell/device/screen_adapters.hpp"

#include "engine/core/application.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "game/shell/device/device_size.hpp"
#include "game/shell/device/screen_resolution.hpp"
#include "platform/device.hpp"

namespace kb {

bool iPhoneXAdjustment::IsNotchDevice() {
    constexpr float kNotchPixels = 40;
    // The safe area must be narrower than the screen by more than 40 pixels, both sides taken
    // together.
    return static_cast<float>(Screen::width()) - SetCanvasBounds::GetSafeArea().size().x > kNotchPixels;
}

void iPhoneXAdjustment::onEnable() {
    constexpr float kExtraWideRatio = 2.1f;
    if (DeviceSize::GetAspectRatio() >= kExtraWideRatio)
        object().require<ui::Element>().setAnchoredPosition({targetX, targetY});
}

void AdaptiveUIPosition::ResetOrigin() {
    if (!target) target = object().require<ui::Element>();
    origin_ = target->anchoredPosition();
}

void AdaptiveUIPosition::apply() {
    // The origin is taken once, though `apply` runs on waking and on every enable. From 10 with an
    // offset of 5 the widget goes to 15 each time, not on to 20.
    if (!origin_) ResetOrigin();
    target->setAnchoredPosition(*origin_ + DefaultOffset);
}

void IpadRectAdjuster::onEnable() {
    if (DeviceSize::is_2X_ResolutionPhone()) return;
    ui::Placement& placement = object().require<ui::Element>().place();
    for (const int axis : {0, 1}) {
        const float length = axis == 0 ? width : height;
        if (length == kKeep) continue;
        placement.size[axis] = length;
        // The axis now has a fixed length, so sizing by content is switched off for it. An axis
        // left at `kKeep` retains both settings.
        placement.fitsContent[axis] = false;
    }
}

void IphoneIpadPanelScaler::onEnable() {
    // The wide test comes first, so a wide phone takes `iphoneScale` and its inches are not looked
    // at.
    const float scale = DeviceSize::is_2X_ResolutionPhone() ? iphoneScale
                        : DeviceSize::isPhone()             ? PhoneScale
                                                            : PadScale;
    (panel ? *panel : object()).setLocalScale(Vec3(scale));
}

void UIElementAdjuster::onStart() {
    if (!DeviceSize::is_2X_ResolutionPhone()) object().require<ui::Element>().setAnchoredPosition(targetPosition);
}

void AspectScaler::onStart() {
    // Both values are needed; with fewer, nothing is changed.
    if (canvasScales.size() < 2) return;
    // When judged by size, a screen of unknown density counts as a tablet, because `isPhone` is
    // then false.
    const bool tablet = conditional ? IsiPad(platform::device().model()) : !DeviceSize::isPhone();
    const float value = canvasScales[tablet ? 1 : 0];
    if (canvasScaler) canvasScaler->matchWidthOrHeight = value;
    if (scaled) scaled->setLocalScale({value, value, 1});
}

void AspectSpacer::onStart() {
    if (contentLayoutGroup && contentSpaces.size() >= 2)
        contentLayoutGroup->arrange().spacing.x = contentSpaces[DeviceSize::isPhone() ? 0 : 1];
}

void GridScalar::onUpdate() {
    const Vec2 size = object().require<ui::Element>().size();
    // Stores the new size and stops if it is the old one, so the grid is rearranged just when its
    // element changes size.
    if (std::exchange(lastSize_, size) == size) return;
    ui::Arrangement& grid = object().require<ui::Layout>().arrange();
    const auto across = static_cast<float>(rows);
    grid.spacing = Vec2(spacing);
    // Rounding may make the cells a hair too wide, which must not cost a column.
    grid.columns = rows;
    // With 6 `rows`, a spacing of 10 and no padding, a width of 650 leaves 600, so cells of 100. A
    // width of 607 gives 92.8, rounded to 93, and a total of 608, the overflow that the fixed
    // column count absorbs. `rows` is a divisor and must not be 0.
    grid.cellSize = Vec2(roundToInt((size.x - grid.padding.total().x - spacing * (across - 1)) / across));
}

void ResetLayout::onEnable() {
    if (layoutGroup) run(switchOffAndOn());
}

Routine ResetLayout::switchOffAndOn() {
    co_await endOfFrame();
    layoutGroup->setEnabled(false);
    // The layout has to stay off until the end of the following frame; switched back on at once,
    // it would not spend a frame disabled.
    co_await nextFrame();
    co_await endOfFrame();
    layoutGroup->setEnabled(true);
}

void TextComponentSizeFitter::onStart() {
    object().require<ui::Text>().restyle().bestFit = !DeviceSize::is_2X_ResolutionPhone();
}

} // namespace kb
