/*
 * Runs a level-end offer of one spectrum, neon or colour, for the current car. The two kinds share
 * one flow, and a constant row supplies what differs: the saved flags, the price field, the
 * analytics names and two reporting switches. On start the car and its prices are read once, the
 * saved flags pick the full-price or the discount panel, and the showing is reported. Either buy
 * method ends in one unlock step, which spends coins or hands over to the shortfall flow. A
 * purchase clears the flags, so the next showing starts again from the full price.
 */
#include "game/results/upsells/spectrum_upsell.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/screens.hpp"
#include "game/data/tables.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/results/upsells/customisation_upsell_kinds.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <cmath>

namespace kb {
namespace {

using namespace ZivGameConstants;

// Designated initializers have to follow the field order of `SpectrumRow`. `pricing` must be set
// in every row, because `onStart` reads through it without a check; the two flag pointers are
// dereferenced as well.
const SpectrumRow kNeon{.kind = CustomiseOptions::NEONS,
                        .normalShown = &isNeonSpectrumNormalUpsellShownInLevelEnd,
                        .offerShown = &isNeonSpectrumUpsellShownInLevelEnd,
                        .pricing = &_DynamicCarProperties::_NeonSpectrumPricing,
                        .popupItemType = "neons",
                        .numberParameter = "neon_no",
                        .unlockItemType = "neonlight",
                        .rightPanelItemType = "neon",
                        .sourceForGA = "not_enough_coins_levelend_neon",
                        .shortType = "neon_spectrum",
                        .reportsRightPanel = false,
                        .popupComboTagged = true};
// Colour is the row that reports to the right panel's event, while neon is the one whose popup
// event gets the combo tag, so the two switches are opposite in both rows.
const SpectrumRow kColor{.kind = CustomiseOptions::COLORS,
                         .normalShown = &isColorSpectrumNormalUpsellShownInLevelEnd,
                         .offerShown = &isColorSpectrumUpsellShownInLevelEnd,
                         .pricing = &_DynamicCarProperties::_ColorSpectrumPricing,
                         .popupItemType = "colors",
                         .numberParameter = "color_no",
                         .unlockItemType = "color",
                         .rightPanelItemType = "color",
                         .sourceForGA = "not_enough_coins_levelend_color",
                         .shortType = "colors_spectrum",
                         .reportsRightPanel = true,
                         .popupComboTagged = false};

// Matches on the lower-cased name of the car type, so any type whose name contains "bus" counts,
// in whatever case: "MiniBus" would match too.
bool isBus(const _DynamicCarProperties& car) { return toLower(nameOf(car._CarType)).find("bus") != std::string::npos; }

} // namespace

// The row lives as long as the program, so a caller may keep its address in `SpectrumUpsell::row`.
const SpectrumRow& neonSpectrumRow() { return kNeon; }
const SpectrumRow& colorSpectrumRow() { return kColor; }

// With a full price of 3000 and a discount of 1000, 2000 is left and 66.67 is floored to 66
// percent. A discount of 0, or of 3000 and more, returns early with no percentage, which is what
// `discountable` tests. A full price of 0 also leaves by that early return, since no discount is
// both above 0 and below it, so the division never sees zero.
SpectrumPrices SpectrumPrices::of(int full, int discount) {
    SpectrumPrices prices{.full = full, .discounted = full};
    if (discount <= 0 || discount >= full) return prices;
    prices.discounted = full - discount;
    prices.paidPercent = static_cast<int>(std::floor(static_cast<float>(prices.discounted) / full * 100.0f));
    return prices;
}

void SpectrumUpsell::onStart() {
    // Neon is the fallback; a colour offer has to set `row` before the component starts.
    if (!row) row = &kNeon;
    // The car record and the prices are kept from here on, so the purchase and the reports use
    // what the panel showed even if the current car or the served discount changes meanwhile.
    car_ = CarDynamicData::find(CurrentCar);
    prices_ = SpectrumPrices::of((car_.*(row->pricing)).Coins, spectrumUpsellLevelEndDiscountAmount);
    if (normalPriceText) normalPriceText->setNumber(prices_.full);
    setActiveIfAny(busBackground, isBus(car_));
    setActiveIfAny(carBackground, !isBus(car_));
    if (prices_.discountable()) {
        if (offerFullPriceText) offerFullPriceText->setNumber(prices_.full);
        if (offerPriceText) offerPriceText->setNumber(prices_.discounted);
        if (offerText) offerText->setKey("SpectrumUpsell.Offertext2", {std::to_string(*prices_.paidPercent)});
    }
    // Without a discount to give there is no second offer to come back for, so the full price is not marked shown.
    offer_ = prices_.discountable() && *row->normalShown;
    setActiveIfAny(normalPanel, !offer_);
    setActiveIfAny(offerPanel, offer_);
    // `offer_` was settled before either flag is written, so marking the full price as shown
    // affects the next start and not this one. First start: full price, `normalShown` set. Second
    // start: discount, `offerShown` set. Later starts repeat the discount until a purchase clears
    // both.
    if (offer_)
        *row->offerShown = true;
    else if (prices_.discountable())
        *row->normalShown = true;
    // Comes last because the report takes its price and its discount fields from `offer_` and
    // `prices_`.
    reportShown();
}

void SpectrumUpsell::UnlockByCoin() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    byDiscount_ = false;
    unlock(prices_.full);
}

