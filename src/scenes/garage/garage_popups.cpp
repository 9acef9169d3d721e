/*
 * Builds the contents of the garage's popups and toasts. `defineGaragePopups` registers a builder
 * for each under its template name; a builder puts the popup's component on the root it is given,
 * then lays out the widgets and binds them to that component. `refundDialog` works the other way
 * round: the caller owns the component and receives a hidden node to place.
 */
#include "scenes/garage/garage_popups.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/refund/removed_cars_refund.hpp"
#include "game/garage/upgrades/car_upgrades.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// Shared by the reward, invitation and refund paragraphs, so their lines wrap at the same width.
constexpr float kWordsWidth = 520;

/// A coin amount on a button, with a "x2" tag where it is doubled.
Node amountButton(Node button, bool doubled) {
    // The tag is added to the button itself and offset past its top right corner, so it moves with
    // the button. It is plain text, with no key to look up.
    if (doubled) button.add({ui::badge(ui::plain("x2"), theme::kRed).at(Anchor::TopRight, {-12, -14})});
    return button.minWidth(200).height(72).fontSize(28);
}

/// A popup root that fades in as the queue opens it.
template <class T> T& popupRoot(Object& root) {
    // The canvas group goes on before the popup, so it is already on the object when the popup's
    // component is added. The reference returned is what the builders bind their widgets to.
    root.add<ui::CanvasGroup>();
    return root.add<T>();
}

void buildRewardPopup(Object& root) {
    // Builds all three claims: the plain amount, the doubled one with a video icon and the doubled
    // one with a coin icon. Each button and its text is bound separately, so the popup can fill
    // and show them one by one.
    auto& popup = popupRoot<FTUEGarageRewardPopup>(root);
    ui::dialog(root, "GarageRewardPopup.Title",
               {
                   ui::closeButton().onTap(popup, &FTUEGarageRewardPopup::OnCloseClicked),
                   ui::stack({ui::sunburst(250), ui::icon(coinSprite(), 120).bob()}).padding(0, 8),
                   ui::paragraph(ui::plain("")).maxWidth(kWordsWidth).bind(popup.coinsJourneyText),
                   ui::row({
                               amountButton(ui::button("Claim", ui::plain(""), coinSprite(), theme::kSky), false)
                                   .onTap(popup, &FTUEGarageRewardPopup::OnClaimRewardClicked)
                                   .bind(popup.coinsRewardButtonText)
                                   .bind(popup.claimButton),
                               amountButton(ui::primaryButton("Claim2X", ui::plain(""), Icon::Video), true)
                                   .onTap(popup, &FTUEGarageRewardPopup::OnClaim2XRewardClicked)
                                   .bind(popup.coinsReward2XButtonText)
                                   .bind(popup.claim2XButton),
                               amountButton(ui::primaryButton("Claim2XPass", ui::plain(""), coinSprite()), true)
                                   .onTap(popup, &FTUEGarageRewardPopup::OnClaim2XWithourAdsRewardClicked)
                                   .bind(popup.coinsReward2XButtonTextWithoutAds)
                                   .bind(popup.claim2XButtonWithoutAds),
                           })
                       .spacing(24),
               });
}

void buildInvitation(Object& root) {
    auto& popup = popupRoot<FTUEMyCarCustomisationPopup>(root);
    // Looked up while the popup is being built, not when its template is defined, so defining the
    // templates does not need the picture.
    const auto bus = Resources::find<Texture>(ZivGameConstants::GetCarSprite(ZivGameConstants::defaultBus));
    ui::dialog(root, "MyCarPopup.Title",
               {
                   ui::closeButton().onTap(popup, &FTUEMyCarCustomisationPopup::OnCloseClicked),
                   ui::picture(bus, 18).size(300, 170),
                   ui::paragraph("MyCarPopup.Text").maxWidth(kWordsWidth),
                   // The school bus wears no police decal, so there is no button for one.
                   ui::row({
                               ui::button("Decals", "MyCarPopup.Decals", Icon::Sparkles)
                                   .onTap(popup, &FTUEMyCarCustomisationPopup::OnDecaltOptionClicked),
                               ui::primaryButton("Paint", "MyCarPopup.Paint", Icon::Paint)
                                   .onTap(popup, &FTUEMyCarCustomisationPopup::OnPaintOptionClicked),
                           })
                       .spacing(24),
               });
}

