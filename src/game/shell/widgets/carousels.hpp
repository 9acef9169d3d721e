#pragma once

#include "engine/ui/pointer.hpp"
#include "game/data/game_enums.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

/// What the two carousels share. Each sits on a scroll view whose content has a child for each
/// element, and selects the one that is nearest to a centre mark. They run in real time.
class Carousel : public Component {
public:
    /// The scroll view's content and its children, if left empty.
    Ref<ui::Element> _scrollingPanel;
    std::vector<Ref<Object>> _arrayOfElements;
    /// The scroll view's own middle, if left empty.
    Ref<Object> _center;
    bool Magnify = true;
    /// It moves only when code tells it to.
    bool OnlyOnClick = false;
    /// A scroll that code asked for is under way.
    bool IsButtonScroll = false;
    int currentElementNum = 0;

    /// The nearest element, counted from 1.
    int GetResults() const { return minElementsNum_ + 1; }

protected:
    void attachToScrollView();
    void takeChildrenAsElements();
    int elementCount() const { return static_cast<int>(_arrayOfElements.size()); }
    Object& element(int index) const { return *_arrayOfElements.at(static_cast<std::size_t>(index)); }
    /// How far the content must move along the axis to centre that element.
    float offCentre(int index) const;
    void findNearest();

    Ref<ui::ScrollView> scrollRect_;
    int axis_ = 0;
    int minElementsNum_ = 0;
};

/// Moves the elements of its scroll view's content round, so that the row has no ends.
class InfiniteScroll : public Component {
    void onLateUpdate() override;
};

/// A paged carousel: a drag turns one page at most, and the ends wrap round.
class SnapScroll : public Carousel, public ui::PointerHandler {
public:
    float normalScale = 1;
    float selectedScale = 1;
    /// Pixels of drag that turn the page.
    float scrollThreshold = 100;
    float ScrollSpeed = 5.5f;
    /// Shifts the resting place, in element sizes.
    float snapFactor = 0;
    /// A glide has arrived within an element's size divided by this.
    float _centerFactor = 3;
    bool autoInit = true;
    Event<int> elementSelected;

    void Init();
    void Enable();
    void Disable();
    void removeOldItems();

    /// Raises no event.
    void SnapToElement(int index);
    void ScrollToElement(int index);
    void ScrollNext() { ScrollToElement(currentElementNum + 1); }
    void ScrollPrev() { ScrollToElement(currentElementNum - 1); }
    /// Announces the selection, if it is not the one before.
    void ValidateElement();
    /// One frame's glide towards that position of the content.
    void ScrollingElements(float target);

    void onDrag(const ui::Pointer& pointer) override;
    void onEndDrag(const ui::Pointer&) override;

private:
    void onStart() override;
    void onUpdate() override;
    void select(int index);
    float sizeOf(int index) const;

    int previousElementNum_ = -1;
    bool isDragging_ = false;
    bool infiniteScrollerDestroyed_ = false;
    Vec2 totalDrag_;
};

/// A bar of categories, each element with a `Toggle` and a `CanvasGroup`. Only the one at the centre
/// takes taps, and settling on it switches it on.
class UIMagnifyScroller : public Carousel {
public:
    static inline Ref<UIMagnifyScroller> _inst;

    bool centerInteractable = true;
    /// It has settled when the nearest element is closer than this and the view is slower than the threshold.
    float snapDistance = 20;
    float scrollSpeedThreshold = 15;
    float tweenDuration = 0.35f;
    Ease tweenEase = Ease::OutCubic;
    /// The visible part of the bar.
    Ref<ui::Element> scrollingRect;
    Ref<Object> nextButton, prevButton;

    /// 0 if no element has that category.
    int GetCategoryNumberForGarage(VehicleCategory category) const;
    void SmoothScrollToElement(int index, float duration);
    void SnapToElement(int index) { SmoothScrollToElement(index, tweenDuration); }
    void ScrollToElement(int index);
    void ScrollNext() { step(1); }
    void ScrollPrev() { step(-1); }
    void HandleNextAndPrevButon();
    static bool IsRectTransformInside(const ui::Element& container, const ui::Element& item, bool checkOnlyCenter);

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void step(int by);
    void switchOn(int index) const;
    void settle();
    /// Centres the chosen element again when the strip's size changes, which moves its middle, not the choice.
    void keepChoiceOnResize();

    Vec2 laidOutSize_{0};
};

} // namespace kb
