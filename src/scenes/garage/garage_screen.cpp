#include "art/showroom/showroom.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui.hpp"
#include "game/content/map_widgets.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/refund/removed_cars_refund.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/category_buttons.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/garage/screen/garage_screen_links.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "game/garage/upgrades/car_upgrades.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/theme/themeables.hpp"
#include "game/shell/widgets/carousels.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "scenes/garage/customisation_panel.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/garage/garage_popups.hpp"
#include "scenes/garage/showroom.hpp"
#include "scenes/garage/showroom_stage.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/offers/special_offers.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

constexpr auto kAnalyticsName = "Garage";
constexpr int kHealthBars = 12, kSpeedBars = 6;
constexpr float kCardWidth = 350;
constexpr float kTabHeight = 58;
/// How far outside their rectangles the panels' and buttons' shadows reach.
constexpr float kShadowReach = 28;

struct TabIcon {
    VehicleCategory category;
    Icon icon;
};

constexpr TabIcon kTabIcons[] = {
    {VehicleCategory::POPULAR, Icon::Star},      {VehicleCategory::FREE, Icon::Gift},
    {VehicleCategory::BUS, Icon::Bus},           {VehicleCategory::SPORTS, Icon::Bolt},
    {VehicleCategory::TRUCKS, Icon::Truck},      {VehicleCategory::CONCEPT, Icon::Sparkles},
    {VehicleCategory::_911, Icon::Police},       {VehicleCategory::VINTAGE, Icon::Clock},
    {VehicleCategory::CRAZY, Icon::Celebration}, {VehicleCategory::MUSCLE, Icon::Fire},
    {VehicleCategory::DESIGNER, Icon::Diamond},
};

Icon iconOf(VehicleCategory category) {
    const auto found = std::ranges::find(kTabIcons, category, &TabIcon::category);
    return found == std::end(kTabIcons) ? Icon::Car : found->icon;
}

/// Paper in the light look and panel in the dark one, and the text on it to match.
Node themed(const Node& surface) { return surface.with<ThemeableImage>(); }
Node themedText(const Node& words) { return words.with<ThemeableText>(); }

/// Has a group that stands still while the cars are browsed drawn from a picture of itself, painted again only once
/// what it holds has changed and come out the same twice running: over the hall, whose camera eases in every frame, the
/// screen's panels and buttons are sent as a few pictures rather than as their many shapes. `margin` takes in the
/// shadows that reach outside it.
Node drawnStill(const Node& group, float margin) {
    return group.with<ui::Snapshot>([margin](ui::Snapshot& still) {
        still.margin = margin;
        still.largest = 2048;
    });
}

Node statRow(Icon icon, Color tint, const ui::Nodes& shown) {
    return ui::row({ui::icon(icon, 26).color(tint)}).add(shown).spacing(10).fillWidth();
}

Node barRow(int count, std::vector<Ref<ui::Image>>& bars, const ui::Sprite& off) {
    const Node row = ui::row().spacing(3);
    for (int i = 0; i < count; ++i) row.add({ui::picture(off).size(12, 22).bind(bars)});
    return row;
}

/// A stat's level out of the top one, and the button that buys the next; at the top, the level alone.
Node upgradeRow(const std::string& stat, Ref<UpgradableStatUIHandler>& bound) {
    const Node row = ui::row().named(stat + "Row").spacing(8).fillWidth().with<UpgradableStatUIHandler>();
    auto& handler = row.get<UpgradableStatUIHandler>();
    bound = handler;
    const Node level = themedText(ui::label(ui::plain("")).fontSize(20).singleLine()).bind(handler.levelText);
    const Node buy = ui::button("Upgrade" + stat, ui::plain(""), coinSprite(), theme::kGreen)
                         .height(56)
                         .width(126)
                         .fontSize(20)
                         .padding({10, 0, 12, 4})
                         .bind(handler.upgradeCostText)
                         .bind(handler.upgradeButton);
    // The row shows no figure of its own under the stat's name: the card's speed bar above it already reads the speed
    // that the car reaches, and a second one beside it read as the same figure twice.
    row.add({
        themedText(ui::note(ui::plain("")).singleLine()).bind(handler.statLabelText),
        ui::row({level, ui::spacer(), ui::icon(Icon::Upgrade, 24).color(theme::kGreen), buy})
            .spacing(6)
            .fillWidth()
            .bind(handler.upgradeContainer),
        ui::row({themedText(ui::label(ui::plain("")).fontSize(20).singleLine()).bind(handler.maxedLevelText),
                 ui::badge("Upgrade.Max", theme::kGreen)})
            .spacing(8)
            .hidden()
            .bind(handler.maxedContainer),
    });
    return row;
}

