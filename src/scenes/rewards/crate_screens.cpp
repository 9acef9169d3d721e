/*
 * Builds the crate popups and the crate widgets that other screens place: the home button, the
 * offer and the level-end card. The builders follow one pattern: add the component to the root,
 * lay out the widgets, bind them to its fields and send taps to its methods. States that exclude
 * each other lie stacked in one place, and the components turn them on and off.
 * `defineCratePopups` registers the popups' builders by path. Several widgets show `cratePicture`,
 * so the crate models must be defined before these are built.
 */
#include "art/rewards/reward_art.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/ui.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// The width of each crate's column in the popup with both crates; equal widths keep the divider in
// the middle.
constexpr float kPanelWidth = 400;

// The popups are registered under the same prefix by which `Popup` names its prefabs.
std::string popupPath(const char* name) { return std::string(Popup::PrefabPath) + name; }

// The light reaches past the crate on all sides: for a size of 220 the burst is 275 across and the
// picture 220 by 176.
Node crateStill(CrateType type, float size) {
    return ui::stack(
        {ui::sunburst(size * 1.25f).opacity(0.5f), ui::picture(cratePicture(type)).size(size, size * 0.8f)});
}

/// A timer with its hourglass.
Node timerPill(Ref<ui::Text>& text) {
    // The zeros only hold the width until the component writes the time left.
    return ui::pill({ui::icon(Icon::Hourglass, 26), ui::heading(ui::plain("00:00:00")).fontSize(24).bind(text)})
        .named("CrateTimer")
        .padding(14, 4);
}

/// The open button, and in front of it what covers it until the crate is ready.
Node openOrWait(const Node& open, const Node& cover) { return ui::stack({open, cover.fill()}).height(132).fillWidth(); }

// The claim panel's component sits on the column itself, and the popup gets a reference to it. The
// open button is there from the start; what decides whether it can be reached is the cover in
// front of it.
Node freeClaimPanel(AllCratesPopup& popup) {
    const Node holder = ui::column().named("FreeCratePanel").with<FreeCrateClaimPanel>();
    auto& panel = holder.get<FreeCrateClaimPanel>();
    popup.freeCrateClaimPanel = panel;
    const Node open =
        ui::primaryButton("OpenFreeCrate", "Crates.Open", Icon::Crate).onTap(panel, &FreeCrateClaimPanel::OpenCrate);
    // Bound twice, to different fields: here for its text, which the panel rewrites, and below as
    // the object that the panel can turn on and off.
    const Node video = ui::button("FreeCrateVideo", ui::plain("1 VIDEO"), Icon::Video, theme::kGreen)
                           .fontSize(22)
                           .onTap(panel, &FreeCrateClaimPanel::AttemptToUnlockCrate)
                           .bind(panel.FreeCrateUnlockByVideoText);
    // The timer stands for the whole cover: it goes once the crate is ready.
    const Node waiting = ui::column({timerPill(panel.FreeCrateTimerText), video.bind(panel.FreeCrateUnlockByVideo)})
                             .spacing(10)
                             .with<ui::Image>()
                             .color(theme::kPanel)
                             .radius(16)
                             .fill()
                             .blocking()
                             .bind(panel.FreeCrateTimer);
    // Lies in front of the waiting cover and calls `OpenCrate` directly, where the video button
    // has to go through `AttemptToUnlockCrate` first.
    const Node free = ui::button("FreeCrateNoVideo", "Crates.OpenNow", Icon::Premium, theme::kYellow)
                          .onTap(panel, &FreeCrateClaimPanel::OpenCrate)
                          .hidden()
                          .bind(panel.FreeCrateUnlockWithoutVideo);
    // The spacer takes up the spare height, which pushes the button to the foot of the column,
    // level with the other crate's.
    return holder
        .add({ui::heading("Crates.Free"), crateStill(CrateType::FREE, 220), ui::note("Crates.Free.Text"), ui::spacer(),
              openOrWait(open, ui::stack({waiting, free}))})
        .spacing(8);
}

