/*
 * Moves a scroll view's content so that a chosen element comes to the middle, and picks the
 * nearest element when the player scrolls freely. `Carousel` measures how far each element is from
 * the middle; `SnapScroll` and `UIMagnifyScroller` use that in each update to scale the elements
 * and to settle on one. `IsButtonScroll` marks a move to a chosen element, during which the
 * nearest one does not replace the choice. `InfiniteScroll` separately moves children by whole
 * laps, so that the row seems endless.
 */
#include "game/shell/widgets/carousels.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/car_rules.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/shell/utilities.hpp"

namespace kb {

void Carousel::attachToScrollView() {
    scrollRect_ = object().require<ui::ScrollView>();
    // The first and last elements must be able to reach the middle.
    scrollRect_->bounded = false;
    axis_ = scrollRect_->vertical ? 1 : 0;
    if (!_scrollingPanel) _scrollingPanel = scrollRect_->content;
    if (!_center) _center = object();
}

void Carousel::takeChildrenAsElements() {
    const std::vector<Object*>& children = _scrollingPanel->object().children();
    if (!children.empty()) _arrayOfElements.assign(children.begin(), children.end());
}

// The signed distance that the content has to move to centre the element, in the content's own
// space: with the middle at 300 and the element at 500 it is -200. The layout is brought up to
// date first, or the positions could be stale.
float Carousel::offCentre(int index) const {
    ui::updateLayout(object());
    const Object& content = _scrollingPanel->object();
    return (content.inverseTransformPoint(_center->position()) -
            content.inverseTransformPoint(element(index).position()))[axis_];
}

void Carousel::findNearest() {
    float smallest = kInfinity;
    for (int i = 0; i < elementCount(); ++i) {
        // On a tie the later element wins. With no elements the last result stays.
        if (const float distance = std::abs(offCentre(i)); distance <= smallest) {
            smallest = distance;
            minElementsNum_ = i;
        }
    }
}

// A lap is the length of all children with their spacing. Three children of 100 with a spacing of
// 20 make 360; one at 200 from the view's origin rounds to one lap and moves to -160, while one at
// 170 rounds to none and stays.
void InfiniteScroll::onLateUpdate() {
    const auto& view = object().require<ui::ScrollView>();
    const int axis = view.vertical ? 1 : 0;
    const Object& content = view.content->object();
    const auto* layout = content.get<ui::Layout>();
    float lap = 0;
    for (const Object* child : content.children())
        lap += child->require<ui::Element>().size()[axis] + (layout ? layout->arrangement().spacing[axis] : 0);
    // An empty or unsized row would otherwise lead to a division by zero.
    if (lap <= 0) return;

    for (Object* child : content.children()) {
        Vec3 position = child->localPosition();
        position[axis] -= lap * std::round(object().inverseTransformPoint(child->position())[axis] / lap);
        child->setLocalPosition(position);
    }
}

void SnapScroll::onStart() {
    if (autoInit) Init();
}

void SnapScroll::Init() {
    attachToScrollView();
    // The view's own inertia would work against the movement that `ScrollingElements` applies.
    scrollRect_->inertia = false;
    takeChildrenAsElements();
}

void SnapScroll::Enable() {
    setEnabled(true);
    // Adds the endless scroller only if `Disable` removed one, and resets the flag so that a
    // second call adds no other.
    if (std::exchange(infiniteScrollerDestroyed_, false)) object().add<InfiniteScroll>();
}

void SnapScroll::Disable() {
    setEnabled(false);
    if (auto* endless = object().get<InfiniteScroll>()) {
        endless->destroyComponentNow();
        infiniteScrollerDestroyed_ = true;
    }
}

void SnapScroll::removeOldItems() {
    // The list is emptied before the objects are destroyed, so it never holds items that are
    // already gone.
    for (const Ref<Object>& item : std::exchange(_arrayOfElements, {}))
        if (item) item->destroyNow();
}

float SnapScroll::sizeOf(int index) const { return element(index).require<ui::Element>().size()[axis_]; }

void SnapScroll::onUpdate() {
    if (!scrollRect_ || isDragging_ || elementCount() == 0) return;
    for (int i = 0; Magnify && i < elementCount(); ++i) {
        // Falls off with the distance in half element sizes. With scales 1.2 and 0.8 and a size of
        // 200, an element in the middle gets 1.2, one 25 away 0.96, and from 50 on it stays at
        // 0.8.
        const float scale = std::max(normalScale, selectedScale / (1 + std::abs(offCentre(i)) / (sizeOf(i) / 2)));
        element(i).setLocalScale({scale, scale, 1});
    }
    findNearest();
    // Without a chosen target the nearest element becomes the current one, unless `OnlyOnClick` is
    // set; then the panel stays where it is.
    if (!IsButtonScroll) {
        if (OnlyOnClick) return;
        select(minElementsNum_);
        ValidateElement();
    }
    const float centred = _scrollingPanel->anchoredPosition()[axis_] + offCentre(currentElementNum);
    ScrollingElements(centred + sizeOf(currentElementNum) * snapFactor);
}

void SnapScroll::ScrollingElements(float target) {
    Vec2 position = _scrollingPanel->anchoredPosition();
    // Close enough to the target, the chosen move counts as finished, and from the next update the
    // nearest element may be selected again.
    if (std::abs(position[axis_] - target) < sizeOf(0) / _centerFactor) IsButtonScroll = false;
    // Covers a share of the remaining way in each frame, so it slows down towards the end.
    // Unscaled time keeps it moving while the game's time is stopped.
    position[axis_] = lerp(position[axis_], target, Time::unscaledDeltaTime() * ScrollSpeed);
    _scrollingPanel->setAnchoredPosition(position);
}

// Wraps at both ends: with five elements, -1 gives 4 and 5 gives 0. Callers make sure that there
// is at least one element, as the remainder needs a divisor other than zero.
void SnapScroll::select(int index) {
    previousElementNum_ = std::exchange(currentElementNum, (index % elementCount() + elementCount()) % elementCount());
}

// Jumps there at once and does not raise `elementSelected`, whereas `ScrollToElement` raises it
// and leaves the movement to the updates.
void SnapScroll::SnapToElement(int index) {
    if (elementCount() == 0) return;
    IsButtonScroll = true;
    select(index);
    Vec2 position = _scrollingPanel->anchoredPosition();
    position[axis_] += offCentre(currentElementNum);
    _scrollingPanel->setAnchoredPosition(position);
}

void SnapScroll::ScrollToElement(int index) {
    if (elementCount() == 0) return;
    IsButtonScroll = true;
    select(index);
    ValidateElement();
}

void SnapScroll::ValidateElement() {
    // Compares with the choice before the last `select`, so selecting the same element in every
    // frame raises nothing.
    if (currentElementNum != previousElementNum_) elementSelected.raise(currentElementNum);
}

void SnapScroll::onDrag(const ui::Pointer& pointer) {
    isDragging_ = true;
    totalDrag_ += pointer.delta;
}

void SnapScroll::onEndDrag(const ui::Pointer&) {
    const float drag = std::exchange(totalDrag_, {})[axis_];
    isDragging_ = false;
    // Pulling the content forwards shows the element before, so a positive drag goes one back.
    // With a threshold of 50, a drag of -80 goes to the next element, 80 to the previous, and 30
    // returns to the current one.
    ScrollToElement(currentElementNum + (std::abs(drag) < scrollThreshold ? 0 : drag > 0 ? -1 : 1));
}

void UIMagnifyScroller::onAwake() {
    if (!_inst) _inst = this;
    attachToScrollView();
    // Overrides the axis taken from the view: this scroller measures horizontally.
    axis_ = 0;
    if (_arrayOfElements.empty()) takeChildrenAsElements();
    // Opens on the garage's saved category; a name that is no category counts as `MY_CARS`.
    currentElementNum = GetCategoryNumberForGarage(
        EnumHelper::ToEnum(ZivGameConstants::GetCarCategoryForGarage(), VehicleCategory::MY_CARS));
}

void UIMagnifyScroller::onStart() {
    if (_arrayOfElements.empty()) takeChildrenAsElements();
    ScrollToElement(currentElementNum);
    laidOutSize_ = object().require<ui::Element>().assignedRect().size();
}

void UIMagnifyScroller::keepChoiceOnResize() {
    ui::updateLayout(object());
    const Vec2 size = object().require<ui::Element>().assignedRect().size();
    // The size is compared and stored in one step, so each change is handled once. Without
    // centring again, the content would keep an offset that fitted the old size.
    if (size == std::exchange(laidOutSize_, size) || scrollRect_->isDragging()) return;
    ScrollToElement(currentElementNum);
}

int UIMagnifyScroller::GetCategoryNumberForGarage(VehicleCategory category) const {
    for (int i = 0; i < elementCount(); ++i)
        if (links::categoryOfButton(element(i)) == category) return i;
    // Also the answer when no button has the category, so it must not be read as a match.
    return 0;
}

void UIMagnifyScroller::onUpdate() {
    constexpr float kLargest = 1.05f, kFalloff = 200;
    // Also covers an empty list, so the code below can rely on a valid current element.
    if (currentElementNum >= elementCount()) return;
    keepChoiceOnResize();
    HandleNextAndPrevButon();
    findNearest();
    for (int i = 0; i < elementCount(); ++i) {
        // The enlargement is slight and narrow: 1.05 in the middle, and down to 1 at a distance of
        // 10.
        const float scale = std::max(1.0f, kLargest / (1 + std::abs(offCentre(i)) / kFalloff));
        if (Magnify) element(i).setLocalScale({scale, scale, 1});
        // With `centerInteractable`, every element that has a group is updated and only the
        // nearest takes input. Without it, only the nearest is touched, and the others keep their
        // state.
        if (auto* group = element(i).get<ui::CanvasGroup>(); group && (centerInteractable || i == minElementsNum_)) {
            group->interactable = i == minElementsNum_;
            group->alpha = 1;
        }
    }
    if (!OnlyOnClick) settle();
}

// The current element is switched on only once it is both near the middle and slow; until then the
// garage's arrows are hidden.
void UIMagnifyScroller::settle() {
    const bool atRest = std::abs(offCentre(minElementsNum_)) < snapDistance &&
                        glm::length(scrollRect_->velocity) < scrollSpeedThreshold;
    if (atRest && currentElementNum == minElementsNum_)
        switchOn(minElementsNum_);
    else
        links::hideGarageCarArrows();

    // While a chosen move or a drag is under way, the elements that pass the middle must not
    // become the choice.
    if (IsButtonScroll || scrollRect_->isDragging() || currentElementNum == minElementsNum_) return;
    currentElementNum = minElementsNum_;
    SnapToElement(minElementsNum_);
}

void UIMagnifyScroller::SmoothScrollToElement(int index, float duration) {
    if (index < 0 || index >= elementCount()) return;
    // An earlier tween or leftover speed would pull the panel away from the new target.
    tween::killAll(*_scrollingPanel);
    scrollRect_->velocity = {};
    const Vec2 target = _scrollingPanel->anchoredPosition() + Vec2(offCentre(index), 0);
    tween::moveAnchored(*_scrollingPanel, target, duration)
        .ease(tweenEase)
        .realTime()
        .onComplete([self = Ref<Carousel>(this)] {
            // The tween may end after the scroller is gone, so the reference is tested first.
            if (self) self->IsButtonScroll = false;
        });
}

void UIMagnifyScroller::ScrollToElement(int index) {
    if (elementCount() == 0) return;
    IsButtonScroll = true;
    // Stops at the ends instead of wrapping as `SnapScroll` does: with five elements, -1 gives 0
    // and 5 gives 4.
    currentElementNum = std::clamp(index, 0, elementCount() - 1);
    SnapToElement(currentElementNum);
}

void UIMagnifyScroller::step(int by) {
    ScrollToElement(currentElementNum + by);
    // Switches the toggle on at once, without waiting for `settle` to find the element at rest.
    if (elementCount() > 0) switchOn(currentElementNum);
}

void UIMagnifyScroller::switchOn(int index) const {
    if (auto* toggle = element(index).get<ui::Toggle>()) toggle->setOn(true);
}

void UIMagnifyScroller::HandleNextAndPrevButon() {
    if (!scrollingRect || elementCount() == 0) return;
    // The next button goes once the last element's centre is inside the rectangle, but the
    // previous button only once the whole first element is.
    setActiveIfAny(nextButton,
                   !IsRectTransformInside(*scrollingRect, element(elementCount() - 1).require<ui::Element>(), true));
    setActiveIfAny(prevButton, !IsRectTransformInside(*scrollingRect, element(0).require<ui::Element>(), false));
}

bool UIMagnifyScroller::IsRectTransformInside(const ui::Element& container, const ui::Element& item,
                                              bool checkOnlyCenter) {
    const Rect outer = container.screenRect(), inner = item.screenRect();
    return checkOnlyCenter ? outer.contains(inner.centre()) : outer.contains(inner.min) && outer.contains(inner.max);
}

} // namespace kb
