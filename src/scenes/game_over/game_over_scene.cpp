#include "scenes/game_over/game_over_scene.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/home/chapter_unlock_by_level.hpp"
#include "game/home/game_over_popup.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/game_over/test_drive_upsell.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/results/upsells/customisation_upsell.hpp"
#include "game/results/upsells/vehicle_upsell.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/game_over/right_panel.hpp"
#include "scenes/garage/showroom_stage.hpp"
#include "scenes/home/home_popups.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using ui::Node;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

constexpr float kPanelWidth = 400;
constexpr float kPanelInner = 352;
constexpr float kWayWidth = 104;

/// A way out of the bar at the foot of the screen.
Node wayOut(std::string name, const char* caption, Icon icon) {
    return ui::tile(std::move(name), {ui::icon(icon, 36), ui::note(caption).color(kWhite).singleLine()})
        .radius(theme::kButtonRadius)
        .padding({8, 4, 8, 10})
        .spacing(0)
        .size(kWayWidth, 80);
}

Node wideButton(const Node& button) { return button.width(kPanelInner).height(64).fontSize(24); }

/// A car offered at a share off: the dearer price struck out, and what is saved.
Node vehicleDeal(GameOver& screen) {
    const Node deal = ui::row().named("VehicleDeal").with<GameOverVehicleUpsellDataManager>();
    auto& card = deal.get<GameOverVehicleUpsellDataManager>();
    screen.vehicleCard = card;
    card.coinPurcahseButton = deal.object();
    const Node struck =
        ui::stack({ui::label().fontSize(24).color(theme::kMuted).singleLine().bind(card.strikedOutCoinValue),
                   ui::box(theme::kRed, 2).height(4).fillWidth().rotated(8)});
    const Node saved = ui::badge(ui::plain(""), theme::kGreen).bind(card.discountPerventage).bind(card.discountBadge);
    return deal.add({ui::icon(coinSprite(), 28), struck, saved}).spacing(12).hidden();
}

/// The locked car's offers: a test drive for videos (or free with the pass), then the car for coins or videos.
Node lockedFace(GameOver& screen, TestDriveUpsell& item, const Node& name) {
    // Next is the screen's one primary button.
    const Node videoDrive = wideButton(ui::button("TestDriveVideo", "GameOver.TestDrive", Icon::Video, theme::kGreen));
    videoDrive.add({ui::pill({ui::note(ui::plain("")).fontSize(18).bind(screen.TestDriveWatchAdButtonText)})});
    videoDrive.onTap(screen, &GameOver::WatchAdForTestDrive).pulse(0.03f).bind(screen.testDriveVideoButton);
    const Node freeDrive = wideButton(ui::button("TestDriveFree", "GameOver.TestDrive", Icon::Play, theme::kGreen))
                               .onTap(screen, &GameOver::UnlockTestDriveByAds)
                               .hidden()
                               .bind(screen.testDriveFreeButton);
    const Node coins = ui::button("BuyWithCoins", ui::plain("0"), coinSprite(), theme::kRaised)
                           .size(170, 60)
                           .fontSize(24)
                           .bind(screen.coinPriceText)
                           .onTap(screen, &GameOver::CoinPurchaseButton)
                           .bind(screen.coinPurchaseButton)
                           .bind(item.optionCoin);
    const Node videos = ui::button("BuyWithVideos", ui::plain(""), Icon::Video, theme::kRaised)
                            .size(170, 60)
                            .fontSize(20)
                            .bind(screen.NoOfVideos)
                            .onTap(screen, &GameOver::WatchVideoButton)
                            .bind(screen.unlockVideoButton)
                            .bind(item.optionVideo);
    // The offer line changes from one showing to the next.
    const Node offerLine = ui::note("GameOver.KeepIt").with<GameOverIapUpsellTexts>([](GameOverIapUpsellTexts& line) {
        line.offerText = line.object().get<ui::Text>();
    });
    const Node tryIt = ui::column({ui::heading().bind(item.ownedHeaders), ui::note().bind(screen.TestDriveInfo),
                                   videoDrive, freeDrive, ui::divider().width(kPanelInner), offerLine})
                           .named("TestDriveOffer")
                           .spacing(8)
                           .bind(item.testDrivePanel);
    // Once a test drive has ended: the car just driven, to keep for coins or for videos.
    const Node purchase = ui::column({ui::heading().bind(item.upsellHeaders),
                                      ui::paragraph().maxWidth(kPanelInner).bind(item.upsellHeaders)})
                              .named("PurchaseOffer")
                              .spacing(8)
                              .hidden()
                              .bind(item.purchasePanel);

    // The car in the garage, to look it over there.
    const Node garage = ui::button("ViewInGarage", "Garage.Title", Icon::Garage, theme::kRaised)
                            .size(kPanelInner, 48)
                            .fontSize(20)
                            .onTap(screen, &GameOver::GoToGarage);
    return ui::column({name, tryIt, purchase, vehicleDeal(screen), ui::row({coins, videos}).spacing(12), garage})
        .named("LockedCar")
        .spacing(12)
        .bind(screen.TestDrivePanel);
}