/// The bar, and the component that fills it.
Node vipBar(Ref<VIPCrateProgressionUIHandler>& field, bool animated, float width = 300) {
    // The flag is set while the component is being made, so it holds before anything else can read
    // it.
    const Node holder =
        ui::stack().named("VipProgress").with<VIPCrateProgressionUIHandler>([&](VIPCrateProgressionUIHandler& made) {
            made.IsProgressAnimated = animated;
        });
    auto& bar = holder.get<VIPCrateProgressionUIHandler>();
    // Hands the component back to the caller, who can then bind more to it, as `vipProgression`
    // does with its blip.
    field = bar;
    // A round glow 40 wide, moved out by half of that so that its middle lies on the bar's left
    // end. Hidden until the component needs it.
    const Node glow =
        ui::drawing([](ui::Pen& pen, const Rect& rect) { pen.blur(rect, 10, Color::hex(0xFFE680, 0.9f), ui::kRound); })
            .named("Glow")
            .size(40, 40)
            .at(Anchor::Left, {-20, 0})
            .hidden()
            .bind(bar.glow);
    // The glow is added last so that it lies over the fill and the count.
    return holder
        .add({ui::progressBar(0, theme::kYellow).fill().bind(bar.progressFill),
              ui::label(ui::plain("0/5")).fontSize(20).bind(bar.ProgressText), glow})
        .size(width, 34);
}

// Built like the free crate's panel, but this crate is earned by levels, so the cover has a note
// about them and a video that skips one, and no timer.
Node vipClaimPanel(AllCratesPopup& popup) {
    const Node holder = ui::column().named("VipCratePanel").with<VIPCrateClaimPanel>();
    auto& panel = holder.get<VIPCrateClaimPanel>();
    popup.vipCrateClaimPanel = panel;
    const Node open =
        ui::primaryButton("OpenVipCrate", "Crates.Open", Icon::Crate).onTap(panel, &VIPCrateClaimPanel::OpenCrate);
    // The image gives the cover a solid ground that hides the open button, and `blocking` keeps
    // taps from reaching that button through it. Without both, the crate could be opened before
    // its time.
    const Node waiting = ui::column({ui::note("Crates.Vip.Levels"),
                                     ui::button("VipCrateVideo", "Crates.SkipLevel", Icon::Video, theme::kGreen)
                                         .fontSize(22)
                                         .onTap(panel, &VIPCrateClaimPanel::AttemptToUnlockCrate)})
                             .spacing(8)
                             .with<ui::Image>()
                             .color(theme::kPanel)
                             .radius(16)
                             .fill()
                             .blocking()
                             .bind(panel.VIPCrateUnlockByVideo);
    // In front of the cover above, and opens the crate without a video.
    const Node free = ui::button("VipCrateNoVideo", "Crates.OpenNow", Icon::Premium, theme::kYellow)
                          .onTap(panel, &VIPCrateClaimPanel::OpenCrate)
                          .hidden()
                          .bind(panel.VIPCrateUnlockWithoutVideo);
    // Counts the crates that have piled up. The "(2)" is there for the layout and stays hidden
    // until the panel has a count to show.
    const Node count = ui::badge(ui::plain("(2)"), theme::kRed).at(Anchor::TopRight, {-30, -10}).hidden();
    count.bind(panel.CrateAccumulatedText);
    // The bar stands still here, as `animated` is false; the level-end card asks for the moving
    // one.
    return holder
        .add({ui::heading("Crates.Vip"), ui::stack({crateStill(CrateType::VIP, 220), count}),
              vipBar(panel.viprogression, false), ui::spacer(), openOrWait(open, ui::stack({waiting, free}))})
        .spacing(8);
}

void buildAllCratesPopup(Object& root) {
    // Added before the dialog is laid out, because the close button and both claim panels need it.
    auto& popup = root.add<AllCratesPopup>();
    ui::dialog(root, "Crates.Title",
               {
                   ui::closeButton().onTap(popup, &AllCratesPopup::OnCancelPressed),
                   // Both crates stand as tall as the row, their names level at the top and their buttons at the foot.
                   ui::row({vipClaimPanel(popup).width(kPanelWidth).fillHeight(), ui::divider().height(420),
                            freeClaimPanel(popup).width(kPanelWidth).fillHeight()})
                       .spacing(24),
               });
}

