/*
 * Builds the popup that offers three cars, and decides whether it opens. defineCarUpsellPopup
 * registers the builder under a path, and has to run before openCarUpsellPopup loads that same
 * path. The builder makes only empty cards whose pictures, texts and bars are bound to handler
 * components; the chosen cars and the balance arrive afterwards through Init. The congratulations
 * for a buy are a second, hidden panel on the same screen.
 */
#include "scenes/offers/car_upsell_popup.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/devtools/upsell_cheats.hpp"
#include "game/offers/car_upsell/car_upsell_popup.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;

constexpr int kHealthBars = 5;
constexpr float kCardWidth = 300;

// Defining and loading both go through this function, so the two cannot drift apart.
std::string templatePath() {
    return fmt::format("{}{}", CarUpsellPopupUIHandler::PrefabPath, CarUpsellPopupUIHandler::PrefabNameCarUpsellPopup);
}

/// The price paid, and above it the full price struck out when it is discounted.
Node prices(UpsellHandler& card) {
    // The tilted red bar lies over the number and shares its parent, so hiding slashPriceParentGO
    // removes the price and its strike together.
    const Node struck =
        stack({label(plain("0")).fontSize(22).textColor(theme::kInk.withAlpha(0.55f)).bind(card.slashPriceText),
               box(theme::kRed, 2).size(70, 4).rotated(8)})
            .named("FullPrice")
            .bind(card.slashPriceParentGO);
    const Node paid = row({icon(coinSprite(), 34),
                           number(0).font(Font::ExtraBold).fontSize(34).textColor(theme::kInk).bind(card.priceText)})
                          .spacing(6);
    // The fixed height keeps the buy buttons of neighbouring cards level whether or not a struck
    // price is showing.
    return column({struck, paid}).spacing(0).height(70);
}

/// A developer's way through every car's picture on the card: the car's name and a Next button.
Node pictureCheat(Object& host, UpsellHandler& card) {
    // The name gets 300 - 130 = 170. With the gap of 8 and the button of 90 that makes 268, which
    // fits the 272 left between the card's paddings.
    const Node name = note(plain("")).textColor(theme::kInk).singleLine().width(kCardWidth - 130);
    const Node cheat = row({name}).named("UpsellImageCheat").spacing(8).with<ChangeUpsellImageCheat>();
    // The component must exist before the button is made, as the button's tap refers to it; hence
    // the row starts with the name alone and gains the button afterwards.
    auto& images = cheat.get<ChangeUpsellImageCheat>();
    images.upsellHandler = card;
    name.bind(images.showText);
    cheat.add({button("NextUpsellImage", "DevPanel.Next")
                   .fontSize(theme::kNoteSize)
                   .size(90, 56)
                   .onTap(images, &ChangeUpsellImageCheat::LoadNextImage)});
    return developerControl(host, cheat);
}

// `index` counts from 0 and serves the names, which count from 1, and the choice of the card that
// carries the developer's control. Which car a card shows is not settled here.
Node carCard(CarUpsellPopupUIHandler& popup, int index) {
    const Node root = paperCard({}).named(fmt::format("CarCard{}", index + 1));
    auto& card = root.object().add<UpsellHandler>();
    // Cards join the popup's list in the order in which they are built, which is how the popup
    // reaches them.
    popup.upsellHandlers.push_back(card);
    card.barON = theme::kGreen;
    card.barOFF = theme::kInk.withAlpha(0.15f);
    Nodes bars;
    for (int i = 0; i < kHealthBars; ++i) {
        const Node bar = box(kWhite, 3).size(26, 12);
        // The images are kept from left to right, so a handler that walks healthBars fills them in
        // reading order. The two colours for them are set just above.
        card.healthBars.push_back(bar.get<ui::Image>());
        bars.push_back(bar);
    }
    const Node stats = column({row({icon(Icon::Speed, 24).color(theme::kSky),
                                    label(plain("")).textColor(theme::kInk).bind(card.carSpeedText)})
                                   .spacing(6),
                               row({icon(Icon::Heart, 24).color(theme::kRed), row(bars).spacing(4)}).spacing(6)})
                           .spacing(4)
                           .align(Anchor::Left);
    const Node buy = primaryButton(fmt::format("BuyCar{}", index + 1), "CarUpsell.Buy", Icon::Cart)
                         .size(kCardWidth - 40, 60)
                         .onTap(card, &UpsellHandler::BuyButtonPressed);
    root.add({picture({}).size(kCardWidth - 40, 130).bind(card.carImage),
              heading(plain("")).textColor(theme::kInk).singleLine().bind(card.carNameText), stats, prices(card), buy});
    // One control is enough for the popup, so the first card alone gets it.
    if (index == 0) root.add({pictureCheat(popup.object(), card)});
    return root.width(kCardWidth).spacing(8).padding(14, 14);
}

