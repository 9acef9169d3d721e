/*
 * Opens a list of the options on the root canvas when the field is tapped, and takes it away after
 * a choice, a tap beside it or the field's disabling. A tapped row goes through choose, which
 * closes the list before it sets the value, so listeners find the dropdown closed. The value is an
 * index into the options, or 0 when there are none.
 */
#include "engine/ui/dropdown.hpp"

#include "engine/ui/ui.hpp"

namespace kb::ui {
namespace {

constexpr float kRowHeight = theme::kTouchTarget;
constexpr float kListPadding = 8;
constexpr std::size_t kMostRowsShown = 6;

} // namespace

void Dropdown::setOptions(std::vector<Caption> options) {
    options_ = std::move(options);
    // With no options the upper bound is -1, and taking the maximum last turns that into 0;
    // showValue then shows an empty caption instead of indexing.
    value_ = std::max(std::min(value_, static_cast<int>(options_.size()) - 1), 0);
    showValue();
}

void Dropdown::setValue(int index) {
    index = std::max(std::min(index, static_cast<int>(options_.size()) - 1), 0);
    // The new index is stored before the event, so a listener reads it from value(). Setting the
    // present value again raises nothing.
    if (std::exchange(value_, index) == index) return;
    showValue();
    onValueChanged.raise(value_);
}

void Dropdown::showValue() {
    if (label) label->setCaption(options_.empty() ? Caption() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::choose(int index) {
    close();
    setValue(index);
}

void Dropdown::close() {
    // list_ is emptied before the object is destroyed, so a second call finds nothing to do.
    if (const Ref<Object> list = std::exchange(list_, nullptr)) list->destroy();
}

void Dropdown::onTapped() {
    Nodes rows;
    for (int index = 0; const Caption& option : options_) {
        const bool chosen = index == value_;
        rows.push_back(row({ui::label(option).singleLine().color(chosen ? theme::kInk : kWhite)})
                           .named(fmt::format("Option_{}", index))
                           .with<Image>()
                           .edit<Image>([&](Image& image) { image.color = chosen ? theme::kYellow : kClear; })
                           .radius(12)
                           .fillWidth()
                           .height(kRowHeight)
                           .padding(14, 0)
                           .align(Anchor::Left)
                           .onTap(this, &Dropdown::choose, index));
        ++index;
    }

    // It opens below the field, or as near to that as the screen allows.
    Canvas& canvas = *Canvas::rootOf(object());
    const Rect field = object().require<Element>().screenRect();
    const Vec2 foot = canvas.screenToCanvas({field.centre().x, field.min.y}).value_or(Vec2(0));
    const float height = kRowHeight * static_cast<float>(std::min(options_.size(), kMostRowsShown)) + 2 * kListPadding;
    // Coordinates run from the canvas's middle. The first term hangs the list 8 units below the
    // field, and the second keeps its bottom edge 8 units inside the canvas. With a height of 316
    // on a canvas 720 high, a foot at -250 would give -416, so -194 is used and the list ends at
    // -352.
    const float middle = std::max(foot.y - height / 2 - kListPadding, (height - canvas.size().y) / 2 + kListPadding);
    const Node list = card({scrollColumn("Options", rows).padding(0).spacing(0)})
                          .color(theme::kRaised)
                          .radius(theme::kButtonRadius)
                          .padding(kListPadding)
                          .size(field.size().x / canvas.scaleFactor(), height)
                          .at(Anchor::Centre, {foot.x, middle});
    const Node outside = group("Outside").onTap(this, &Dropdown::close).silent();
    list_ = group("DropdownList", {outside, list.fadeIn()}).fill().addTo(canvas.object());
}

} // namespace kb::ui
