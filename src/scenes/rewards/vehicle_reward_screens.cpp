/*
 * Builds the interface of the vehicle that is won with stars: a tappable progress bar and the
 * popups for information, for a car already owned and for a car just won. Each builder first adds
 * the game component to its node and then binds pictures and texts to that component's fields, so
 * the component can fill them in later. The popups start hidden under one holder, whose handler
 * keeps a reference to each.
 */
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// The stars are made once with the bar and kept hidden, so this is also the most that can be in
// flight from one bar at a time.
constexpr int kFlyingStars = 6;
// Shared by the texts of the popups, so a long translation wraps at the same width in each instead
// of stretching the dialog.
constexpr float kWordsWidth = 540;
/// The car still to be won is a shadow of itself.
constexpr Color kUnwonTint = Color::hex(0x4A5474, 0.85f);

// Makes an image without a sprite and binds it to the caller's field, through which the car is set
// later. Fit keeps the car's proportions inside the box. The boxes used here, 340 by 190, 380 by
// 214 and 96 by 54, are all close to 16 to 9.
Node carPicture(Ref<ui::Image>& image, float width, float height) {
    return ui::picture({})
        .size(width, height)
        .edit<ui::Image>([](ui::Image& made) { made.scaling = ui::Image::Scaling::Fit; })
        .bind(image);
}

// The component is added before the contents because the buttons and texts need its address and
// its fields. Its main text is bound and has no wording here, while the line on earning stars
// starts with its own.
Node infoPopup() {
    const Node dialog = ui::dialog("VehicleRewardInfoPopup", "VehicleReward.InfoTitle", {}).hidden();
    auto& popup = dialog.object().add<VehicleRewardInfoPopup>();
    return dialog.add({
        ui::closeButton().onTap(popup, &VehicleRewardInfoPopup::ClosePopup),
        ui::stack({ui::sunburst(260), carPicture(popup.vehicleImage, 340, 190)}),
        ui::heading().maxWidth(kWordsWidth).bind(popup.messegeText),
        ui::row({ui::icon(Icon::Star, 34).color(theme::kYellow),
                 ui::paragraph("VehicleReward.Earn").maxWidth(kWordsWidth).bind(popup.earnText)})
            .spacing(10),
        ui::primaryButton("Continue", "VehicleReward.Continue", Icon::Check)
            .onTap(popup, &VehicleRewardInfoPopup::ContinueTapped),
    });
}

// Unlike the other two popups, its message is fixed text, so only the car's picture has to be
// supplied before it is shown.
Node ownedPopup() {
    const Node dialog = ui::dialog("VehicleRewardOwnedPopup", "VehicleReward.OwnedTitle", {}).hidden();
    auto& popup = dialog.object().add<VehicleRewardAlreadyOwnedPopup>();
    return dialog.add({
        ui::closeButton().onTap(popup, &VehicleRewardAlreadyOwnedPopup::ClosePopup),
        ui::stack({ui::sunburst(260), carPicture(popup.vehicleImage, 340, 190)}),
        ui::paragraph("VehicleReward.OwnedMessage").maxWidth(kWordsWidth),
        ui::row({
                    ui::button("Later", "VehicleReward.Later", Icon::None, theme::kRaised)
                        .onTap(popup, &VehicleRewardAlreadyOwnedPopup::LaterTapped),
                    ui::primaryButton("LetsDrive", "VehicleReward.LetsDrive", Icon::Play)
                        .onTap(popup, &VehicleRewardAlreadyOwnedPopup::LetsDrive),
                })
            .spacing(24),
    });
}

