/*
 * Offers one decal or neon at the level end, previews it on the car and sells it for coins or a
 * video, moving on to another option with each showing. Turning the panel on checks that something
 * is left to offer, then a short routine chooses the option, dresses the car, fills the texts and
 * reports the showing. The purchase methods only ask the car; the panel changes when the car's
 * selected event comes back, and turning the panel off ends that subscription and restores the
 * car. The row decides which of the two kinds is at work, and its two counters carry the rotation
 * from one showing to the next.
 */
#include "game/results/upsells/looped_option_upsell.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/screens.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// Decals have no first tagline: with the null pointer here, showTexts never takes that branch for
// them.
const LoopedOptionRow kDecal{.kind = CustomiseOptions::DECALS,
                             .loopCounter = &DecalLoopCounter,
                             .indexCounter = &DecalUpsellIndexCounter,
                             .itemType = "decal",
                             .numberParameter = "decal_no",
                             .videoType = "decal_video_levelend",
                             .buttonName = "decals",
                             .chapterAsStored = false,
                             .coinTapReported = false,
                             .firstTaglineKey = {},
                             .firstTaglineShown = nullptr};
const LoopedOptionRow kNeon{.kind = CustomiseOptions::NEONS,
                            .loopCounter = &NeonLoopCounter,
                            .indexCounter = &NeonUpsellIndexCounter,
                            .itemType = "neon",
                            .numberParameter = "neon_no",
                            .videoType = "neon_video_levelend",
                            .buttonName = "neon",
                            .chapterAsStored = true,
                            .coinTapReported = true,
                            .firstTaglineKey = "Level.end.Neonupsell.header3",
                            .firstTaglineShown = &IfNeonUpsellShown};

/// Video price 1 reads "1 video", more "n videos".
std::string videoKey(int videos) { return videos > 1 ? "Videos.Text" : "Video.Text"; }

// An empty list gives an empty key, which setKeyIfAny ignores, so the text keeps what it had.
std::string drawn(const std::vector<std::string>& keys) { return keys.empty() ? std::string{} : rng().pick(keys); }

template <class Widget> void showIf(const Ref<Widget>& widget, bool show) {
    if (widget) widget->object().setActive(show);
}

void setKeyIfAny(const Ref<ui::Text>& text, const std::string& key, std::vector<std::string> arguments = {}) {
    if (text && !key.empty()) text->setKey(key, std::move(arguments));
}

} // namespace

const LoopedOptionRow& decalOfferRow() { return kDecal; }
const LoopedOptionRow& neonOfferRow() { return kNeon; }

namespace optionLoop {

// Only reads the counters, so it can be asked without using up a turn. The loop counter counts
// options stepped over, owned ones included, and the offers end after two rounds' worth: with 4
// options, once it reaches 8. The number returned is the lowest one not owned, not the one that
// next will choose; the callers here use only its sign.
int available(const LoopedOptionRow& row, int count, const Owned& owned) {
    if (count <= 0 || *row.loopCounter >= 2 * count) return -1;
    for (int number = 0; number < count; ++number) {
        if (!owned(number)) return number;
    }
    return -1;
}

// Takes a turn: both counters move on. With 4 options, the index at 1 and option 2 owned, it steps
// over 2 and offers 3, which adds 2 to the loop counter and leaves the index at 3.
int next(const LoopedOptionRow& row, int count, const Owned& owned) {
    if (available(row, count, owned) < 0) return -1;
    int last = *row.indexCounter;
    // The first offer starts from option 0, as does a counter that no offer could have left; one already owned is
    // never offered for sale again.
    if (last < 0 || last >= count) last = -1;
    // Ends: some option is not owned.
    for (int candidate = last + 1;; ++candidate) {
        *row.loopCounter = *row.loopCounter + 1;
        // Wraps past the end: after option 3 of 4, candidates 4 and 5 stand for options 0 and 1.
        const int number = candidate % count;
        if (!owned(number)) {
            *row.indexCounter = number;
            return number;
        }
    }
}

} // namespace optionLoop

