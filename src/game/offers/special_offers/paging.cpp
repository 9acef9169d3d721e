#include "game/offers/special_offers/paging.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/shell/widgets/carousels.hpp"

#include <optional>
#include <utility>

namespace kb {

const Saved<int>& InfiniteScrollSnapManager::startPageCounter() const {
    return isGarage ? ZivGameConstants::garage_iap_child_counter : ZivGameConstants::special_offer_child_counter;
}

int InfiniteScrollSnapManager::pageCount() const { return Container ? static_cast<int>(Container->childCount()) : 0; }

void InfiniteScrollSnapManager::initScrollView() {
    if (!Container || !scrollSnap)
        return Log::warn("The offer pages of {} have no container or strip", object().name());
    scrollSnap->Enable();
    if (auto* layout = Container->get<ui::Layout>()) layout->setEnabled(true);
    init = true;
    pageIconsList.clear();
    const int pages = pageCount();
    const bool turns = pages > 1;
    for (const Ref<ui::Button>& arrow : {prevBtn, nextBtn})
        if (arrow) arrow->object().setActive(turns);
    if (pageIconHolder) pageIconHolder->setActive(turns);
    if (turns) {
        if (prevBtn) prevBtn->onTap.subscribe(this, [this] { ShowPrevOffer(); });
        if (nextBtn) nextBtn->onTap.subscribe(this, [this] { ShowNextOffer(); });
        if (!scrollSnap->object().get<InfiniteScroll>()) scrollSnap->object().add<InfiniteScroll>();
    } else {
        scrollSnap->Disable();
    }
    if (scrollRect) scrollRect->bounded = true;
    for (int page = 0; page < pages && pageIconHolder && pageIconPrefab; ++page)
        pageIconsList.push_back(&pageIconPrefab.instantiate(pageIconHolder.get()));

    scrollSnap->Init();
    scrollSnap->elementSelected.subscribe(this, [this](int) { markPage(); });
    scrollSnap->SnapToElement(0);

    const Saved<int>& counter = startPageCounter();
    if (counter >= pages || counter < 0) counter = 0;
    offerIndex = counter;
    scrollSnap->ScrollToElement(offerIndex);
    counter = offerIndex + 1;
    markPage();
    makeCarsAhead();
}

void InfiniteScrollSnapManager::markPage() {
    for (int i = 0; i < std::ssize(pageIconsList); ++i) {
        Object* icon = pageIconsList[static_cast<std::size_t>(i)].get();
        if (icon && icon->childCount() > 0) icon->child(0).setActive(i == offerIndex);
    }
}

int InfiniteScrollSnapManager::ValidateOfferIndex(int index) const {
    const int pages = pageCount();
    if (index < 0) return index + pages;
    if (index >= pages) return index - pages;
    return index;
}

void InfiniteScrollSnapManager::ShowNextOffer() {
    offerIndex = ValidateOfferIndex(offerIndex + 1);
    if (scrollSnap) scrollSnap->ScrollNext();
    markPage();
    makeCarsAhead();
}

void InfiniteScrollSnapManager::ShowPrevOffer() {
    offerIndex = ValidateOfferIndex(offerIndex - 1);
    if (scrollSnap) scrollSnap->ScrollPrev();
    markPage();
    makeCarsAhead();
}

/// The pictures of a pack's cars are painted as its page first shows, and their meshes made then: those of the next
/// page, which a tap on Next turns in, are made ahead on the fleet's thread while this one is looked at. Those of pages
/// further off are let go of once the new ones are asked for, the new holder made before the old one goes so that a
/// car kept on is not let go of meanwhile. Not in the garage, which makes its own cars ahead, and holds enough.
void InfiniteScrollSnapManager::makeCarsAhead() {
    if (!scrollSnap || isGarage) return;
    const std::vector<Ref<Object>>& pages = scrollSnap->_arrayOfElements;
    std::vector<IAPPackId> packs;
    packsToPaint_.clear();
    // The page on show too: its pictures are painted as it turns in, after the tap that asks for the next.
    for (const int step : {0, 1}) {
        const int index = ValidateOfferIndex(offerIndex + step);
        if (index < 0 || index >= std::ssize(pages) || !pages[static_cast<std::size_t>(index)]) continue;
        const Object& page = *pages[static_cast<std::size_t>(index)];
        std::optional<IAPPackId> pack;
        if (const auto* seller = page.getInChildren<CarPackPage>(Search::IncludeInactive))
            pack = seller->pack;
        else if (const auto* card = page.getInChildren<StorePackButton>(Search::IncludeInactive))
            pack = card->pack;
        if (!pack) continue;
        packs.push_back(*pack);
        if (step == 1) packsToPaint_.push_back(*pack);
    }
    carsAhead_ = links::packCarsAhead(packs);
    askedThisFrame_ = true;
}

/// The next page's cars' pictures are painted while this one is looked at, one a frame once their meshes are made, so
/// that the turn that shows them draws them as it would a still picture. Only while the pages stand still: not in the
/// frame of a turn or of the pages' opening, which draws the page that turns in, nor while the strip glides.
void InfiniteScrollSnapManager::onUpdate() {
    const Vec2 position =
        scrollSnap && scrollSnap->_scrollingPanel ? scrollSnap->_scrollingPanel->anchoredPosition() : Vec2(0);
    const bool still = glm::all(glm::lessThan(glm::abs(position - lastPosition_), Vec2(0.5f)));
    lastPosition_ = position;
    if (std::exchange(askedThisFrame_, false) || !still || packsToPaint_.empty()) return;
    links::paintPackCarAhead(packsToPaint_);
}

void InfiniteScrollSnapManager::SnapToOffer(int id) {
    if (scrollSnap) scrollSnap->SnapToElement(id);
}

void InfiniteScrollSnapManager::OnClose() {
    init = false;
    carsAhead_.reset();
    packsToPaint_.clear();
    if (pageIconHolder)
        for (Object* icon : std::vector(pageIconHolder->children())) icon->destroyNow();
    for (const Ref<ui::Button>& arrow : {prevBtn, nextBtn})
        if (arrow) arrow->onTap.clear();
    pageIconsList.clear();
    if (!scrollSnap) return;
    scrollSnap->removeOldItems();
    scrollSnap->elementSelected.unsubscribe(this);
    scrollSnap->Disable();
    if (scrollRect) scrollRect->bounded = true;
}

void PageCarousel::onEnable() { rutine_ = run(cycle()); }

Routine PageCarousel::cycle() {
    co_await seconds(2);
    while (true) {
        if (!object().activeInHierarchy()) co_return;
        if (GoToScreen) {
            try {
                GoToScreen(pageIndex);
            } catch (const std::exception& error) {
                Log::info("The carousel could not turn to page {}: {}", pageIndex, error.what());
            }
        }
        time = Delay;
        while (time >= 0) {
            co_await nextFrame();
            time -= Time::deltaTime();
        }
        pageIndex = labels.empty() ? pageIndex + 1 : (pageIndex + 1) % static_cast<int>(labels.size());
    }
}

void PageCarousel::selectPage(int index) {
    if (!rutine_.running()) return;
    rutine_.stop();
    pageIndex = index;
    rutine_ = run(cycle());
}

void PageCarousel::OnSelection() { Log::debug("Selected Index: {}", pageIndex); }

void HorizontalScrollSnapCircular::onAwake() {
    if (content1) content1InitialPosition = content1->anchoredPosition();
    if (content2) content2InitialPosition = content2->anchoredPosition();
}

void HorizontalScrollSnapCircular::resetSpeeds() {
    initialSpeed = 1.8f * width;
    minSpeed = 0.2f * width;
    speed = initialSpeed;
}

void HorizontalScrollSnapCircular::onStart() {
    if (!content1 || !content2) return Log::warn("The endless strip {} lacks a strip", object().name());
    width = content1->size().x;
    resetSpeeds();
    content1InitialPosition = content1->anchoredPosition();
    markLabel(0);
    startTime = Time::time();
    waiting_ = true;
    started_ = true;
}

/// Every enable starts again from rest; the strip moves once the first wait is over.
void HorizontalScrollSnapCircular::onEnable() {
    isScrolling = false;
    waiting_ = true;
    resetSpeeds();
    if (content1) content1->setAnchoredPosition(content1InitialPosition);
    if (content2) content2->setAnchoredPosition(content2InitialPosition);
    markLabel(0);
    startTime = Time::time();
}

void HorizontalScrollSnapCircular::onDisable() { cancelInvoke("ResumeScrolling"); }

void HorizontalScrollSnapCircular::onUpdate() {
    if (!started_ || !content1 || !content2 || Time::time() - startTime < initialDelay) return;
    if (std::exchange(waiting_, false)) isScrolling = true;
    if (isScrolling) {
        for (const Ref<ui::Element>& strip : {content1, content2})
            strip->setAnchoredPosition(strip->anchoredPosition() - Vec2(speed * Time::deltaTime(), 0));
        speed *= speed < initialSpeed * 2 / 3 ? decelerationRate : decelerationRateTillMidWay;
        speed = std::clamp(speed, minSpeed, initialSpeed);
    }
    if (content1->anchoredPosition().x <= -width / 2) {
        content2->setAnchoredPosition(content1InitialPosition);
        content1->setAnchoredPosition({content2->anchoredPosition().x + width, content1->anchoredPosition().y});
        settle(1);
    } else if (content2->anchoredPosition().x <= -width / 2) {
        content1->setAnchoredPosition(content1InitialPosition);
        content2->setAnchoredPosition({content1->anchoredPosition().x + width, content2->anchoredPosition().y});
        settle(0);
    }
}

void HorizontalScrollSnapCircular::settle(int label) {
    markLabel(label);
    isScrolling = false;
    invoke("ResumeScrolling", 3, [this] { ResumeScrolling(); });
}

/// The pause after a wrap is over: the strip glides on to the next page.
void HorizontalScrollSnapCircular::ResumeScrolling() {
    isScrolling = true;
    speed = initialSpeed;
}

void HorizontalScrollSnapCircular::markLabel(int index) {
    for (int i = 0; i < std::ssize(labels); ++i)
        if (const Ref<ui::Image>& label = labels[static_cast<std::size_t>(i)]) label->setEnabled(i == index);
}

void MatchScreenWidth::onAwake() {
    if (auto* rect = object().get<ui::Element>())
        rect->setSize({static_cast<float>(Screen::width()) + 50, rect->size().y});
}

} // namespace kb
