/*
 * Buys customisation options with coins and reports how it went. The garage's entry points look
 * the price up in the panel's record, while the level end's forms may bring their own, and both
 * fill a Purchase for buyWithCoins. That method compares the price with the balance: enough coins
 * lead to payment, unlock, selection and an analytics event, too few to a shortfall handed on with
 * the option's details. What differs between kinds sits mostly in the kind's row.
 * FTUEDecalCoinPurchase runs a sequence of its own at a fixed price.
 */
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/score_manager.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/customisation/police_decal_names.hpp"
#include "game/garage/garage_links.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using Kind = CustomiseOptions;
using namespace ZivGameConstants;

/// One purchase with coins.
struct CarCustomisation::Purchase {
    // Held by reference, so the row must outlive the purchase; callers pass the row that
    // optionKind points to.
    const OptionKind& row;
    // Counts from 0, while reports and shown texts count from 1: option 0 is reported as 1.
    int number = 0;
    // A positive amount of coins; buyWithCoins negates it when it changes the balance.
    int price = 0;
    /// The level end's purchases leave the price badges alone.
    bool hidesPriceOptions = true;
    /// It reports the number itself rather than one more, and its shortfall says "5".
    bool isNeonSpectrum = false;
};

namespace {

// Can be null, so callers test it before they use it.
CustomisationPanel* panel() { return CustomisationPanel::instance.get(); }

std::string chapterName() { return toLower(GetCurrentChapterName()); }

constexpr auto kShortfallText = "NoCoins.Customization";
// Stands in until a spectrum colour has been stored for the car.
constexpr Color kFirstSpectrumColor{0.44f, 0.97f, 0.98f, 1};

} // namespace

// The key is built from the name of the car shown in the garage, so without a shown car there is
// nothing to look up and the fixed colour is returned. Both spectrums take their first colour from
// here once bought.
Color CarCustomisation::firstSpectrumColor() const {
    const std::string shown = links::carShownInGarage();
    if (shown.empty()) return kFirstSpectrumColor;
    return customisationKeys::readColor(customisationKeys::spectrumColorKey(shown), kFirstSpectrumColor);
}

// Records the unlock and takes no coins: price and price type are ignored, so payment is the
// caller's task. The flag is set before the save and the event comes last, so a listener that asks
// about the option finds it unlocked.
void CarCustomisation::UnlockOption(int number, CustomiseOptions kind, PriceOptions /*priceType*/, int /*price*/) {
    customisationKeys::unlockFlag(thisCar._CarName, kind, number).setUnsaved(true);
    if (panel()) panel()->hidePriceInfoOption(kind, number);
    store::save();
    OnOptionUnlocked.raise(kind, number);
}

// A kind without a row is dropped silently, whereas a missing price is logged by buyInGarage.
void CarCustomisation::SpendCoinsToSetOption(int number, CustomiseOptions kind) {
    if (optionKind(kind)) buyInGarage(kind, number);
}

void CarCustomisation::SpendCoinsToSetColor(int number) { buyInGarage(Kind::COLORS, number); }
void CarCustomisation::SpendCoinsToSetDecal(int number) { buyInGarage(Kind::DECALS, number); }
void CarCustomisation::SpendCoinsToSetRims(int number) { buyInGarage(Kind::RIMS, number); }
void CarCustomisation::SpendCoinsToSetSpoiler(int number) { buyInGarage(Kind::SPOILERS, number); }
void CarCustomisation::SpendCoinsToSetNeon(int number) { buyInGarage(Kind::NEONS, number); }
void CarCustomisation::SpendCoinsToSetPoliceDecal(int number) { buyInGarage(Kind::POLICE_DECAL, number); }

// The garage's purchases read their prices from the record that the panel shows, so they need one.
void CarCustomisation::buyInGarage(CustomiseOptions kind, int number) {
    if (!panel() || !optionKind(kind)) return;
    // The price is read from the panel's current car but the unlock is stored under thisCar, so
    // both must be the same car. A price of 0 still counts as a price and goes through; only an
    // absent one stops the purchase.
    const auto price = priceOf(panel()->CurrentCar(), kind, number);
    if (!price) return Log::error("{} has no price for option {} of kind {}", thisCar._CarName, number, int(kind));
    buyWithCoins({.row = *optionKind(kind), .number = number, .price = price->Coins});
}