// Zero without a car, which makes the availability check fail before any option is looked at.
int LoopedOptionUpsell::count() const {
    if (!car_) return 0;
    return static_cast<int>(row->kind == CustomiseOptions::DECALS ? car_->_decalIcons.size() : car_->neonPreset.size());
}

bool LoopedOptionUpsell::owned(int number) const { return car_ && car_->isOptionUnlocked(number, row->kind); }

// The price comes from the record of CurrentCar, not from the car on the stage. Before an option
// is chosen, or when the list is too short for it, a default price is returned instead of reading
// outside the list.
CustomOptionPricing LoopedOptionUpsell::price() const {
    const _DynamicCarProperties& record = CarDynamicData::find(CurrentCar);
    const PriceList& prices = row->kind == CustomiseOptions::DECALS ? record._DecalsPricing : record._NeonPricing;
    if (offered_ < 0 || offered_ >= static_cast<int>(prices.size())) return {};
    return prices[offered_];
}

// When there is a stage, only its model counts, even if it has none; the shared instance serves
// panels without a stage.
CarCustomisation* LoopedOptionUpsell::onStage() const {
    if (!stage) return CarCustomisation::instance.get();
    Object* model = stage->model();
    return model ? model->get<CarCustomisation>() : nullptr;
}

// Looks the car up afresh instead of using car_, which is set only when the panel is turned on, so
// this can be asked beforehand.
bool LoopedOptionUpsell::isAvailable() const {
    const CarCustomisation* car = onStage();
    if (!car) return false;
    const int options =
        static_cast<int>(row->kind == CustomiseOptions::DECALS ? car->_decalIcons.size() : car->neonPreset.size());
    return optionLoop::available(*row, options, [&](int n) { return car->isOptionUnlocked(n, row->kind); }) >= 0;
}

void LoopedOptionUpsell::onAwake() {
    // The first panel of each kind to wake takes the slot, and later ones leave it alone.
    Ref<LoopedOptionUpsell>& first = row->kind == CustomiseOptions::DECALS ? decalInstance : neonInstance;
    if (!first) first = this;
}

void LoopedOptionUpsell::onEnable() {
    // The car must be set before the check below, since count and owned both read it. Clearing the
    // number keeps an earlier showing's option from being bought or priced before the new one is
    // chosen.
    car_ = onStage();
    offered_ = -1;
    setActiveIfAny(offerPanel, false);
    if (optionLoop::available(*row, count(), [this](int n) { return owned(n); }) < 0) {
        // Nothing is left to offer, so no routine starts and the offer panel stays off.
        if (handBack) handBack();
        return;
    }
    run(showcase());
    // The first-use flag is read once here, so it has to be set before the panel is turned on for
    // the darkening to start.
    if (firstUse_)
        run(darkenAfterAWhile());
    else
        setActiveIfAny(firstUseCoinButton, false);
}

// If the panel goes off during the half second before the offer is set up, the number is still -1:
// no preview was put on, and there is none to take off.
void LoopedOptionUpsell::onDisable() {
    if (!car_) return;
    (row->kind == CustomiseOptions::DECALS ? car_->DecalSelected : car_->NeonSelected).unsubscribe(this);
    // A preview that was not bought comes off the car again.
    if (offered_ < 0) return;
    if (row->kind == CustomiseOptions::DECALS) {
        car_->CheckIfDecalNumberChanged();
        car_->SetDecalMaterial(car_->_decalNumber());
    } else {
        car_->CheckIfNeonNumberChanged();
        car_->SetNeonLights(car_->_neonNumber());
    }
}

Routine LoopedOptionUpsell::showcase() {
    co_await seconds(0.5f);
    // Half a second has passed since the car was looked up, so it is checked again before use.
    if (!car_) co_return;
    (row->kind == CustomiseOptions::DECALS ? car_->DecalSelected : car_->NeonSelected).subscribe(this, [this] {
        // This is the one place that leads to the bought state; the purchase methods do not change
        // the panel themselves.
        applied();
    });
    setActiveIfAny(offerPanel, true);
    setUpOffer();
    // The texts and the report name the option chosen, and its price, only now that both are known.
    showTexts();
    report("shown", false);
}

