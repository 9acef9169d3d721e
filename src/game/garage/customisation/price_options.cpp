/*
 * Refreshes the prices shown on a palette, reports which option the player looks at, and passes
 * purchases on to the car's customisation. Badges are filled from the price lists of the car on
 * show together with the videos still required. `showGarageCustomisationPriceOptions` checks the
 * option, sends two events and records the choice in shared run state for the not-enough-coins
 * popup. `buyByCoin` and `buyByVideo` settle on a number through `offeredNumber` and leave the
 * purchase itself to `CarCustomisation`.
 */
#include "game/garage/customisation/price_options.hpp"

#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/customisation/police_decal_names.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using Kind = CustomiseOptions;
using namespace ZivGameConstants;

CarCustomisation* car() { return CarCustomisation::instance.get(); }

void hidePricingPanel() {
    if (CustomisationPanel::instance) CustomisationPanel::instance->HidePricingPanel();
}

/// What the choice is called for the not-enough-coins popup, which reports it.
constexpr std::pair<Kind, const char*> kChoiceNames[] = {
    {Kind::COLORS, "colors"},     {Kind::DECALS, "decal"}, {Kind::RIMS, "rims"},
    {Kind::SPOILERS, "spoilers"}, {Kind::NEONS, "neon"},   {Kind::POLICE_DECAL, "police_decal"},
};

/// The report's opening: the chapter, the level and the car.
AnalyticsEvent& aboutTheCar(AnalyticsEvent& event, const _DynamicCarProperties& shown, Kind kind) {
    // Adds to the event it is given and returns it, so that callers can chain their own fields
    // before sending. Level 0 is reported as 1.
    return event.add("content_name", toLower(GetCurrentChapterName()))
        .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
        .add("item_category", toLower(nameOf(shown._CarCategory)))
        .add("item_name", shown._CarName)
        .add("item_no", shown._CarNumbInGarage)
        .add("item_type", toLower(kindName(kind)));
}

} // namespace

void GarageCustPriceOptions::updateCustomisationPricing(int number, CustomiseOptions /*kind*/) {
    // The button uses its own kind, so the argument isn't consulted. Without a palette, or with a
    // number outside the row, nothing happens.
    if (CustomOptionButton* option = palette ? palette->segment(number) : nullptr) option->UpdateCustomOptionButton();
}

void GarageCustPriceOptions::showSpectrumPrice(const _DynamicCarProperties& shown, CustomiseOptions kind,
                                               PriceBadge* badge, Object* panel) {
    const CarCustomisation* custom = car();
    if (!custom) return;
    const bool neon = kind == Kind::NEONS;
    const CustomOptionPricing price = neon ? shown._NeonSpectrumPricing : shown._ColorSpectrumPricing;
    const int number = neon ? custom->neonSpectrumNumber() : custom->colorSpectrumNumber();
    // The badge is filled whether or not the car is owned; ownership and the lock decide only
    // whether the panel is visible.
    if (badge) badge->show(price, custom->GetVideoCountRequired(kind, number, price.VideoAds));
    if (panel) panel->setActive(keys::carOwned(shown._CarName) && !custom->isOptionUnlocked(number, kind));
}

void GarageCustPriceOptions::ShowSpectrumPriceInfo() {
    if (!CustomisationPanel::instance) return;
    showSpectrumPrice(CustomisationPanel::instance->CurrentCar(), kind, spectrumBadge.get(),
                      priceOptionsInfoPanelsSpectrum.get());
}

void GarageCustPriceOptions::hideGarageCustomisationPriceOptions() { hidePricingPanel(); }

void GarageCustPriceOptions::hidePriceInfoOption(int number) {
    hidePricingPanel();
    updateCustomisationPricing(number, kind);
}

void GarageCustPriceOptions::showGarageCustomisationPriceOptions(int number, CustomiseOptions kind) {
    const CustomisationPanel* panel = CustomisationPanel::instance.get();
    const CarCustomisation* custom = car();
    const OptionKind* row = optionKind(kind);
    // All the checks come before the first event, so an option that fails one sends nothing and
    // leaves the recorded choice alone.
    if (!panel || !custom || !row) return;
    const _DynamicCarProperties& shown = panel->CurrentCar();
    if (!keys::carOwned(shown._CarName)) return;
    const PriceList& prices = shown.*row->prices;
    // The price list sets the upper bound, which protects the indexing below. Paint 0 is left out,
    // as the option button treats it as free.
    if (number < 0 || number >= std::ssize(prices) || (kind == Kind::COLORS && number == 0)) return;
    const CustomOptionPricing price = prices[std::size_t(number)];
    const std::string parameter(row->parameter);
    // Decided by whether a garage exists, not by the row's `source` and `sourceText`.
    const std::string source = BaseGarage::_inst ? "catalogue" : "levelend";

    AnalyticsEvent select("select_customization");
    // Options count from 0 in the code and from 1 in the reports: decal 0 is sent as "decal_no" 1.
    aboutTheCar(select, shown, kind).add(parameter, number + 1);
    if (kind == Kind::POLICE_DECAL) select.add("police_decal_name", policeDecalName(number));
    select.add("source", source).add("state", custom->isOptionUnlocked(number, kind) ? "unlocked" : "locked").send();
    // `optionKind` has let through only kinds that also have a name in this list, so a match is
    // certain.
    for (const auto& [each, name] : kChoiceNames)
        if (each == kind) currentCustomisationType = name;
    // Counted from 1, like the number in the events.
    currentCustomisationNumber = number + 1;

    AnalyticsEvent display("display_customization_popup");
    aboutTheCar(display, shown, kind)
        .add(parameter, number + 1)
        .add("count_coins", price.Coins)
        .add("count_video", price.VideoAds)
        .add("source", source)
        .send();
}

int GarageCustPriceOptions::offeredNumber() const {
    // -1 covers both a missing palette and a row with nothing selected. Segment 0 is a real
    // choice, hence the test for 0 and up: with `selectedNumber` 4, a selected segment 0 gives 0
    // and no selection gives 4.
    const int selected = palette ? palette->selectedSegmentIndex() : -1;
    return selected >= 0 ? selected : selectedNumber;
}

void GarageCustPriceOptions::buyByCoin() {
    // The number is worked out at the moment of buying, so a selection changed since the offer
    // appeared is the one bought.
    if (car()) car()->SpendCoinsToSetOption(offeredNumber(), kind);
}

void GarageCustPriceOptions::buyByVideo() {
    if (car()) car()->WatchVideoToSetOption(offeredNumber(), kind);
}

} // namespace kb