/// In place of the safari bus's ways until the park has been explored from here: the drive there.
Node safariBanner(BaseGarage& garage, BaseGarageUIManager& hud) {
    const Node banner = ui::row({
                                    ui::emblem(Icon::Paw, theme::kGreen, 52),
                                    ui::column({ui::heading("Garage.SafariBanner.Title").fontSize(22).singleLine(),
                                                ui::note("Garage.SafariBanner.Text").maxWidth(340)})
                                        .spacing(0),
                                    ui::primaryButton("ExploreSafariPark", "Garage.SafariBanner.Button", Icon::Map)
                                        .height(76)
                                        .fontSize(28)
                                        .onTap(garage, &BaseGarage::DownloadAndLoadSafariMap),
                                })
                            .named("SafariMapBanner")
                            .spacing(16)
                            .padding(16)
                            .with<ui::Image>()
                            .color(theme::kPanel)
                            .radius(theme::kCardRadius)
                            .shadow(12)
                            .with<DownloadMapButtonGarage>()
                            .hidden();
    hud.safariMapBanner = banner.object();
    return banner;
}

/// The ways of making the car on show one's own, or of trying it, beside the drive button.
Node carWays(BaseGarage& garage, BaseGarageUIManager& hud) {
    const auto way = [](Node button) { return button.height(76).fontSize(26).minWidth(200).hidden(); };
    ui::Nodes ways = {
        way(ui::primaryButton("TestDriveFree", "vechile.testdrive", Icon::Premium))
            .onTap(garage, &BaseGarage::TestdriveWithoutAds)
            .bind(hud.TestDriveButtonWithOutAds),
        way(ui::button("TestDrive", ui::plain(""), Icon::Video, theme::kSky))
            .onTap(garage, &BaseGarage::WatchVideoToTestDrive)
            .bind(hud.TestDriveVideoButtonText)
            .bind(hud.TestDriveVideoButton),
        way(ui::button("WatchToUnlock", ui::plain(""), Icon::Video, theme::kSky))
            .onTap(garage, &BaseGarage::WatchVideoButton)
            .bind(hud.WatchVideoButtonText)
            .bind(hud.WatchVideoButton),
        way(ui::button("BuyWithBlueprints", ui::plain(""), blueprintSprite(), theme::kPanel))
            .onTap(garage, &BaseGarage::BluePrintPurchaseButton)
            .bind(hud.BluePrintsButtonText)
            .bind(hud.BluePrintsButton),
        way(ui::button("BuyWithCoins", ui::plain(""), coinSprite(), theme::kGreen))
            .onTap(garage, &BaseGarage::CoinPurchaseButton)
            .bind(hud.CoinButtonText)
            .bind(hud.CoinsButton),
    };
    for (const auto& part : garageCarWays().all()) ways.push_back(way(part.make(hud)));
    ways.push_back(ui::primaryButton("Drive", "Garage.Drive.Button", Icon::Play)
                       .height(76)
                       .fontSize(30)
                       .onTap(garage, &BaseGarage::SelectCar)
                       .hidden()
                       .bind(hud.SelectCurrentCar));
    return drawnStill(ui::row(ways).spacing(16).align(Anchor::Right), kShadowReach);
}