Routine LoopedOptionUpsell::darkenAfterAWhile() {
    co_await seconds(4);
    setActiveIfAny(firstUseFade, true);
    setActiveIfAny(firstUseLeftBlocker, true);
}

// Each call takes a turn in the rotation, so it belongs to one showing and must not be used to
// redraw the panel.
void LoopedOptionUpsell::setUpOffer() {
    offered_ = optionLoop::next(*row, count(), [this](int n) { return owned(n); });
    if (offered_ < 0) return;
    if (row->kind == CustomiseOptions::DECALS) {
        if (optionImage) optionImage->sprite = car_->GetDecalIcon(offered_);
        car_->SetDecalForPreview(offered_);
        car_->SetDecalMaterial(offered_);
    } else {
        if (optionImage) {
            // Full alpha keeps the swatch opaque whatever alpha the preset's colour carries.
            Color color = car_->neonPreset[offered_].neonColor;
            color.a = 1;
            optionImage->color = color;
        }
        car_->SetNeonForPreview(offered_);
        car_->SetNeonLights(offered_);
        const bool bus = GetCarTypeForUpsell(car_->thisCar._CarName) == "BUS";
        setActiveIfAny(busIcon, bus);
        setActiveIfAny(carIcon, !bus);
    }
    showIf(optionImage, true);
    const CustomOptionPricing cost = price();
    if (coinText) coinText->setNumber(cost.Coins);
    // A price of zero hides its button, so an option priced only in coins shows no video button.
    // The first-use form keeps both hidden, because it has a coin button of its own.
    showIf(videoButton, cost.VideoAds > 0 && !firstUse_);
    showIf(coinButton, cost.Coins > 0 && !firstUse_);
    setActiveIfAny(allSetButton, false);
}

void LoopedOptionUpsell::showTexts() {
    const bool general = isFollowingGenerlFlowInGameOver;
    // The row's first tagline wins over the other two cases and is used up by one showing: its
    // flag becomes 1 even when there is no text to put it in.
    if (row->firstTaglineShown && *row->firstTaglineShown == 0) {
        setKeyIfAny(taglineText, std::string(row->firstTaglineKey));
        *row->firstTaglineShown = 1;
    } else if (firstUse_) {
        setKeyIfAny(taglineText, "FTUE.DecalText");
    } else {
        setKeyIfAny(taglineText, drawn(general ? taglineKeys : onboardTaglineKeys));
    }
    const int videos = price().VideoAds;
    setKeyIfAny(videoText, videoKey(videos), {std::to_string(videos)});
    // The onboarding lines are used only outside both the general flow and the first-use form.
    setKeyIfAny(readyText, drawn(!firstUse_ && !general ? onboardReadyKeys : readyKeys));
}

void LoopedOptionUpsell::applied() {
    showIf(optionImage, false);
    setActiveIfAny(optionBackground, false);
    showIf(videoButton, false);
    showIf(coinButton, false);
    setActiveIfAny(firstUseCoinButton, false);
    setActiveIfAny(allSetButton, true);
    // The number recorded is the one the car now holds, not the one on offer here.
    if (row->kind == CustomiseOptions::NEONS && car_) car_->_lastNeonNumber(car_->_neonNumber());
    if (row->kind == CustomiseOptions::DECALS && car_) car_->_lastDecalNumber(car_->_decalNumber());
    if (nextAsPrimary) nextAsPrimary();
    if (firstUse_) {
        setActiveIfAny(firstUseHand, false);
        setActiveIfAny(nextHand, true);
        setActiveIfAny(firstUseBlocker, false);
        reportFirstUse("tap");
    }
}