// A listed price wins over coinsRequired, which counts only without a panel or without a listed
// price. With 300 listed and 200 passed, 300 coins are taken.
void CarCustomisation::SpendCoinsToSetDecal(int number, int coinsRequired) {
    const auto listed = panel() ? priceOf(panel()->CurrentCar(), Kind::DECALS, number) : std::nullopt;
    buyWithCoins({.row = *optionKind(Kind::DECALS),
                  .number = number,
                  .price = listed ? listed->Coins : coinsRequired,
                  .hidesPriceOptions = false});
}

// Charges coinsRequired as passed, with no look at the panel's prices, and so works without a
// panel.
void CarCustomisation::SpendCoinsToSetNeon(int number, int coinsRequired) {
    buyWithCoins(
        {.row = *optionKind(Kind::NEONS), .number = number, .price = coinsRequired, .hidesPriceOptions = false});
}

// The spectrum's price has its own field in the car's record and does not go through priceOf,
// hence the need for a panel. The flag, not the number, is what sends buyWithCoins into its
// spectrum branch.
void CarCustomisation::UnlockNeonSpectrumByCoin() {
    if (!panel()) return;
    buyWithCoins({.row = *optionKind(Kind::NEONS),
                  .number = neonSpectrumNumber(),
                  .price = panel()->CurrentCar()._NeonSpectrumPricing.Coins,
                  .isNeonSpectrum = true});
}

