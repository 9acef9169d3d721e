#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/saved.hpp"

#include <memory>
#include <vector>

namespace kb {

class SnapScroll;

/// Turns the cards in a container into pages of a snapping strip, with arrows, a row of page marks and ends that
/// wrap round. Each opening starts one page further on than the last, separately in the garage and on the home.
class InfiniteScrollSnapManager : public Component {
public:
    /// The pages; the scroll view's content.
    Ref<Object> Container;
    Ref<ui::Button> prevBtn, nextBtn;
    Ref<ui::ScrollView> scrollRect;
    Ref<SnapScroll> scrollSnap;
    Ref<Object> pageIconHolder;
    /// A page mark; its first child shows that it is the current page.
    Template pageIconPrefab;
    /// The current page, as the arrows move it.
    int offerIndex = 0;
    bool isGarage = false;
    std::vector<Ref<Object>> pageIconsList;
    bool init = true;

    void initScrollView();
    void ShowNextOffer();
    void ShowPrevOffer();
    void OnClose();
    void SnapToOffer(int id);
    int ValidateOfferIndex(int index) const;
    int pageCount() const;

private:
    const Saved<int>& startPageCounter() const;
    void markPage();
    void makeCarsAhead();
    void onUpdate() override;

    std::shared_ptr<const void> carsAhead_;
    /// The packs of the next page, whose cars' pictures are painted ahead, one a frame while the strip stands still.
    std::vector<IAPPackId> packsToPaint_;
    bool askedThisFrame_ = false;
    /// Where the strip stood in the frame before.
    Vec2 lastPosition_{0};
};

/// Turns a pager by itself, a page every `Delay` seconds after a first wait of 2.
class PageCarousel : public Component {
public:
    /// Turns to a page; what a pagination widget does.
    std::function<void(int page)> GoToScreen;
    float Delay = 3;
    int pageIndex = 0;
    /// The page marks; only their number is read.
    std::vector<Ref<Object>> labels;
    float time = 0;

    void selectPage(int index);
    void OnSelection();

private:
    void onEnable() override;
    Routine cycle();

    RoutineHandle rutine_;
};

/// Two strips of equal width side by side, that glide left and wrap round into an endless strip, pausing on each.
class HorizontalScrollSnapCircular : public Component {
public:
    Ref<ui::Element> content1, content2;
    float initialSpeed = 900;
    float minSpeed = 200;
    float speed = 200;
    float decelerationRate = 0.93f;
    float decelerationRateTillMidWay = 0.96f;
    float width = 0;
    bool isScrolling = false;
    Vec2 content1InitialPosition{0}, content2InitialPosition{0};
    /// Seconds after each start or enable before the strip moves.
    float initialDelay = 2;
    double startTime = 0;
    /// The page marks; one is lit.
    std::vector<Ref<ui::Image>> labels;

    void ResumeScrolling();

private:
    void onAwake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    void resetSpeeds();
    void markLabel(int index);
    void settle(int label);

    bool started_ = false;
    bool waiting_ = true;
};

/// Widens its widget to the screen, and a little more.
class MatchScreenWidth : public Component {
private:
    void onAwake() override;
};

} // namespace kb