// Later, close and drive each go to a method of their own, so the popup can tell the three answers
// apart.
Node wonPopup() {
    const Node dialog = ui::dialog("VehicleRewardPopup", "VehicleReward.WonTitle", {}).hidden();
    auto& popup = dialog.object().add<VehicleRewardPopup>();
    return dialog.add({
        ui::closeButton().onTap(popup, &VehicleRewardPopup::ClosePopup),
        ui::stack({ui::sunburst(300).spin(20), carPicture(popup.vehicleImage, 380, 214).popIn(0.1f)}),
        ui::heading().maxWidth(kWordsWidth).bind(popup.messegeText),
        ui::row({
                    ui::button("Later", "VehicleReward.Later", Icon::None, theme::kRaised)
                        .onTap(popup, &VehicleRewardPopup::LaterTapped),
                    ui::primaryButton("LetsDrive", "VehicleReward.LetsDrive", Icon::Play)
                        .pulse()
                        .onTap(popup, &VehicleRewardPopup::LetsDrive),
                })
            .spacing(24),
    });
}

} // namespace

// The holder's name comes from the handler class, so code that searches for the holder by that
// constant and this builder can't drift apart.
Node vehicleRewardPopups() {
    const Node holder =
        ui::group(SpecialEventVehicleRewardPopupHandler::kHolderName, {infoPopup(), ownedPopup(), wonPopup()});
    auto& handler = holder.object().add<SpecialEventVehicleRewardPopupHandler>();
    // These components sit on the dialogs beneath the holder, not on the holder itself, so get has
    // to find them among its children, hidden ones included. It goes by type alone, which is why
    // the holder should contain one popup of each type.
    handler.vehicleRewardInfoPopup = holder.get<VehicleRewardInfoPopup>();
    handler.vehicleRewardAlreadyOwnedPopup = holder.get<VehicleRewardAlreadyOwnedPopup>();
    handler.vehicleRewardsPopup = holder.get<VehicleRewardPopup>();
    return holder;
}

// Builds one bar; name, forceShow and source let each place that uses it tell its bar from others.
// The strings are taken by value and moved into the node and the component.
Node vehicleRewardBar(std::string name, bool forceShow, std::string source) {
    const Node bar = ui::pill({}).named(std::move(name)).padding({8, 4, 20, 4}).spacing(10);
    auto& progress = bar.object().add<SpecialEventVehicleRewardProgressionBar>();
    progress.forceShow = forceShow;
    progress.clickSource = std::move(source);
    // The same size for both pictures makes the car in front cover its dark shadow exactly. The
    // order matters: the coloured one is second, so it lies on top.
    const Node car = ui::stack({
        carPicture(progress.bgImage, 96, 54).color(kUnwonTint),
        carPicture(progress.fillImage, 96, 54),
    });
    const Node count = ui::row({
                                   ui::icon(Icon::Star, 28).color(theme::kYellow).bind(progress.starImage),
                                   ui::title(ui::plain("")).fontSize(24).singleLine().bind(progress.starCountText),
                                   ui::label(ui::plain("")).fontSize(22).singleLine().bind(progress.starMaxCountText),
                               })
                           .spacing(4);
    const Node share =
        ui::row({
                    ui::progressBar(0, theme::kYellow).size(104, 10).bind(progress.progressfillImage),
                    ui::label(ui::plain("")).fontSize(18).singleLine().bind(progress.progressPercentageText),
                })
            .spacing(8);
    bar.add({car, ui::column({count, share}).spacing(2).align(Anchor::Left)});
    // All the stars bind to the one field starsToFly, which gathers them. They are added after the
    // car and the counts, and so are drawn over them as they fly.
    for (int index = 0; index < kFlyingStars; ++index)
        bar.add({ui::icon(Icon::Star, 34)
                     .color(theme::kYellow)
                     .named("FlyingStar")
                     .hidden()
                     .bind(progress.starsToFly)
                     .at(Anchor::Centre)});
    // The tap belongs to the whole pill, so the car, the counts and the share all lead to the same
    // action.
    return bar.onTap(progress, &SpecialEventVehicleRewardProgressionBar::OnProgressBarClicked);
}

} // namespace kb::scenes