void LoopedOptionUpsell::WatchVideoToApply() {
    // Also covers a tap in the half second before an option has been chosen.
    if (!car_ || offered_ < 0) return;
    if (!isInternetAvailable()) {
        ShowNoInternetPopup();
        return;
    }
    if (row->kind == CustomiseOptions::DECALS)
        car_->WatchVideoToSetDecal(offered_);
    else
        car_->WatchVideoToSetNeon(offered_);
    // Sent as soon as the video is asked for, so it counts taps, not videos watched to the end or
    // options gained.
    report("tap", true);
}

void LoopedOptionUpsell::BuyFromCoins() {
    if (!car_ || offered_ < 0) return;
    if (!isInternetAvailable()) {
        ShowNoInternetPopup();
        return;
    }
    if (row->kind == CustomiseOptions::DECALS)
        car_->SpendCoinsToSetDecal(offered_, price().Coins);
    else
        car_->SpendCoinsToSetNeon(offered_, price().Coins);
    // Only the neon row reports coin taps here. As a tap, the report also carries the video type
    // and video count, though the player chose coins.
    if (row->coinTapReported) report("tap", true);
}

void LoopedOptionUpsell::OnFTUEDecalUpsell() {
    // The flag does more than hide the buttons now: setUpOffer runs later and would show them
    // again without it.
    firstUse_ = true;
    showIf(videoButton, false);
    showIf(coinButton, false);
    setActiveIfAny(firstUseCoinButton, true);
    setActiveIfAny(firstUseBlocker, true);
    setActiveIfAny(firstUseHand, true);
    setActiveIfAny(nextHand, false);
    reportFirstUse("show");
}

void LoopedOptionUpsell::FirstUseBuyFromCoin() {
    if (!car_ || offered_ < 0) return;
    // This purchase is for decals alone; the row's kind is not consulted.
    car_->FTUEDecalCoinPurchase(offered_);
    firstUse_ = true;
}

void LoopedOptionUpsell::reportFirstUse(const std::string& action) const {
    // The first-use form's own event, which goes out with the next.
    AnalyticsEvent("display_ftue_customization_upsell")
        .chapter()
        .level()
        .action(action)
        .add("item_category", currentCarCategoryName())
        .add("item_name", toLower(CurrentCar.get()))
        .add("item_no", currentCarPositionInThatCategory + 1)
        .add(std::string(row->numberParameter), offered_ + 1)
        .add("count_coins", decalFTUEUpsellCoinRequired)
        .leavePending();
}

// A showing sends one event; a tap sends the same event with its own action, then a second one for
// the button.
void LoopedOptionUpsell::report(const std::string& action, bool tapped) const {
    const CustomOptionPricing cost = price();
    const std::string car = toLower(CurrentCar.get());
    // The first-use form sells for coins only, so its showing names no video.
    const bool videoOffered = tapped || !firstUse_;
    AnalyticsEvent shown("display_levelend_rightpanel");
    shown.comboTag();
    // The two kinds give the chapter differently: neons put the current chapter's name in
    // directly, decals leave it to the event's own chapter call.
    if (row->chapterAsStored)
        shown.add("content_name", GetCurrentChapterName());
    else
        shown.chapter();
    shown.level()
        .source("levelend")
        .action(action)
        .add("item_category", currentCarCategoryName())
        .add("item_name", car)
        .add("item_no", currentCarPositionInThatCategory + 1)
        .add("item_type", std::string(row->itemType))
        .add(std::string(row->numberParameter), offered_ + 1)
        .addIf(videoOffered, "type", std::string(row->videoType));
    // A decal tap and a neon showing carry "no". A decal showing skips the call altogether, and a
    // neon tap makes it with a false condition.
    if (tapped || row->chapterAsStored) shown.addIf(!(tapped && row->chapterAsStored), "discounts", "no");
    shown.addIf(videoOffered, "count_video", cost.VideoAds).add("count_coins", cost.Coins).send();
    if (!tapped) return;
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .chapter()
        .levelOrOne()
        .source("levelend")
        .button(std::string(row->buttonName))
        .send();
}

} // namespace kb
