/*
 * Builds the panel that offers a car beside the revive dialog, and the popup that explains the
 * test drive. revivePanelUpsell makes the RevivePanelUpsell component and binds into it a turning
 * model of the car, its name and five buttons, which all start hidden. The component decides what
 * to show and answers the taps. besideRevive places the panel and the popup in an existing dialog.
 */
#include "scenes/results/revive_upsell_panel.hpp"

#include "engine/ui/model_view.hpp"
#include "engine/ui/ui.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/results/stage/car_stage.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using namespace ui;

/// Where the stage's car waits before the view takes it, out of every camera's sight.
constexpr Vec3 kWings{0, -5200, 0};

} // namespace

// `made` is set before anything else is built, so the caller can use the component as soon as this
// returns. `compact` puts the car and the buttons side by side in smaller sizes and leaves out the
// title.
Node revivePanelUpsell(Ref<RevivePanelUpsell>& made, bool compact) {
    const Node root = card({}).named("RevivePanelUpsell");
    auto& upsell = root.object().add<RevivePanelUpsell>();
    made = upsell;
    upsell.carSpawnArea = root.object();
    // The stage hangs under the panel, so it is removed along with it, but stands at kWings, far
    // below.
    Object& standing = root.object().addChild("CarSpawnArea", kWings);
    auto& stage = standing.add<CarStage>();
    stage.carSpawnPoint = standing.addChild("CarSpawnPoint");
    upsell.stage = stage;

    const Vec2 viewSize = compact ? Vec2{190, 130} : Vec2{372, 200};
    const float buttonWidth = compact ? 210 : 372;
    const float buttonHeight = compact ? 50 : 58;
    const Node view = modelView("ReviveCarView").size(viewSize.x, viewSize.y).edit<ModelView>([](ModelView& model) {
        model.degreesPerSecond = 14;
        model.pitch = 10;
    });
    upsell.view = view.get<ModelView>();
    const Node name = heading(plain("")).fontSize(compact ? 20 : 24).singleLine().bind(upsell.carNameText);
    const Node videos = badge(plain("0"), theme::kInk).bind(upsell.testDriveText);
    const Node testDrive = button("TestDriveVideo", "ReviveUpsell.TestDrive", Icon::Video, theme::kGreen)
                               .size(buttonWidth, buttonHeight)
                               .pulse(0.03f)
                               .onTap(upsell, &RevivePanelUpsell::WatchAdForTestDrive);
    testDrive.add({videos.at(Anchor::TopRight, {-10, -12})});
    const Node withPass = button("TestDriveFree", "ReviveUpsell.TestDrive", Icon::Car, theme::kGreen)
                              .size(buttonWidth, buttonHeight)
                              .onTap(upsell, &RevivePanelUpsell::TestdriveWithOutAd);
    const Node buy = button("BuyReviveCar", plain("0"), coinSprite(), theme::kYellow)
                         .size(buttonWidth, buttonHeight)
                         .onTap(upsell, &RevivePanelUpsell::CoinPurchaseButton);
    // Picks up the button's own label, whose "0" stands there until a price is written.
    upsell.priceText = buy.object().getInChildren<ui::Text>();
    const Node owned = button("DriveOwnedCar", "ReviveUpsell.Drive", Icon::Play, theme::kSky)
                           .size(buttonWidth, buttonHeight)
                           .onTap(upsell, &RevivePanelUpsell::DriveNowUnlockedCar);
    const Node bought = button("DriveBoughtCar", "ReviveUpsell.Drive", Icon::Play, theme::kSky)
                            .size(buttonWidth, buttonHeight)
                            .onTap(upsell, &RevivePanelUpsell::ActualDriveNow);
    // Each button answers one situation: a test drive for a video or without one, a purchase, a
    // car already owned, and one just bought. They share a column, and the component holds each
    // separately to switch it.
    testDrive.hidden().bind(upsell.TestDriveWatchAdButton);
    withPass.hidden().bind(upsell.TestDriveWithoutAdButton);
    buy.hidden().bind(upsell.CoinPurchasePanel);
    owned.hidden().bind(upsell.UnlockedCarPanel);
    bought.hidden().bind(upsell.driveNowPanel);
    const Node buttons = column({testDrive, withPass, buy, owned, bought}).spacing(8);
    if (compact) return root.add({row({view, column({name, buttons}).spacing(6)}).spacing(10)}).padding(10, 10);
    return root.add({label("ReviveUpsell.Title").color(theme::kYellow), view, name, buttons})
        .spacing(8)
        .padding(14, 14);
}

// At 1280 wide the middle is at 640, so the car's centre is at 640 + 416 = 1056. The full panel is
// 372 + 2 * 14 = 400 wide and ends at 1256, which leaves 24 at the right.
void besideRevive(const Node& dialog) {
    // The car stands to the right of the dialog, from the middle of the screen, so that on a wide screen the two
    // keep together as they do at 1280 wide, where the car's panel meets the right margin.
    constexpr float kShift = 215, kRibbonDrop = 17.5f, kCarFromMiddle = 416;
    Ref<RevivePanelUpsell> upsell;
    const Node car = revivePanelUpsell(upsell).at(Anchor::Centre, {kCarFromMiddle, 0}).slideIn({300, 0});
    // Only the dialog's contents are shifted. The car is added to the dialog's outer object, so
    // the shift does not carry it along.
    Node(dialog.content()).offset(-kShift, -kRibbonDrop);
    // The explanation is added after the car, and dereferencing `upsell` relies on the call above
    // having set it.
    Node(dialog.object()).add({car, testDriveExplanation(*upsell)});
}

Node testDriveExplanation(RevivePanelUpsell& upsell) {
    const Node popup =
        dialog("TestDriveInfo", "TestDrive.Info.Title",
               {closeButton("CloseTestDriveInfo").onTap(upsell, &RevivePanelUpsell::CloseFTUETestdrivePopup),
                emblem(Icon::Car, theme::kGreen, 90), paragraph(plain("")).width(460).bind(upsell.ftueVideosText),
                primaryButton("LetsGo", "TestDrive.Info.Go", Icon::Play)
                    .onTap(upsell, &RevivePanelUpsell::FTUETEstDriveWatchAd)});
    return popup.hidden().bind(upsell.ftuetestDrivePopup);
}

} // namespace kb::scenes