// The crate's model is not built here. The stage is empty until the popup puts one on it.
void buildCrateOpenPopup(Object& root) {
    auto& popup = root.add<CrateOpenPopup>();
    // Framed with room for the light that pours out of it as it opens.
    const Node stage = ui::modelView("CrateStage").size(760, 640).edit<ui::ModelView>([](ui::ModelView& view) {
        // No turning, so the crate faces the same way throughout its opening. The angles are close
        // to those of the crates' still pictures, so the model looks like the picture that was
        // tapped.
        view.degreesPerSecond = 0;
        view.pitch = 16;
        view.startingYaw = -24;
        view.room = 1.5f;
    });
    popup.stage = stage.get<ui::ModelView>();
    // Over the crates' screen, deepened as a second scrim, what lies under it stands still while the crate opens.
    const Node scrim =
        ui::scrim().edit<ui::StillBehind>([](ui::StillBehind& still) { still.holds = ui::StillBehind::Hold::All; });
    // Drawn from back to front: the scrim, the slow light, the crate, and the title over them all.
    ui::build(root, {scrim, ui::sunburst(900).opacity(0.35f).spin(-8), stage.offset(0, -20),
                     ui::title("Crates.Opening").outlined(4).at(Anchor::Bottom, {0, 40})});
}

void buildRoulettePopup(Object& root) {
    auto& popup = root.add<RewardRoulettePopup>();
    // The button is bound to `ClaimButton` in the dialog below, and the animator's event at two
    // seconds is what enables it.
    const Node claim =
        ui::primaryButton("ClaimRoulette", "Crates.Claim").onTap(popup, &RewardRoulettePopup::OnClaimButtonPressed);
    // Coin, car and bus stand in one place and none of them is hidden here, so which one is seen
    // is left to the popup.
    ui::dialog(
        root, "Crates.Won.Title",
        {
            ui::stack(
                {ui::sunburst(300).spin(20),
                 ui::icon(coinSprite(), 150).named("CoinAnimation").bob({0, 8}).bind(popup.CoinAnimation),
                 ui::emblem(Icon::Car, theme::kSky, 150).named("CarAnimation").bob({0, 8}).bind(popup.CarAnimation),
                 ui::emblem(Icon::Bus, theme::kYellow, 150)
                     .named("BusAnimation")
                     .bob({0, 8})
                     .bind(popup.BusAnimation)}),
            claim.bind(popup.ClaimButton),
        });
    // The claim is offered once the spin has shown itself.
    auto controller = std::make_shared<AnimatorController>();
    // The clip moves nothing. It is a timer of two seconds whose one event, at its very end, calls
    // the popup on the same object.
    controller->addState("Spin", AnimationClip::once(2).event(
                                     2, [](Object& made) { made.require<RewardRoulettePopup>().EnableClaimButton(); }));
    // Real time, so the wait also runs out while the game is paused; otherwise the claim would not
    // come.
    root.add<Animator>(controller).usesRealTime = true;
}

