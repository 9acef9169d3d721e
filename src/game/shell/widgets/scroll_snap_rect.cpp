/*
 * Rests a scroll view's content on whole pages, each as long as the view, and glides between them.
 * init lays out the pages and must come before a glide can start. Arrows, the wheel and the end of
 * a drag only choose `_currentPage`; onUpdate then moves the content there in unscaled time.
 * `_currentPage` is thus the page aimed at, while the page marks follow the one nearest to the
 * content. While a drag holds the content, the update does not pull it to a page.
 */
#include "game/shell/widgets/scroll_snap_rect.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/data/links.hpp"

namespace kb {
namespace {

/// Nearer than this, the content is on its page.
constexpr float kArrivalDistance = 0.5f;

void dress(ui::Image& mark, const ScrollSnapRect::PageMark& look) {
    mark.color = look.color;
    mark.object().require<ui::Element>().setSize(look.size);
}

} // namespace

void ScrollSnapRect::onStart() {
    if (initOnStart) init();
}

void ScrollSnapRect::init() {
    view_ = object().require<ui::ScrollView>();
    container_ = view_->content;
    if (_pageCount == 0) _pageCount = container_->object().childCount();
    // Vertical only if the view scrolls that way and not sideways; with both or neither set, the
    // pages run horizontally.
    horizontal_ = view_->horizontal || !view_->vertical;
    // The order matters: SetPage needs the positions to place the content and the marks to show
    // the choice.
    SetPagePositions();
    InitPageSelection();
    SetPage(startingPage);
    // init may run again, and a second subscription would make one tap turn two pages.
    if (!isInited) {
        if (nextButton) nextButton->require<ui::Button>().onTap.subscribe(this, &ScrollSnapRect::NextScreen);
        if (prevButton) prevButton->require<ui::Button>().onTap.subscribe(this, &ScrollSnapRect::PreviousScreen);
    }
    isInited = true;
    showPageElements();
}

int ScrollSnapRect::viewLength() const { return static_cast<int>(object().require<ui::Element>().size()[axis()]); }

void ScrollSnapRect::SetPagePositions() {
    // Kept as a whole number from the same function that onUpdate compares with, so a fractional
    // view size does not cause a new layout every frame.
    pageLength_ = viewLength();
    const int contentLength = _pageCount * pageLength_;
    const Vec2 along = horizontal_ ? Vec2(1, 0) : Vec2(0, 1);
    const Vec2 across = 1.0f - along;
    const auto span = [&](ui::Element& element, int length) {
        // Along the axis the element is anchored at the middle; across it, the anchors stretch
        // from edge to edge of the parent.
        element.setAnchors(along / 2.0f, along / 2.0f + across);
        element.setSize(along * static_cast<float>(length));
    };
    span(*container_, contentLength);

    pagePositions_.clear();
    // Vertical pages run downwards, which is the negative direction of y.
    const Vec2 onwards = horizontal_ ? along : -along;
    for (int page = 0; page < _pageCount; ++page) {
        // Three pages of 100 lie at -100, 0 and 100 from the content's middle: 0 - 150 + 50 = -100
        // for the first.
        const Vec2 position = onwards * static_cast<float>(page * pageLength_ - contentLength / 2 + pageLength_ / 2);
        // The content moves the opposite way to bring a page to the middle, so the first page
        // above is stored as 100.
        pagePositions_.push_back(-position);
        // A page count set higher than the number of children still gets its positions, but there
        // is no child to lay out.
        if (page >= container_->object().childCount()) continue;
        auto& element = container_->object().child(page).require<ui::Element>();
        span(element, pageLength_);
        element.setAnchoredPosition(position);
    }
}

// Jumps without a glide and ends one that is under way.
void ScrollSnapRect::SetPage(int page) {
    gliding_ = false;
    _currentPage = clamped(page);
    if (pagePositions_.empty()) return;
    container_->setAnchoredPosition(pagePositions_[_currentPage]);
    // Speed left over from a drag would carry the content off the page again.
    view_->velocity = {};
    SetPageSelection(_currentPage);
}

// Sets only the goal. A second call during a glide counts from that goal, so two quick taps on an
// arrow go two pages on.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
    if (!isInited || pagePositions_.empty()) return;
    _currentPage = clamped(aPageIndex);
    gliding_ = true;
}

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
    reportArrow("right_arrow");
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    reportArrow("left_arrow");
}

void ScrollSnapRect::reportArrow(const std::string& buttonName) { links::academyListTapped(buttonName); }

void ScrollSnapRect::disableScroll() {
    // Looked up here instead of through `view_`, so it works before init too.
    auto& view = object().require<ui::ScrollView>();
    view.horizontal = view.vertical = false;
}

