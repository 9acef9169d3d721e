/*
 * Builds the title scene: the street behind, the logo, and the popups for privacy, tracking,
 * leaving and a missing connection. Intro receives most of the taps and PermissionPopups the links
 * to the legal texts; both sit on the same root object and are joined before the screen is made.
 * Popups are built once and hidden, and the two components hold the references through which they
 * are shown.
 */
#include "scenes/shell/intro_scene.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/shell/device/screen_resolution.hpp"
#include "game/shell/startup/intro.hpp"
#include "game/shell/startup/main_controller.hpp"
#include "platform/device.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/logo.hpp"
#include "scenes/shell/title_street.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

/// Links are words, but still need a finger's room.
constexpr float kLinkHeight = 56;

/// A haze along the top of the picture: white under the title alone, and black behind the privacy popup.
ui::Node haze(Intro& intro) {
    // The box is tinted white at the top and clear at the bottom, which makes the fade. Its
    // CanvasGroup holds the strength at 0.15, apart from the colour, so the colour can change to
    // black without touching the fade.
    return ui::box(kWhite)
        .with<ui::CanvasGroup>([](ui::CanvasGroup& group) { group.alpha = 0.15f; })
        .bind(intro.bgImage)
        .edit<ui::Image>([](ui::Image& image) { image.bottomColor = kClear; });
}

ui::Node privacyPopup(Intro& intro, PermissionPopups& popups) {
    // Chosen once, while the scene is built. On a device with a tracking prompt, accepting leads
    // on to that question; elsewhere it only accepts the policy.
    const auto accept =
        platform::device().hasTrackingPrompt() ? &Intro::acceptAndAskAboutTracking : &Intro::AcceptZivPrivayPolicy;
    const ui::Node card = ui::card({
        ui::title("Privacy.Title").maxWidth(440).singleLine(),
        ui::paragraph("Privacy.Text").width(440),
        ui::column({
                       ui::linkButton("PrivacyPolicy", "Privacy.Policy")
                           .minHeight(kLinkHeight)
                           .onTap(popups, &PermissionPopups::ShowPrivacyPolicy),
                       ui::linkButton("Terms", "Privacy.Terms")
                           .minHeight(kLinkHeight)
                           .onTap(popups, &PermissionPopups::ShowTermsOfService),
                   })
            .spacing(0),
        ui::primaryButton("Accept", "Privacy.Accept", Icon::Check).width(440).onTap(intro, accept).keys({Key::Enter}),
    });
    // The card stands 48 from the right edge and slides in from 120 further out, while the group
    // around it blocks taps on the title behind.
    return ui::group("PrivacyPopup", {card.at(ui::Anchor::Right, {48, 0}).slideIn({120, 0})}).blocking();
}

// The paragraph has no text of its own. Intro holds it as PermissionPopupText and has to fill it
// in before the popup is shown.
ui::Node trackingPopup(Intro& intro) {
    return ui::dialog("TrackingPopup", "Tracking.Title",
                      {
                          ui::emblem(Icon::Privacy),
                          ui::paragraph().bind(intro.PermissionPopupText),
                          ui::row({
                              ui::quietButton("Skip", "Tracking.Skip").onTap(intro, &Intro::SkipATT),
                              ui::primaryButton("Allow", "Tracking.Allow").onTap(intro, &Intro::AcceptATT),
                          }),
                      });
}

// Staying is the prominent button and leaving the quiet one. Both are at least 200 wide, so short
// words such as yes and no still give a good target.
ui::Node exitPopup(Intro& intro) {
    return ui::dialog(
        "ExitPopup", "Exit.Title",
        {
            ui::emblem(Icon::Exit, theme::kRed),
            ui::paragraph("Exit.Text").bind(intro.exitGameText),
            ui::row({
                ui::quietButton("ExitGameYes", "Exit.Yes").minWidth(200).onTap(intro, &Intro::ExitGameYes),
                ui::primaryButton("ExitGameNo", "Exit.No").minWidth(200).onTap(intro, &Intro::ExitGameNo),
            }),
            ui::linkButton("MoreGames", "Exit.MoreGames").minHeight(kLinkHeight).onTap(intro, &Intro::StaticExitAd),
        });
}

} // namespace

// Adds the controllers first and then the screen. The order inside the screen decides what covers
// what, so moving an entry also changes which control gets a tap.
void buildIntroScene(Scene& scene) {
    // Without a DebugCanvas there is no meter, and the controller gets a null fpsScreen instead.
    scene.add("MainController").add<MainController>().fpsScreen =
        DebugCanvas::instance ? DebugCanvas::instance->meter : nullptr;
    auto& resolution = scene.add("Resolution").add<ScreenResManager>();
    resolution.useLowRes = ZivGameConstants::UseLowRes();
    resolution.defaultResPercent = 1;

    Object& root = scene.add("IntroScreen");
    auto& popups = root.add<PermissionPopups>();
    auto& intro = root.add<Intro>();
    // Both components exist before the screen is built, because its nodes bind to the fields of
    // both.
    intro.popups = popups;
    popups.character = addTitleStreet(scene);
    // The area for tapping to continue is near the start of the list, so the popups after it lie
    // above and take the taps while they are shown. The no-internet popup hides itself, which is
    // why it alone among the popups has no hidden call here. The blocker comes last and starts
    // switched on, so it holds back input to everything beneath until it is turned off.
    ui::screen(root,
               {
                   haze(intro),
                   ui::group("TapToContinue").onTap(intro, &Intro::TapToContinue).silent(),
                   gameLogo().at(ui::Anchor::TopLeft, {56, 36}).popIn(),
                   privacyPopup(intro, popups).hidden().bind(popups.ZivConsentPopUp),
                   trackingPopup(intro).hidden().bind(intro.permissionPopup),
                   exitPopup(intro).hidden().bind(intro.exitGamePanel),
                   noInternetPopup().bind(popups.NoInternetPopUp),
                   developerControl(root, ui::iconButton("DebugButton", Icon::Bug)
                                              .at(ui::Anchor::BottomLeft, {ui::theme::kMargin, ui::theme::kMargin})
                                              .onTap(intro, &Intro::EnableEEADebug)
                                              .bind(intro.debugButton)),
                   ui::group("Blocker").blocking().bind(intro.blocker),
               })
        .bind(intro.canvas);
}

} // namespace kb::scenes