void buildCoinRewardPopup(Object& root) {
    auto& popup = root.add<CoinRewardWonPopup>();
    // Made before the dialog so that its icon can be handed to the popup, but added to the root
    // after it.
    const Node coins = coinPill("crates").at(Anchor::TopRight, {theme::kMargin, theme::kMargin});
    popup.rewardIconHUD = coins.get<CoinBalance>().iconImage;
    // A dark veil that fills a button and is hidden at first. The popup gets one for Collect and
    // one for the doubling, to dim the button that no longer counts.
    const auto tint = [](Ref<Object>& field) {
        return ui::box(theme::kInk.withAlpha(0.4f), ui::kRound).fill().hidden().bind(field);
    };
    // A coin and a number, made here so that the doubling by video and the one without ads show
    // their amount alike.
    const auto amount = [](Ref<ui::Text>& field) {
        return ui::row({ui::icon(coinSprite(), 30), ui::heading(ui::plain("0")).fontSize(26).bind(field)}).spacing(4);
    };
    // The canvas group lets the popup fade the button with its amount and its veil in one step.
    // Fading keeps its place in the row, which turning it off might not.
    const Node collect = ui::quietButton("Collect", "Crates.Collect")
                             .with<ui::CanvasGroup>()
                             .onTap(popup, &CoinRewardWonPopup::CollectReward)
                             .bind(popup.collectRewardButton)
                             .add({ui::heading(ui::plain("0")).fontSize(22).bind(popup.collectRewardButtonAmount),
                                   tint(popup.collectRewardTint)});
    const Node doubled = ui::primaryButton("DoubleIt", "Crates.Double", Icon::Video)
                             .pulse(0.03f)
                             .with<ui::CanvasGroup>()
                             .onTap(popup, &CoinRewardWonPopup::OnMultiplyRewardPressed)
                             .bind(popup.MultiplyRewardButton)
                             .add({amount(popup.MultiplyRewardText), tint(popup.MultiplyRewardTint)});
    // A button of its own with its own text and tap, as no video is shown. It needs no veil or
    // canvas group and stays hidden until the popup offers it.
    const Node doubledFree = ui::primaryButton("DoubleItFree", "Crates.DoubleFree", Icon::Premium)
                                 .onTap(popup, &CoinRewardWonPopup::OnMultiplyRewardPressedWithoutAds)
                                 .bind(popup.MultiplyRewardButtonWithoutAds)
                                 .add({amount(popup.MultiplyRewardTextWithoutAds)})
                                 .hidden();
    // Back and the link at the foot both call `OnClosePressed`. They have separate fields, so the
    // popup can show one without the other; Back starts hidden.
    ui::dialog(root, "Crates.Won.Title",
               {
                   ui::iconButton("Back", Icon::Close)
                       .at(Anchor::TopRight, {-20, -20})
                       .onTap(popup, &CoinRewardWonPopup::OnClosePressed)
                       .bind(popup.BackButton)
                       .hidden(),
                   ui::stack({ui::sunburst(320).spin(12), ui::picture(art::dayCoins(7, 7)).size(210),
                              ui::icon(coinSprite(), 70)
                                  .named("FlyFrom")
                                  .at(Anchor::Bottom, {0, 20})
                                  .bind(popup.claimTheCoinsCoinImage)}),
                   ui::row({ui::icon(coinSprite(), 64),
                            ui::title(ui::plain("0")).fontSize(64).color(theme::kYellow).bind(popup.RewardWonText)})
                       .spacing(12),
                   // The pass's doubling takes the place of Collect, which it leaves invisible.
                   ui::row({ui::stack({collect, doubledFree}), doubled}).spacing(20),
                   ui::linkButton("MissIt", "Crates.MissIt")
                       .onTap(popup, &CoinRewardWonPopup::OnClosePressed)
                       .bind(popup.CancelButton),
               });
    // Added after the dialog so that the balance and the flying coins are drawn over it.
    ui::build(root, {coins, coinCollector().bind(popup.itemCollector)});
    // Collecting and doubling send their coins from the same image. This has to follow the dialog,
    // which is where `claimTheCoinsCoinImage` is bound; earlier, the copy would be empty.
    popup.doubleTheCointsCoinImage = popup.claimTheCoinsCoinImage;
}