void ScrollSnapRect::InitPageSelection() {
    marks_.clear();
    markedPage_ = -1;
    // The marks are indexed by page, so unless there is exactly one icon for each page the list
    // stays empty, and SetPageSelection then does nothing.
    if (!unselectedPage || !selectedPage || !pageSelectionIcons || pageSelectionIcons->childCount() != _pageCount)
        return;
    for (Object* icon : pageSelectionIcons->children())
        dress(*marks_.emplace_back(icon->require<ui::Image>()), *unselectedPage);
}

// Remembering the marked page means only the old and the new mark are changed, and a repeated call
// costs nothing.
void ScrollSnapRect::SetPageSelection(int page) {
    if (marks_.empty() || page == markedPage_) return;
    if (markedPage_ >= 0) dress(*marks_[markedPage_], *unselectedPage);
    dress(*marks_[page], *selectedPage);
    markedPage_ = page;
}

// If two pages are equally near, the earlier one is taken.
int ScrollSnapRect::GetNearestPage() const {
    if (pagePositions_.empty()) return _currentPage;
    const auto distance = [at = container_->anchoredPosition()](Vec2 page) { return glm::distance(page, at); };
    return static_cast<int>(std::ranges::min_element(pagePositions_, {}, distance) - pagePositions_.begin());
}

void ScrollSnapRect::onBeginDrag(const ui::Pointer&) {
    held_ = true;
    // `dragging_` stays false until the first onDrag, which is where the start of the swipe is
    // recorded.
    gliding_ = dragging_ = false;
}

void ScrollSnapRect::onDrag(const ui::Pointer&) {
    if (!isInited) return;
    // The first drag event finds the flag false and records the time and place; the later ones
    // only move the mark.
    if (std::exchange(dragging_, true)) return SetPageSelection(GetNearestPage());
    dragStartedAt_ = Time::realTime();
    dragStart_ = container_->anchoredPosition();
}

void ScrollSnapRect::onEndDrag(const ui::Pointer&) {
    held_ = false;
    if (!std::exchange(dragging_, false)) return;
    const Vec2 moved = container_->anchoredPosition() - dragStart_;
    // Positive means onwards: content dragged left from 0 to -80 gives 80, and so does vertical
    // content moved up by 80.
    const float travel = horizontal_ ? -moved.x : moved.y;
    // A quick swipe turns one page from `_currentPage`, which the drag has not changed. A swipe of
    // a whole page or more therefore goes to the nearest page instead.
    const bool isFastSwipe = Time::realTime() - dragStartedAt_ < fastSwipeThresholdTime &&
                             std::abs(travel) > static_cast<float>(fastSwipeThresholdDistance) &&
                             std::abs(travel) < static_cast<float>(pageLength_);
    if (!isFastSwipe)
        LerpToPage(GetNearestPage());
    else if (travel > 0)
        NextScreen();
    else
        PreviousScreen();
}

bool ScrollSnapRect::onScroll(float notches) {
    // Ignored during a glide, so a fast spin of the wheel turns one page at a time.
    if (!gliding_ && !held_) LerpToPage(_currentPage + (notches < 0 ? 1 : -1));
    return true;
}

void ScrollSnapRect::onUpdate() {
    if (!isInited || pagePositions_.empty()) return;
    if (viewLength() != pageLength_) { // the window has been resized
        SetPagePositions();
        // The old positions no longer fit, so the content jumps to its page, which also completes
        // a glide cut short by the resize.
        SetPage(_currentPage);
    } else if (gliding_) {
        glide();
    } else if (!held_ &&
               glm::distance(container_->anchoredPosition(), pagePositions_[_currentPage]) > kArrivalDistance) {
        SetPage(GetNearestPage()); // the view has been told to show one of its items
    }
    showPageElements();
}

void ScrollSnapRect::glide() {
    const Vec2 target = pagePositions_[_currentPage];
    // At a rate of 10, a frame of 0.02 s covers a fifth of the remaining way, so the glide slows
    // as it nears. The limit of 1 stops a long frame from overshooting.
    const float step = std::min(decelerationRate * Time::unscaledDeltaTime(), 1.0f);
    container_->setAnchoredPosition(glm::mix(container_->anchoredPosition(), target, step));
    SetPageSelection(GetNearestPage());
    // Steps by a fraction only come closer and closer, so the last bit is a jump, which also ends
    // the glide.
    if (glm::distance(container_->anchoredPosition(), target) < kArrivalDistance) SetPage(_currentPage);
}

void ScrollSnapRect::showPageElements() const {
    const bool isFirst = _currentPage == 0;
    const bool isLast = !isFirst && _currentPage >= _pageCount - 1;
    setActiveIfAny(prevButton, !isFirst);
    setActiveIfAny(nextButton, !isLast);
    // Pages in between leave the three objects below as they were; they change only when an end is
    // chosen.
    if (!isFirst && !isLast) return;
    setActiveIfAny(AlsoPlayText, isLast);
    setActiveIfAny(SpecialOffer, isFirst);
    setActiveIfAny(XPBar, isFirst);
}

} // namespace kb