/// The car is the player's own: drive on in it.
Node ownedFace(GameOver& screen, TestDriveUpsell& item) {
    return ui::column({ui::row({ui::emblem(Icon::Check, theme::kGreen, 52), ui::heading("GameOver.Owned")}).spacing(10),
                       wideButton(ui::button("DriveOwned", "GameOver.Drive", Icon::Play, theme::kGreen))
                           .onTap(screen, &GameOver::DriveNowUnlockedCar)
                           .bind(item.textDriveButtonText)})
        .named("OwnedCar")
        .spacing(14)
        .hidden()
        .bind(screen.UnlockedCarPanel);
}

/// The car panel: the item of the right panel that shows a car on the stage.
Node carPanel(GameOver& screen, GameOverUpsell& upsell) {
    const Node item = ui::column().named("TestDriveUpsell").with<TestDriveUpsell>([](TestDriveUpsell& made) {
        made.busOwnedLocalisation = {{"GameOver.TestDrive.Bus"}};
        made.carOwnedLocalisation = {{"GameOver.TestDrive.Car"}};
        made.upsellLocalisation = {{"GameOver.Purchase.Title", "GameOver.Purchase.Text"}};
        made.busDriveNowLocalisation = {"GameOver.DriveNow.Bus"};
        made.carDriveNowLocalisation = {"GameOver.DriveNow.Car"};
    });
    auto& handler = item.get<TestDriveUpsell>();
    handler.nextButton = screen.nextButton;
    handler.retryButton = screen.failRetryButton;
    handler.bottomReplayButton = screen.replayButton;
    const Node name = ui::title().fontSize(34).color(theme::kYellow).maxWidth(kPanelInner).bind(screen.carNameText);
    return item.add({lockedFace(screen, handler, name), ownedFace(screen, handler)})
        .spacing(10)
        .hidden()
        .bind(upsell.upsellItems[static_cast<std::size_t>(GameOverItem::TestDrive)]);
}

/// Keeps the right panel's card out of sight while a customisation offer waits for its car to be framed, so that
/// the card comes in with its palette rather than standing empty for a second.
class AwayTillTheOfferOpens : public Component {
    void onAwake() override { object().getOrAdd<ui::CanvasGroup>(); }
    void onLateUpdate() override {
        const CustomisationUpsell* offer = CustomisationUpsell::instance.get();
        const bool away = offer && offer->isOpening();
        if (std::exchange(away_, away) != away) object().require<ui::CanvasGroup>().alpha = away ? 0 : 1;
    }

    bool away_ = false;
};

/// The right panel: the switch, and the items it shows. Those that dress a car up stand in the frame; the store
/// offer and the open world bring their own.
Node rightPanel(Scene& scene, Object& root, GameOver& screen, Object& stage) {
    auto& upsell = root.add<GameOverUpsell>();
    screen.upsellHandler = upsell;
    upsell.garageSetup = stage;
    const Node framed = ui::stack({carPanel(screen, upsell)}).named("FramedItems");
    const Node frame = ui::card({framed})
                           .named("RightPanel")
                           .width(kPanelWidth)
                           .padding(24, 22)
                           .with<AwayTillTheOfferOpens>()
                           .bind(upsell.frame);
    // The car stands clear of it.
    if (screen.stage) screen.stage->besidePanel = frame.object();
    const Node items = ui::stack({frame}).named("UpsellItems").hidden().bind(upsell.upsellParent);
    addRightPanelFaces({scene, items, framed, screen, upsell});
    return items;
}