void SpectrumUpsell::UnlockByCoinOnDiscount() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    // Without a valid discount `discounted` equals `full`, so the sale goes through the full-price
    // path.
    if (!prices_.discountable()) return UnlockByCoin();
    byDiscount_ = true;
    unlock(prices_.discounted);
}

// An existing garage instance is what tells a purchase or showing in the catalogue from one at the
// level end.
std::string SpectrumUpsell::source() const { return BaseGarage::_inst ? "catalogue" : "levelend"; }

// Shared end of both buy methods; `price` is the amount to spend, already discounted if need be.
// The callback captures by reference, `price` included, so it must not be kept and run after this
// method has returned.
void SpectrumUpsell::unlock(int price) {
    AnalyticsParameters eventData{{"content_name", toLower(GetCurrentChapterName())},
                                  {"level", std::to_string(currentLevelNo)},
                                  {"type", std::string(row->unlockItemType)},
                                  {"item_name", car_._CarName},
                                  {"number", "5"},
                                  {"source", "levelend"}};
    const bool bought = spendOrHandOff({.reason = "NoCoins.Customization",
                                        .target = ShortfallReason::OfferTarget::Customisation,
                                        .price = price,
                                        .eventData = std::move(eventData),
                                        .carName = car_._CarName,
                                        .customisationType = std::string(row->shortType),
                                        .customisationNumber = kSpectrumNumber,
                                        .option = row->kind},
                                       [&](const std::string& spendType) {
                                           // Ownership is saved under the car's name, the kind and
                                           // the spectrum's number. Clearing both flags along with
                                           // it restarts the cycle at the full price.
                                           customisationKeys::unlockFlag(car_._CarName, row->kind, kSpectrumNumber) =
                                               true;
                                           *row->normalShown = false;
                                           *row->offerShown = false;
                                           AnalyticsEvent("unlock_item")
                                               .comboTag()
                                               .chapter()
                                               .levelOrOne()
                                               .add("item_category", CurrentCarCategory.get())
                                               .add("item_name", car_._CarName)
                                               .add("item_no", car_._CarNumbInGarage)
                                               .add("item_type", std::string(row->unlockItemType))
                                               .add(std::string(row->numberParameter), 5)
                                               .add("count_coins", price)
                                               .add("spend_type", spendType)
                                               .source(source())
                                               .send();
                                       });
    const Ref<CarCustomisation> car = CarCustomisation::instance;
    // On a shortfall the panels stay up and nothing is unlocked; the stage car only gets the row's
    // source label, which differs between neon and colour.
    if (!bought) {
        if (car) car->SourceForGA = std::string(row->sourceForGA);
        return;
    }
    // Either panel may be the one on screen, so both are hidden.
    setActiveIfAny(normalPanel, false);
    setActiveIfAny(offerPanel, false);
    // The unlock is already saved by now, so a missing stage car costs only the immediate change
    // of look.
    if (car) {
        if (row->kind == CustomiseOptions::NEONS) {
            car->NeonSelected.raise();
            car->_neonNumber(kSpectrumNumber);
        } else {
            car->colorSpectrumUnlockedEvent.raise();
            car->_colorNumber(kSpectrumNumber);
        }
    }
    // Called last, when the panels are hidden and the car is updated. Calling an empty
    // `std::function` throws, hence the test.
    if (purchased) purchased();
}

void SpectrumUpsell::reportShown() const {
    const int paid = offer_ ? prices_.discounted : prices_.full;
    if (row->reportsRightPanel) {
        AnalyticsEvent("display_levelend_rightpanel")
            .add("content_name", GetCurrentChapterName())
            .levelOrOne()
            .action("shown")
            .add("item_category", currentCarCategoryName())
            .add("item_name", toLower(CurrentCar.get()))
            .add("item_no", currentCarPositionInThatCategory + 1)
            .add("item_type", std::string(row->rightPanelItemType))
            .add(std::string(row->numberParameter), 5)
            .add("discounts", offer_ ? "yes" : "no")
            .add("count_coins", paid)
            .add("count_coins", prices_.full)
            .source("levelend")
            .send();
    }
    // Sent for both kinds, unlike the event above. The combo tag has to be added before the other
    // parameters to come first.
    AnalyticsEvent popup("display_customization_popup");
    if (row->popupComboTagged) popup.comboTag();
    popup.chapter()
        .levelOrOne()
        .add("item_category", toLower(nameOf(car_._CarCategory)))
        .add("item_name", car_._CarName)
        .add("item_no", car_._CarNumbInGarage)
        .add("item_type", std::string(row->popupItemType))
        .add(std::string(row->numberParameter), 5)
        .add("count_coins", paid);
    // The full price goes in as the total only for a discount showing, where `count_coins` holds
    // the reduced price.
    popup.addIf(offer_, "total_count_coins", prices_.full).source(source()).send();
}

} // namespace kb