// Either completes the purchase or hands the shortfall on; the second path charges and unlocks
// nothing. A balance equal to the price is enough: 500 coins buy an option of 500 and leave 0. The
// panel is tested at each use because the level end's forms do not require one.
void CarCustomisation::buyWithCoins(const Purchase& purchase) {
    const OptionKind& row = purchase.row;
    const int number = purchase.number;
    // The colour spectrum needs no flag in Purchase, since its number within COLORS tells it
    // apart.
    const bool isColorSpectrum = row.kind == Kind::COLORS && number == colorSpectrumNumber();

    if (ScoreManager::GetCoinBalance() >= purchase.price) {
        if (panel() && row.kind == Kind::COLORS) panel()->HideColorSpectrumPanel();
        if (panel() && purchase.hidesPriceOptions) panel()->hideGarageCustomisationPriceOptions(row.kind);
        // Lives to the end of this branch, so it spans the deduction, the unlock with its save and
        // the selection.
        const store::Together paidForWhatItBuys;
        // Asked before the deduction and kept for the event below, which is sent when the coins
        // are already gone.
        const std::string spendType = IsCoinsBought(purchase.price);
        ScoreManager::UpdateCoinBalance(-purchase.price);
        UnlockOption(number, row.kind, PriceOptions::COINS, purchase.price);

        if (purchase.isNeonSpectrum) {
            if (panel()) panel()->CallUpdateUIForPurcahse();
            selectedNeonNumber = number;
            NeonSelected.raise();
            // Has to follow the unlock: SetNeonSpectrumLights selects the spectrum only if it is
            // unlocked. It also stores the colour it is given.
            if (instance) instance->SetNeonSpectrumLights(firstSpectrumColor(), number);
            if (panel()) {
                panel()->ShowNeonSpectrumPanel();
                panel()->SetCurrentPostionColor(Kind::NEONS);
            }
        } else if (row.kind == Kind::COLORS) {
            if (isColorSpectrum && panel()) panel()->CallUpdateUIForPurcahse();
            selectedColorNumber = number;
            // Raised for an ordinary colour as well as for the spectrum.
            colorSpectrumUnlockedEvent.raise();
            // An ordinary colour is only selected here. The spectrum also needs a colour to show,
            // which ColorChangeInSpectrum paints on the car and stores.
            if (isColorSpectrum) {
                ColorChangeInSpectrum(firstSpectrumColor());
                if (panel()) {
                    panel()->SetCurrentPostionColor(Kind::COLORS);
                    panel()->ColorSpectrumPurchased();
                }
            }
        } else {
            // The row points to the kind's own members, so no switch is needed. The number is set
            // before the event, so a listener reads the new choice.
            this->*row.selected = number;
            (this->*row.selectedEvent).raise();
        }

        ZivFireBaseHelper::SelectCustomizationOptionEvent(
            {.param = std::string(row.parameter),
             .param_no = purchase.isNeonSpectrum ? number : number + 1,
             .content_name = chapterName(),
             .item_type = std::string(row.itemType),
             .source = sourceText(purchase.isNeonSpectrum ? OptionSource::Catalogue : row.source, false),
             .item_category = CurrentCarCategory.get(),
             .item_name = thisCar._CarName,
             .item_no = thisCar._CarNumbInGarage,
             .count = purchase.price,
             .spendType = spendType});
    } else {
        // Both must hold: the row names the level end as its short source and that screen is up.
        // This only picks the word in SourceForGA; the report's own source follows the row.
        const bool atLevelEnd = row.shortSource == OptionSource::ByLevelEndScreen && links::isLevelEndScreenUp();
        const std::string car = CarScript() ? CarScript()->carName : "";
        const std::string shown = purchase.isNeonSpectrum ? "5" : std::to_string(number + 1);
        AnalyticsParameters report{{"content_name", chapterName()},
                                   {"level", std::to_string(currentLevelNo)},
                                   {"type", purchase.isNeonSpectrum ? "neon_spectrum" : std::string(row.shortType)},
                                   {"item_name", car}};
        const std::pair<std::string, links::ParameterValue> category{"item_category",
                                                                     toLower(nameOf(thisCar._CarCategory))};
        const std::pair<std::string, links::ParameterValue> shownNumber{"number", shown};
        // The report keeps the order in which parameters are added, and the row decides whether
        // the number or the category goes first.
        report.push_back(row.numberFirst ? shownNumber : category);
        report.push_back(row.numberFirst ? category : shownNumber);
        if (row.kind == Kind::POLICE_DECAL) report.emplace_back("police_decals_name", toLower(policeDecalName(number)));
        report.emplace_back("source", sourceText(row.shortSource, false));
        // Set before the hand-off, so the source is in place for whatever that call starts.
        SourceForGA = fmt::format("not_enough_coins_{}_{}", atLevelEnd ? "levelend" : "catalog", row.storeSource);
        handOffShortfall({.reason = kShortfallText,
                          .target = ShortfallReason::OfferTarget::Customisation,
                          .price = purchase.price,
                          .eventData = std::move(report),
                          .carName = car,
                          .customisationType = std::string(row.videoName),
                          .customisationNumber = purchase.isNeonSpectrum ? neonSpectrumNumber() : number,
                          .option = row.kind});
    }

    // Reached after a purchase and after a shortfall alike. Kinds other than colours and the neon
    // spectrum leave both values as they were.
    if (row.kind == Kind::COLORS) {
        currentCustomisationType = "colors_spectrum";
        currentCustomisationNumber = colorSpectrumNumber();
    } else if (purchase.isNeonSpectrum) {
        currentCustomisationType = "neon_spectrum";
        currentCustomisationNumber = neonSpectrumNumber();
    }
}

// Does not compare the price with the balance, so the caller must have made sure of the coins.
// Unlike buyWithCoins, it puts the decal on the car itself, before the selection changes and the
// event is raised.
void CarCustomisation::FTUEDecalCoinPurchase(int number) {
    const store::Together paidForWhatItBuys;
    ScoreManager::UpdateCoinBalance(-decalFTUEUpsellCoinRequired);
    UnlockOption(number, Kind::DECALS, PriceOptions::COINS, decalFTUEUpsellCoinRequired);
    SetDecalMaterial(number);
    selectedDecalNumber = number;
    DecalSelected.raise();
    ZivFireBaseHelper::SelectCustomizationOptionEvent({.param = "decal_no",
                                                       .param_no = number + 1,
                                                       .content_name = chapterName(),
                                                       .item_type = "decals",
                                                       .source = "levelend",
                                                       .item_category = CurrentCarCategory.get(),
                                                       .item_name = thisCar._CarName,
                                                       .item_no = thisCar._CarNumbInGarage,
                                                       .count = decalFTUEUpsellCoinRequired,
                                                       .spendType = "EARNED"});
}

} // namespace kb