Node carCard(BaseGarageUIManager& hud, CarUpgradeUIHandler& upgrades) {
    const ui::Sprite lit = art::showroom::statBar(true), unlit = art::showroom::statBar(false);
    hud.barON = lit;
    hud.barOFF = unlit;
    std::vector<Ref<ui::Image>> speedBars;
    const Node speed = barRow(kSpeedBars, speedBars, unlit).with<BarPanel>();
    auto& gauge = speed.get<BarPanel>();
    gauge.Bars = speedBars;
    gauge.BarOn = lit;
    gauge.BarOff = unlit;
    hud.speedBars = gauge;

    const Node card = ui::column({
        ui::row({themedText(ui::note().singleLine()).bind(hud.CarNumber), ui::spacer(),
                 ui::badge("Garage.Designer", theme::kSky).hidden().bind(hud.DesignerCarBrandImage)})
            .fillWidth(),
        themedText(ui::heading().fontSize(30)).fillWidth().bind(hud.CarDisplayName),
        statRow(Icon::Heart, theme::kRed, {barRow(kHealthBars, hud.healthBars, unlit)}),
        upgradeRow("Health", upgrades.healthStatUIHandler),
        statRow(Icon::Speed, theme::kSky,
                {speed, ui::spacer(), themedText(ui::label().fontSize(20).singleLine()).bind(hud.CarSpeed)}),
        upgradeRow("Speed", upgrades.speedStatUIHandler),
    });
    return drawnStill(
        themed(card.with<ui::Image>().radius(theme::kCardRadius).border(2, theme::kEdge).shadow(16).blocking())
            .width(kCardWidth)
            .spacing(12)
            .padding(20)
            .align(Anchor::Left),
        kShadowReach);
}

/// One tab: a label that lights up, the selection behind it, and the toggle that the strip switches on.
Node tab(std::string name, Icon icon, float width, Ref<Object>& selected, Ref<ui::Text>& label) {
    constexpr float kIcon = 24, kGap = 8, kSide = 16;
    // A longer name, as some languages have, is set smaller to stay inside the tab.
    const float words = width - 2 * kSide - kIcon - kGap;
    return ui::box(theme::kGlass, ui::kRound)
        .named(std::move(name))
        .size(width, kTabHeight)
        .border(2, theme::kEdge)
        .add({
            ui::box(theme::kYellow, ui::kRound).fill().shadow(6).hidden().bind(selected),
            ui::row(
                {ui::icon(icon, kIcon), ui::label(ui::plain("")).fontSize(20).singleLine().maxWidth(words).bind(label)})
                .spacing(kGap)
                .padding(kSide, 0),
        })
        .with<ui::Toggle>()
        .with<ui::CanvasGroup>();
}

CategoryButton& categoryTab(Node& node, Ref<Object>& selected, Ref<ui::Text>& label) {
    auto& button = node.object().add<CategoryButton>();
    button.selected = selected;
    button._text = label;
    button.SelectedTextColor = theme::kInk;
    button.OriginalColor = kWhite;
    return button;
}

Node categoryStrip(BaseGarageUIManager& hud) {
    std::vector<Ref<Object>> elements;
    Ref<Object> selected;
    Ref<ui::Text> label;

    Node own = tab("Category_MY_CARS", Icon::Garage, 236, selected, label);
    categoryTab(own, selected, label).CarCategory = VehicleCategory::MY_CARS;
    auto& ownLook = own.object().add<MyCarsCategoryButtonUiHandler>();
    ownLook.toggle = own.get<ui::Toggle>();
    const Node hint = ui::pill({ui::icon(Icon::Hand, 26), ui::label("Garage.MyCarsHint").fontSize(20).singleLine()})
                          .color(theme::kYellow)
                          .textColor(theme::kInk)
                          .at(Anchor::Top, {0, -62})
                          .bob()
                          .hidden();
    ownLook.helpObject = hint.addTo(own.object());
    ui::badge(ui::plain(""), theme::kPanel)
        .at(Anchor::TopRight, {-8, -14})
        .bind(hud.myCarCountsText)
        .addTo(own.object());
    elements.emplace_back(own.object());

    const Node categories = ui::row().named("Categories").spacing(10);
    const CarCategoryOrder* order = CarCategoryOrder::Instance();
    const std::size_t count = order ? order->CategoryOrder.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Object> marker;
        Ref<ui::Text> text;
        Node each = tab("Category_" + std::to_string(i), iconOf(order->CategoryOrder[i]), 170, marker, text);
        categoryTab(each, marker, text);
        categories.add({each});
        elements.emplace_back(each.object());
    }
    categories.with<CategoryButtonOrderHandler>(
        [&](CategoryButtonOrderHandler& handler) { handler.categoryButtonsContainer = categories.object(); });

    const Node strip = ui::scrollRow("CategoryStrip", {own, categories}).height(kTabHeight + 24).fillWidth(110);
    Node(strip.content()).spacing(10).padding(0, 12).with<ui::ToggleGroup>();
    auto& scroller = strip.object().add<UIMagnifyScroller>();
    scroller._arrayOfElements = elements;
    scroller.centerInteractable = false;
    scroller.scrollingRect = strip.get<ui::Element>();
    for (const Ref<Object>& element : elements) element->add<ui::FadesOutOfWindow>().window = scroller.scrollingRect;
    // A tapped tab glides to the middle, which keeps the strip's notion of where it is.
    for (int i = 0; i < std::ssize(elements); ++i)
        elements[static_cast<std::size_t>(i)]->require<ui::Toggle>().onValueChanged.subscribe(
            &scroller, [&scroller, i](bool on) {
                if (on) scroller.ScrollToElement(i);
            });

    const auto arrow = [&scroller](const char* name, Icon icon, int step) {
        return ui::glassButton(name, icon, 56).onTap(scroller, [&scroller, step] {
            step > 0 ? scroller.ScrollNext() : scroller.ScrollPrev();
        });
    };
    const Node previous = arrow("StripPrevious", Icon::ChevronLeft, -1),
               next = arrow("StripNext", Icon::ChevronRight, 1);
    scroller.prevButton = previous.object();
    scroller.nextButton = next.object();
    // Whole: a tab's picture of its own, moved as the strip eases to a stop, would be read between its pixels.
    return drawnStill(ui::group("CategoryScrollPanel", {strip.at(Anchor::Centre), previous.at(Anchor::Left, {24, 0}),
                                                        next.at(Anchor::Right, {24, 0})})
                          .height(kTabHeight + 24)
                          .fillWidth()
                          .bind(hud.CarCategoryScrollPanel),
                      kShadowReach);
}