Node congratulations(CarUpsellPopupUIHandler& popup) {
    // The panel starts hidden, and popup.unlockPopup is the way to it. It holds a line for a car
    // and one for a bus in the same dialog; the car's is the one visible at first.
    const Node panel = dialog("VehicleUnlocked", "CarUpsell.Congratulations", {}).hidden();
    auto& unlocked = panel.object().add<VehicleUnlockPopup>();
    popup.unlockPopup = unlocked;
    return panel.add(
        {picture({}).size(360, 180).bind(unlocked.vehicleIcon), label("CarUpsell.NewCar").bind(unlocked.carText),
         label("CarUpsell.NewBus").hidden().bind(unlocked.busText),
         primaryButton("DriveNewCar", "CarUpsell.Drive", Icon::Play).onTap(unlocked, &VehicleUnlockPopup::Drive)});
}

/// Far enough from the top to clear the balances of the screen behind.
constexpr float kBelowCounters = 100;

void buildCarUpsellPopup(Object& root) {
    auto& popup = root.add<CarUpsellPopupUIHandler>();
    // A braced list is evaluated from left to right, so the cards enter upsellHandlers in the
    // order in which they stand on the screen.
    const Node cards = row({carCard(popup, 0), carCard(popup, 1), carCard(popup, 2)}).spacing(20);
    const Node balance =
        pill({icon(coinSprite(), 30), number(0).font(Font::ExtraBold).fontSize(26).bind(popup.CurrentBalanceText)});
    // The header is 3 * 300 + 40 = 940 wide, the same as three cards with two gaps of 20. The
    // bound mainPanel leaves out the congratulations, so the offer can be hidden while they show.
    const Node main =
        column({row({title("CarUpsell.Title").color(theme::kYellow), spacer(), balance}).width(3 * kCardWidth + 40),
                note("CarUpsell.Subtitle"), cards})
            .spacing(14)
            .at(Anchor::Centre)
            .popIn()
            .bind(popup.mainPanel);
    screen(root,
           {scrim(), main, congratulations(popup),
            // Under the screen's counters, which show dimmed behind the scrim.
            closeButton("CloseCarUpsell")
                .at(Anchor::TopRight, {theme::kMargin, kBelowCounters})
                .onTap(popup, &CarUpsellPopupUIHandler::CloseButtonPressed)},
           // Over the developer panel too, whose cheat opens it.
           Order::Popup + 5);
}

} // namespace

void defineCarUpsellPopup() { Template::define(templatePath(), buildCarUpsellPopup); }

bool openCarUpsellPopup(std::function<void()> onClosed) {
    // This check comes first because the next step dereferences the catalogue.
    if (!CarDynamicData::isAvailable()) return false;
    // Each level end asks afresh: every car of the catalogue may be offered again.
    CarUpsellManager::SetCarCategoryList(CarDynamicData::carDynamicData->SortedDynamicCars);
    // The balance is read once, so the cars are chosen and shown against the same number.
    const int balance = ScoreManager::GetCoinBalance();
    const CarsSelectedResult result = CarUpsellManager::CanShowPopup(balance);
    // On both refusals `onClosed` is dropped without being run, so a caller that gets false has to
    // carry on by itself.
    if (result.result != UpsellCarsSelectResultEnum::CarsSelected) return false;
    Object& made = Template::load(templatePath()).instantiate();
    // The handler is found on the new object because buildCarUpsellPopup put it on the root. Init
    // takes over `onClosed` and supplies what the empty cards lack.
    made.require<CarUpsellPopupUIHandler>().Init(result, balance, std::move(onClosed));
    return true;
}

} // namespace kb::scenes