void buildVehicleRewardPopup(Object& root) {
    auto& popup = root.add<VehicleRewardWonPopup>();
    const Node stage = ui::modelView("CarStage").size(760, 400).edit<ui::ModelView>([](ui::ModelView& view) {
        // At 14 degrees a second the vehicle takes about 26 seconds to turn once.
        view.degreesPerSecond = 14;
        view.pitch = 10;
    });
    // The spawner is a child of the stage and has the stage as its spawn point, so the vehicle it
    // makes stands in the view. The popup is given the spawner's object and not the component.
    auto& spawner = stage.object().addChild("VehicleSpawner").add<InstantiateVehicleForCrate>();
    spawner.spawnpoint = stage.object();
    popup.VehicleSpawner = spawner.object();
    // The bus and the car text are both hidden, and the popup turns on the one that fits the
    // prize.
    ui::dialog(root, "Crates.NewCar.Title",
               {
                   ui::closeButton().onTap(popup, &VehicleRewardWonPopup::OnClosePressed),
                   ui::stack({ui::sunburst(700).opacity(0.5f).spin(6), stage}),
                   ui::paragraph("Crates.NewBus").hidden().bind(popup.BusRewardText),
                   ui::paragraph("Crates.NewCar").hidden().bind(popup.CarRewardText),
                   ui::primaryButton("DriveNow", "Crates.DriveNow", Icon::Play)
                       .onTap(popup, &VehicleRewardWonPopup::OnDriveNowPressed),
               });
}

// Inside this function `Popup` is the template's parameter and hides the class of that name. The
// type given has to derive from `CrateWonPopup`, because both buttons are tied to that class's
// methods.
template <class Popup> void buildCrateReadyPopup(Object& root, CrateType type, const char* title, const char* text) {
    auto& popup = root.add<Popup>();
    ui::dialog(root, title,
               {
                   crateStill(type, 260).popIn(),
                   ui::paragraph(text).maxWidth(640),
                   ui::row({ui::quietButton("Later", "Crates.Later").onTap(popup, &CrateWonPopup::OnCancelPressed),
                            ui::primaryButton("Claim", "Crates.Claim", Icon::Crate)
                                .pulse(0.03f)
                                .onTap(popup, &CrateWonPopup::OnClaimPressed)})
                       .spacing(20),
               });
}

} // namespace

// Only the builders are registered here. Each runs when its popup is instantiated, and that is
// when the crate pictures are looked up.
void defineCratePopups() {
    Template::define(popupPath("AllCratesPopup"), buildAllCratesPopup);
    Template::define(popupPath("CrateOpenPopup"), buildCrateOpenPopup);
    Template::define(popupPath("RewardRoulettePopup"), buildRoulettePopup);
    Template::define(popupPath("CoinRewardWonPopup"), buildCoinRewardPopup);
    Template::define(popupPath("VehicleRewardWonPopup"), buildVehicleRewardPopup);
    // Wrapped in a lambda because a template's builder takes the root alone, while this one also
    // needs the crate's type and its texts.
    Template::define(popupPath("FreeCrateWonPopup"), [](Object& root) {
        buildCrateReadyPopup<FreeCrateWonPopup>(root, CrateType::FREE, "Crates.Ready.Free", "Crates.Ready.Free.Text");
    });
    Template::define(popupPath("VipCrateWonPopup"), [](Object& root) {
        buildCrateReadyPopup<VipCrateWonPopup>(root, CrateType::VIP, "Crates.Ready.Vip", "Crates.Ready.Vip.Text");
    });
}

// The handler stays on the holder and the canvas is a child of it, so the handler can turn the
// canvas off and still run itself.
void addCrateObjects(Scene& scene) {
    Object& holder = scene.add("CrateSystem");
    auto& handler = holder.add<CrateSystemUIHandler>();
    Object& canvas = holder.addChild("CrateUICanvas");
    // The shade blocks, so taps do not reach the screen under it while the canvas is on.
    ui::screen(canvas, {ui::box(theme::kDeepScrim).named("CrateShade").fill().blocking().fadeIn()}, ui::Order::Popup);
    handler.Canvas = canvas;
    // An empty marker near the lower left corner, whose position the handler can read. It belongs
    // to the canvas and is laid out with it.
    handler.moveTarget = ui::group("CrateMoveTarget").at(Anchor::BottomLeft, {120, 60}).addTo(canvas);
}