/// The crates on the left: each opens the crate screen, ready or not.
Node crates() {
    const Node holder = ui::card().named("GameOverCrates").with<GameOverCrateSystemUIHandler>();
    auto& panel = holder.get<GameOverCrateSystemUIHandler>();
    panel.Panel = holder.object();
    const auto open = [&panel](CrateType type) {
        return [&panel, type] {
            type == CrateType::VIP ? panel.OnVipCrate() : panel.OnFreeCrate();
            if (CrateSystemUIHandler* crates = CrateSystemUIHandler::Instance()) crates->ShowAllCratesPopup();
        };
    };
    const auto crate = [&](CrateType type, Ref<Object>& locked, Ref<Object>& ready, Ref<Object>& video) {
        const bool vip = type == CrateType::VIP;
        const Node readyView = ui::pill({ui::note("Crates.Open")}).named("Ready").hidden().bind(ready);
        Ref<ui::Text>& words = vip ? panel.VIPCrateUnlockByVideoText : panel.FreeCrateTimerText;
        const Node lockedView = ui::pill({ui::icon(Icon::Video, 22),
                                          ui::note(vip ? ui::Caption("Crates.Open") : ui::plain("")).bind(words)})
                                    .named("Locked")
                                    .bind(locked)
                                    .bind(video);
        if (!vip) lockedView.bind(panel.FreeCrateTimer);
        return ui::column({ui::picture(cratePicture(type)).size(92, 74), ui::stack({lockedView, readyView})})
            .named(vip ? "VipCrate" : "FreeCrate")
            .spacing(4)
            .onTap(open(type));
    };
    return holder
        .add({ui::label("Crates.Title").fontSize(20).color(theme::kYellow),
              ui::row({crate(CrateType::VIP, panel.VIPCrateLockedView, panel.VIPCrateAvailbleView,
                             panel.VIPCrateUnlockByVideo),
                       crate(CrateType::FREE, panel.FreeCrateLockedView, panel.FreeCrateAvailbleView,
                             panel.FreeCrateUnlockByVideo)})
                  .spacing(10)})
        .spacing(8)
        .padding(14, 12);
}

/// The bar at the foot: home, the level list, the open world and replay, and the one primary way on.
Node waysOn(GameOver& screen) {
    const Node next = ui::primaryButton("Next", "Results.Next", Icon::Play)
                          .size(kPanelWidth, 80)
                          .fontSize(32)
                          .keys({Key::Enter})
                          .onTap(screen, &GameOver::OpenNextLevel)
                          .bind(screen.nextButton)
                          .bind(screen.nextButtonGraphic);
    const Node retry = ui::primaryButton("Retry", "GameOver.Retry", Icon::Replay)
                           .size(kPanelWidth, 80)
                           .fontSize(32)
                           .onTap(screen, &GameOver::OpenNextLevel)
                           .hidden()
                           .bind(screen.failRetryButton);
    const Node carryOn = ui::primaryButton("Continue", "Bonus.End.Continue", Icon::Play)
                             .size(kPanelWidth, 80)
                             .fontSize(32)
                             .onTap(screen, &GameOver::OpenLevelSelect)
                             .hidden()
                             .bind(screen.continueButton);
    const Node openWorld = wayOut("OpenWorld", "GameOver.FreeDrive", Icon::Car).onTap(screen, &GameOver::OpenFreeDrive);
    const Node bar = ui::row({
        wayOut("Home", "Results.Home", Icon::Home).onTap(screen, &GameOver::OpenChapterSelect),
        wayOut("Levels", "Results.Levels", Icon::Levels).onTap(screen, &GameOver::OpenLevelSelect),
        openWorld.bind(screen.objectsToHideForFreeDrive),
        wayOut("Replay", "Results.Replay", Icon::Replay).onTap(screen, &GameOver::Replay).bind(screen.replayButton),
        ui::stack({next, retry, carryOn}),
    });
    return bar.named("WaysOn").slideIn({0, -110}).hidden().bind(screen.extraButtonsPanel);
}

/// A tester's buttons, in a developer's run: the car panel again with the rotation's next car.
Node carPanelTester(GameOver& screen) {
    const auto simulate = [&screen](std::string name, const char* caption, void (GameOver::*action)()) {
        return ui::button(std::move(name), ui::plain(caption))
            .fontSize(theme::kNoteSize)
            .height(48)
            .onTap(screen, action);
    };
    return ui::pill({simulate("SimulatePrevious", "Car again", &GameOver::SetupRightPanelSimulatePrevious),
                     simulate("SimulateNext", "Next car", &GameOver::SetupRightPanelSimulateNext)})
        .at(Anchor::Bottom, {-40, 150});
}

