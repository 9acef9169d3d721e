#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/pointer.hpp"

namespace kb {

/// Makes the scroll view on its object a row or column of pages, which it snaps and glides to. Add it
/// before the view, so that the mouse wheel turns whole pages.
class ScrollSnapRect : public Component, public ui::PointerHandler {
public:
    /// How an icon of the page indicator looks.
    struct PageMark {
        Color color;
        Vec2 size;
    };

    // Read when it initialises.
    int startingPage = 0;
    /// 0 for one page for each child of the content.
    int _pageCount = 0;
    bool initOnStart = true;

    /// For the owner: the focused item of the starting page.
    int levelFocusIndex = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    /// The share of the remaining way that a glide covers in a second.
    float decelerationRate = 10;

    Ref<Object> prevButton;
    Ref<Object> nextButton;
    /// The indicator needs all three, and one child of the holder for each page.
    Ref<Object> pageSelectionIcons;
    std::optional<PageMark> unselectedPage, selectedPage;
    /// The first shows on the last page, and the other two on the first.
    Ref<Object> AlsoPlayText, SpecialOffer, XPBar;

    /// The page that is shown, or being glided to.
    int _currentPage = 0;
    bool isInited = false;

    void init();
    void LerpToPage(int aPageIndex);
    void NextScreen();
    void PreviousScreen();
    /// Stops drags; the arrows still work.
    void disableScroll();
    /// Whether the pages are held or gliding.
    bool moving() const { return gliding_ || held_; }

    void onBeginDrag(const ui::Pointer&) override;
    void onDrag(const ui::Pointer&) override;
    void onEndDrag(const ui::Pointer&) override;
    bool onScroll(float notches) override;

private:
    void onStart() override;
    void onUpdate() override;
    /// The academy's level list reports its arrows, while it is up.
    static void reportArrow(const std::string& buttonName);

    void SetPagePositions();
    void SetPage(int page);
    void InitPageSelection();
    void SetPageSelection(int page);
    int GetNearestPage() const;
    int clamped(int page) const { return std::max(std::min(page, _pageCount - 1), 0); }
    int axis() const { return horizontal_ ? 0 : 1; }
    int viewLength() const;
    void glide();
    void showPageElements() const;

    Ref<ui::ScrollView> view_;
    Ref<ui::Element> container_;
    bool horizontal_ = true;
    int pageLength_ = 0;
    /// The content's position that shows each page.
    std::vector<Vec2> pagePositions_;
    bool gliding_ = false;
    bool held_ = false;
    bool dragging_ = false;
    double dragStartedAt_ = 0;
    Vec2 dragStart_{0};
    std::vector<Ref<ui::Image>> marks_;
    int markedPage_ = -1;
};

} // namespace kb