void buildShuffle(Object& root) {
    auto& popup = popupRoot<ShuffleCarPopup>(root);
    popup.Priority = 1;
    // Close, shuffle and visit are bound here without tap handlers, unlike the buttons of the
    // reward and the invitation. `ShuffleCarPopup` gets them as references, so look there for what
    // a tap does.
    const Node dialog =
        ui::dialog(root, "Shuffle.Title",
                   {
                       ui::closeButton().bind(popup.closeButton),
                       ui::picture({}, 18).size(400, 226).bind(popup.carImage),
                       ui::heading(ui::plain("")).bind(popup.carNameText),
                       ui::row({
                                   ui::button("ShuffleAgain", "Shuffle.Again", Icon::Shuffle).bind(popup.shuffleButton),
                                   ui::primaryButton("Visit", "Shuffle.Visit", Icon::Eye).bind(popup.visitButton),
                               })
                           .spacing(24),
                   });
    // The content exists only once the dialog is built, so it cannot be bound inside the list
    // above.
    popup.horizontalWrapper = dialog.content();
}

void buildUpgradePopup(Object& root) {
    // The close button and Great call the same handler, so there is one way out of this popup.
    auto& popup = popupRoot<UpgradeStatPopup>(root);
    // The ribbon carries the stat's own title, as every other garage popup wears one.
    const Node dialog = ui::dialog(
        root, ui::plain(" "),
        {
            ui::closeButton().onTap(popup, &UpgradeStatPopup::OnCloseClicked),
            ui::stack({ui::sunburst(220), ui::picture({}).size(110).bind(popup.statIconImage).bob()}),
            ui::row({ui::icon(Icon::Upgrade, 40).color(theme::kGreen), ui::title(ui::plain("")).bind(popup.levelText)})
                .spacing(10),
            ui::primaryButton("Great", "Upgrade.Great", Icon::Check).onTap(popup, &UpgradeStatPopup::OnCloseClicked),
        });
    // Finds the title by the node name "Ribbon" and binds it, so the popup can replace the single
    // space given above. If the dialog has no node of that name, `titleText` stays unbound.
    if (Object* ribbon = dialog.content().findDescendant("Ribbon")) Node(*ribbon).bind(popup.titleText);
}

/// A toast along the top that says one thing, with a way to put it away.
template <class Toast> void buildToast(Object& root, const char* text, Icon icon) {
    // The toast's type is a template parameter because both the component to add and the address
    // of its close handler depend on it.
    auto& toast = popupRoot<Toast>(root);
    // Uses a screen at popup order rather than a dialog, so the toast has no title or scrim of its
    // own here, only a pill 100 below the top edge.
    ui::screen(root,
               {ui::pill({ui::icon(icon, 32).color(theme::kYellow), ui::label(text).fontSize(22),
                          ui::iconButton("CloseToast", Icon::Close, theme::kRaised)
                              .size(56)
                              .radius(ui::kRound)
                              .onTap(toast, &Toast::OnCloseClicked)})
                    .color(theme::kPanel)
                    .textColor(kWhite)
                    .padding(20, 8)
                    .shadow(12)
                    .at(Anchor::Top, {0, 100})
                    .slideIn({0, 120})},
               ui::Order::Popup);
}

} // namespace

void defineGaragePopups() {
    // Prefixed to the names given as `kKey`. The two popups that use `kTemplate` are registered
    // under that name as it stands, so the folder must not be added to them.
    const std::string folder = "UI/Popups/";
    Template::define(folder + FTUEGarageRewardPopup::kKey, buildRewardPopup);
    Template::define(folder + FTUEMyCarCustomisationPopup::kKey, buildInvitation);
    Template::define(ShuffleCarPopup::kTemplate, buildShuffle);
    Template::define(UpgradeStatPopup::kTemplate, buildUpgradePopup);
    // Wrapped in a lambda because `buildToast` also needs its text and icon, while a template's
    // builder takes only the root.
    Template::define(folder + FTUENeonLightsToast::kKey,
                     [](Object& root) { buildToast<FTUENeonLightsToast>(root, "Toast.NeonLights", Icon::Tip); });
    Template::define(folder + FTUEDarkModeNudgePopup::kKey,
                     [](Object& root) { buildToast<FTUEDarkModeNudgePopup>(root, "Toast.DarkMode", Icon::Moon); });
}

Node refundDialog(RefundPopup& popup) {
    // The widgets are bound to the caller's `popup`, so it must exist before this call. The dialog
    // starts hidden and is itself bound as `popupPanel`, through which the popup can show it. The
    // claim button gets no tap handler here, only a reference.
    return ui::dialog("RefundPopup", "Refund.Title",
                      {
                          ui::stack({ui::sunburst(240), ui::icon(coinSprite(), 110).bob()}),
                          ui::paragraph("Refund.Text").maxWidth(kWordsWidth),
                          ui::row({ui::icon(coinSprite(), 44), ui::title(ui::plain("")).bind(popup.rewardText)})
                              .spacing(10)
                              .bind(popup.originalRewardCoinsFlyPos),
                          ui::label().hidden().bind(popup.debugText),
                          ui::primaryButton("Claim", "Refund.Claim", Icon::Check).bind(popup.confirmButton),
                      })
        .hidden()
        .bind(popup.popupPanel);
}

} // namespace kb::scenes