/// The tracking-consent popup, which the screen keeps but never opens of its own accord.
Node trackingPopup(GameOver& screen) {
    return ui::dialog("TrackingPopup", "Tracking.Title",
                      {
                          ui::emblem(Icon::Privacy),
                          ui::paragraph("PermissionsPopUpAndroid.Text"),
                          ui::row({
                              ui::quietButton("Skip", "Tracking.Skip").onTap(screen, &GameOver::SkipATT),
                              ui::primaryButton("Allow", "Tracking.Allow").onTap(screen, &GameOver::AcceptATT),
                          }),
                      })
        .hidden()
        .bind(screen.attPopup);
}

void buildGameOver(Scene& scene) {
    const Stage stage = addShowroom(scene, StageFraming::LevelEnd);
    // The hall and the car stand still once the camera has eased in: only the panels move over them.
    stage.mainCamera.require<Camera>().keepsStillPicture = true;
    auto& drift = stage.cameraPosition.add<GarageLikeCameraManager>();
    drift.cameraPosition = stage.cameraPosition;

    Object& root = scene.add("GameOver");
    auto& screen = root.add<GameOver>();
    addThemeController(root);
    auto& carStage = root.add<CarStage>();
    carStage.carSpawnPoint = stage.spawnPoint;
    carStage.framing = stage.classicCamera.get<AutoAdjustCameraGameOver>();
    // A little less than the whole room, so that at 4:3, where the room runs to the screen's left edge, a long bus
    // keeps clear of it.
    carStage.fill = 0.82f;
    screen.stage = carStage;
    screen.carCamera = stage.mainCamera;
    screen.yellowButton = theme::kYellow;
    screen.greenbutton = theme::kGreen;
    auto& popups = root.add<GameOverPopup>();

    const Node coins = coinPill("GameOver");
    screen.coinsText = coins.get<CoinBalance>().CoinValue;
    const Node chapterEarned = chapterEarnedPopup();
    popups.ChapterUnlockByLevelPopUp = chapterEarned.get<ChapterUnlockByLevelPopUpController>();

    const Node ways = waysOn(screen);
    const Node crateCard = crates();
    // The hall's sign, which the wide screens' side views put behind the crates.
    for (Object* root : scene.roots())
        if (Object* sign = root->name() == "Showroom" ? root->findDescendant("Sign") : nullptr)
            carStage.clearOfLeftPanel.emplace_back(sign->get<Renderer>());
    carStage.belowPanel = ways.object();
    const Node balances =
        ui::row({ui::glassButton("Settings", Icon::Settings, 50).onTap(screen, &GameOver::OpenSettings),
                 blueprintPill("GameOver"), coins})
            .spacing(16);
    carStage.abovePanel = balances.object();
    const Node promo = bonusLevelPromo([&screen] { screen.LoadBonusLevel(); }).hidden().bind(screen.bonusLevelPromo);
    const Node left =
        ui::column({freeGiftButton("gameover_screen"), crateCard, promo}).spacing(14).align(Anchor::TopLeft);
    // The crates, and the bonus level's promo under them when it shows.
    carStage.leftPanel = left.object();
    const Node bonusPanel =
        bonusLevelEndPanel([&screen] { screen.LoadBonusLevel(); }, [&screen] { screen.PlayNextBonusLevel(); })
            .hidden()
            .bind(screen.bonusLevelPanel);
    ui::screen(
        root,
        {
            left.at(Anchor::TopLeft, {theme::kMargin, theme::kMargin})
                .slideIn({-260, 0})
                .bind(screen.objectsToHideForFreeDrive),
            balances.at(Anchor::TopRight, {44, theme::kMargin}),
            ui::group("Panels",
                      {rightPanel(scene, root, screen, stage.spawnPoint).at(Anchor::Right, {44, -10}).slideIn({260, 0}),
                       bonusPanel})
                .fill()
                .hidden()
                .bind(screen.leftrightPanelParent),
            ways.at(Anchor::BottomRight, {44, theme::kMargin}),
            ui::scrim().named("Blocker").hidden().bind(screen.blocker),
            notEnoughCoinsPopup(),
            chapterEarned,
            noInternetPopup().bind(screen.noInternetPopup).bind(popups.noInternetPopup),
            trackingPopup(screen),
            developerControl(root, carPanelTester(screen)),
        });
}

} // namespace

void registerGameOver() {
    linkGameOver();
    linkGameOverCarPanel();
    SceneManager::define(GameOver::kSceneName, buildGameOver);
}

} // namespace kb::scenes