ui::Node crateButton(std::string source) {
    const Node button = dockDoor(ui::button("Crates", "Home.Crates", cratePicture(CrateType::FREE), theme::kRaised));
    // `source` is moved inside a lambda that captures it by reference. That works because `with`
    // calls the lambda once, during this statement.
    auto& crates = button.with<CrateRewardButton>([&](CrateRewardButton& made) { made.Source = std::move(source); })
                       .get<CrateRewardButton>();
    // Relies on the dock button having a child named "Icon"; the result is used without a test.
    // The picture is wider than it is tall, hence 54 by 44.
    ui::Node(*button.object().findChild("Icon")).size(54, 44);
    return button.add(
        {ui::badge(ui::plain("!")).named("CrateMark").at(Anchor::TopRight, {-10, -10}).bind(crates.notificationIcon)});
}

// Shows a crate with one of three states below it: open it, unlock it by video, or already
// claimed.
ui::Node crateOffer(CrateType type) {
    const bool vip = type == CrateType::VIP;
    const Node offer =
        ui::column().named(vip ? "VIP" : "FREE").with<CrateUpsellUIHandler>([&](CrateUpsellUIHandler& made) {
            made.type = type;
        });
    auto& handler = offer.get<CrateUpsellUIHandler>();
    // Smaller than the popups' buttons, and of a fixed width so that changing from one state to
    // another does not resize the card.
    const auto offerButton = [](std::string name, ui::Caption caption, ui::Sprite icon, Color color) {
        return ui::button(std::move(name), std::move(caption), icon, color)
            .fontSize(20)
            .height(56)
            .width(136)
            .padding(8, 0);
    };
    const Node claim = offerButton(vip ? "ClaimVipCrate" : "ClaimFreeCrate", "Crates.Open", {}, theme::kGreen);
    // For the free crate the caption is the countdown itself, so it starts as plain text; the VIP
    // crate has ordinary localised words there.
    const Node video = offerButton(vip ? "VipCrateVideo" : "FreeCrateVideo",
                                   vip ? ui::Caption("Crates.Open") : ui::plain("00:00:00"), Icon::Video, theme::kSky);
    // The handler gets each button as a component, to work with the button, and further down as a
    // panel, to show or hide it.
    handler.claimButton = claim.get<ui::Button>();
    handler.purchaseButton = video.get<ui::Button>();
    // The timer text is the caption inside the video button. For the VIP crate it stays unset, or
    // the handler could write a time over the words.
    if (!vip) handler.timerText = video.object().getInChildren<ui::Text>();
    // All three states start hidden in one stack, so nothing shows under the picture until the
    // handler has chosen.
    return offer
        .add({ui::picture(cratePicture(type)).size(95, 76),
              ui::stack({claim.hidden().bind(handler.claimPanel), video.hidden().bind(handler.purchasePanel),
                         ui::pill({ui::icon(Icon::Check, 26), ui::note("Crates.Claimed")})
                             .named("CrateClaimed")
                             .hidden()
                             .bind(handler.rewardClaimedPanel)})})
        .spacing(4);
}

ui::Node vipProgression(bool animated) {
    // Filled by `vipBar` on the next line and needed after that for the blip, so the order of
    // these statements matters.
    Ref<VIPCrateProgressionUIHandler> bar;
    const Node progress = vipBar(bar, animated, 220);
    return ui::row({ui::icon(Icon::Crate, 30).color(theme::kYellow), progress,
                    ui::badge(ui::plain("!")).named("VipBlip").hidden().bind(bar->blip)})
        .named("vipProgressionUI")
        .spacing(8);
}

// `vipProgressionUI` may be null, and the card then has no progress bar. Otherwise the bar is
// added above the offer and the caller's reference is bound to it, which lets the caller show or
// hide it.
ui::Node levelEndCrate(CrateType type, Ref<Object>* vipProgressionUI) {
    const Node card = ui::card({ui::label("Crates.Title").fontSize(20).color(theme::kYellow)});
    if (vipProgressionUI) card.add({vipProgression(true).bind(*vipProgressionUI)});
    return card.add({crateOffer(type)})
        .named(type == CrateType::VIP ? "LevelEndVipCrate" : "LevelEndFreeCrate")
        .spacing(10)
        .padding(12, 12);
}

} // namespace kb::scenes