/// A drag on the empty screen turns the free look round the car, which hands back three seconds after.
Node freeLookArea(CarCameraSystem& cameras) {
    const Node area = ui::group("FreeLookArea").with<FreeLookMode>().with<ui::PointerEvents>();
    auto& mode = area.get<FreeLookMode>();
    auto& events = area.get<ui::PointerEvents>();
    events.dragBegan.subscribe(&mode, [&mode](const ui::Pointer&) { mode.Enable(); });
    events.dragEnded.subscribe(&mode, [&mode](const ui::Pointer&) { mode.Disable(); });
    cameras.followFreeLook(mode);
    return area;
}

/// The store, the school's levels, the gift and the shuffle, under the top bar: clear of the hall's sign, which a small
/// car's framing lifts into the bar.
Node tools(BaseGarage& garage, BaseGarageUIManager& hud) {
    ui::Nodes buttons{ui::glassButton("Store", Icon::Store, 64).onTap(garage, &BaseGarage::OpenStore)};
    for (const auto& part : garageTools().all()) buttons.push_back(part.make());
    buttons.push_back(freeGiftButton("garage"));
    buttons.push_back(ui::glassButton("Shuffle", Icon::Shuffle, 64).onTap(hud, &BaseGarageUIManager::ShuffleCars));
    return drawnStill(ui::row(buttons).named("GarageTools").spacing(12), kShadowReach);
}

Node topBar(ThemeController& controller) {
    const Node bar = ui::topBar("Garage.Title", {ui::iconButton("Back", Icon::Back, theme::kRaised).with<BackButton>()},
                                {blueprintPill(kAnalyticsName), coinPill(kAnalyticsName), themeSwitch(controller)});
    themedText(Node(*bar.object().findChild("Title")));
    // Each of its parts apart: a picture of the whole bar would be mostly the hall seen through it.
    for (Object* part : bar.object().children()) drawnStill(Node(*part), kShadowReach);
    return bar;
}

void buildGarage(Scene& scene) {
    Object& root = scene.add("Garage");
    auto& garage = root.add<BaseGarage>();
    ThemeController& controller = addThemeController(root);
    const Stage stage = addShowroom(scene, garage);
    // Once the camera has eased in on the car, the hall and the car stand still under the screen's panels.
    stage.mainCamera.require<Camera>().keepsStillPicture = true;

    Object& hudRoot = scene.add("GarageUI");
    auto& hud = hudRoot.add<BaseGarageUIManager>();
    auto& upgrades = hudRoot.add<CarUpgradeUIHandler>();
    upgrades.healthStatIcon = Icon::Heart;
    upgrades.speedStatIcon = Icon::Speed;
    upgrades.upgradeStatPopup = Template::find(UpgradeStatPopup::kTemplate);
    auto& refund = hudRoot.add<RefundPopup>();
    auto& refunds = hudRoot.add<RemovedCarsRefundManager>();
    refunds.refundPopup = refund;
    hud.garageCamera = stage.cameraRoot;
    hud.mainCamera = stage.classicCamera;

    ui::Nodes screen{
        freeLookArea(stage.cameras),
        topBar(controller),
        carCard(hud, upgrades).at(Anchor::TopLeft, {theme::kMargin, 112}),
        drawnStill(ui::iconButton("Previous", Icon::ChevronLeft, theme::kRaised)
                       .size(76)
                       .radius(ui::kRound)
                       .onTap(garage, &BaseGarage::_Previous),
                   kShadowReach)
            // Beside the car's card, clear of it and of the offers under it, level with Next.
            .at(Anchor::Left, {theme::kMargin + kCardWidth + 12, -120})
            .bind(garage.PreviousButton),
        drawnStill(ui::iconButton("Next", Icon::ChevronRight, theme::kRaised)
                       .size(76)
                       .radius(ui::kRound)
                       .onTap(garage, &BaseGarage::_Next),
                   kShadowReach)
            .at(Anchor::Right, {theme::kMargin, -120})
            .bind(garage.NextButton),
        carWays(garage, hud).at(Anchor::BottomRight, {theme::kMargin, 112}),
        // Taller than the ways it stands for, so lower, clear of the Next arrow.
        safariBanner(garage, hud).at(Anchor::BottomRight, {theme::kMargin, 96}),
        tools(garage, hud).at(Anchor::TopRight, {theme::kMargin, 112}),
        categoryStrip(hud).at(Anchor::Bottom, {0, 16}),
        garageOfferButtons().at(Anchor::BottomLeft, {theme::kMargin, 96}),
        garageOfferPages(),
        ui::label().hidden().bind(garage.carCodeText),
        refundDialog(refund),
        notEnoughCoinsPopup(),
        noInternetPopup().bind(garage.noInternelLevelPanel),
        noVideoPopup().bind(hud.noVideoAvailablePopup),
        noInternetPopup().bind(hud.NoInternetPopup),
    };
    for (const auto& part : garageMenus().all()) screen.push_back(part.make());
    ui::screen(hudRoot, screen);
    // In front of the list of events, which stays under it.
    const auto letsGo = [garage = Ref<BaseGarage>(&garage)] {
        if (!garage) return;
        specialEventState().startedFromSeasonEventIntro = true;
        ZivGameConstants::freeDrive_mode = FreeDriveStart::lightMode();
        garage->StartFreeModeScene();
    };
    for (const auto& part : screenEventIntros().all())
        ui::screen(scene.add(part.name), {part.make(letsGo).bind(garage.seasonalEventIntroScreen)},
                   ui::Order::Popup + 1);
    garage.NoInternetPopup = hud.NoInternetPopup;
    addCustomisationPanel(hudRoot, garage, hud, controller);

    garage._vehicleChanged.subscribe(&hud, &BaseGarageUIManager::UpdateVehicleDetails);
    garage._vehicleChanged.subscribe(&upgrades, &CarUpgradeUIHandler::VehicleChanged);
    garage._vehicleChanged.subscribe(&hud, [](const _DynamicCarProperties& car) {
        if (GarageCameraSwitcher::instance) GarageCameraSwitcher::instance->SwitchCameras(car);
    });
    garage._categoryChanged.subscribe(&hud, &BaseGarageUIManager::UpdateCategoryDetails);
    garage._vehicleSelected.subscribe(&hud, [&hud](const _DynamicCarProperties&) { hud.Vehicle_Selected(); });
    for (const Ref<Object>& popup : {hud.NoInternetPopup, hud.noVideoAvailablePopup, garage.noInternelLevelPanel})
        ZivBackButtonHelper::hides(BackLayer::ScreenPopup, garage, popup);
    ZivBackButtonHelper::add(BackLayer::Screen, garage, [&garage] {
        garage.BackButtonPressed();
        return true;
    });
}

} // namespace

void registerShowroom() {
    linkGarageScreen();
    defineGaragePopups();
    registerCustomisationPanel();
    for (int number = 1; number <= GarageButton::kPictures; ++number)
        Resources::define<Texture>(std::to_string(number), [number] {
            return Resources::load<Texture>(std::string("CarsImage/") + doorCars()[number - 1] + "_Image");
        });
    SceneManager::define(BaseGarage::kSceneName, buildGarage);
}

} // namespace kb::scenes
