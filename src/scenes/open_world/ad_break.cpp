/*
 * Builds the free-drive ad break: a countdown, a popup that offers blueprints for a video, a
 * reward card and a small floater that reopens the offer. The popup, reward and floater are
 * templates, which registerAdBreak defines and adBreak then loads by the same paths, so
 * registration comes first. Buttons raise shared event channels instead of calling the timer.
 * FreeDrivePreviewTimer holds the references to the templates, the places to put them and the
 * countdown's parts.
 */
#include "scenes/open_world/open_world.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui.hpp"
#include "game/open_world/free_drive/drive_and_earn.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;
using namespace DriveAndEarnChannels;

constexpr auto kPopup = "UI/DriveAndEarn/DriveAndEarnPopup";
constexpr auto kReward = "UI/DriveAndEarn/DriveAndEarnReward";
constexpr auto kOption = "UI/DriveAndEarn/DriveAndEarnOption";
// Width of the popup and the reward card. Their paragraphs wrap at 560 - 80 = 480, which is what
// the padding of 40 on either side leaves.
constexpr float kCardWidth = 560;
// Diameter of the countdown's dial. Half of it, 88, is used as the corner radius, which turns the
// square boxes into discs.
constexpr float kRing = 176;

// The channel is captured by reference, so it must outlive the button; a local channel would not
// do.
Node raises(const Node& button, const EventObject<>& channel) {
    return button.onTap([&channel] { channel.Raise(); });
}

/// A blueprint on a burst of light, as the reward is shown everywhere.
Node blueprintGlory(float size) {
    // At size 96 the burst is about 163 across but the stack is only 120 high, so the rays reach
    // past the space that the card's column sets aside.
    return ui::stack({ui::sunburst(size * 1.7f), ui::icon(blueprintSprite(), size).bob()}).height(size * 1.25f);
}

// The opt-in and continue buttons are both built and bound, so the popup component can reach
// either. "Not interested" and the close button raise different channels, which lets listeners
// tell a refusal from a dismissal.
void buildPopup(Object& root) {
    auto& popup = root.add<DriveAndEarnPopup>();
    const Node card =
        ui::card({ui::heading("ADBreak.Title").fontSize(34),
                  ui::paragraph("ADBreak.Description").maxWidth(kCardWidth - 80), blueprintGlory(96),
                  ui::title(ui::plain("")).fontSize(30).color(theme::kYellow).bind(popup.rewardValue),
                  raises(ui::primaryButton("OptIn", "ADBreak.OptIn", Icon::Video), OptInEvent).bind(popup.optinButton),
                  raises(ui::primaryButton("ContinueDriving", "ADBreak.Continue", Icon::Play), ContinueDrivingEvent)
                      .bind(popup.continueButton),
                  raises(ui::quietButton("NotInterested", "ADBreak.NotInterested"), OptOutEvent)})
            .width(kCardWidth)
            .spacing(14)
            .padding({40, 30, 40, 30});
    // The close button is a sibling of the card, not an item of its column. It therefore takes no
    // space in the layout and can overhang the corner by 18.
    const Node close = raises(ui::closeButton(), CloseDriveAndEarn).at(Anchor::TopRight, {-18, -18});
    ui::build(
        root,
        {ui::stack({card, close}).named("Content").bind(popup.content).with<ui::CanvasGroup>().bind(popup.panelGroup)});
}

void buildReward(Object& root) {
    auto& reward = root.add<DriveAndEarnReward>();
    // The prize is also the point that collection starts from; the counter pill in adBreak is
    // given to the timer as the end.
    const Node prize = blueprintGlory(110).bind(reward.collectionStartTransform);
    const Node card =
        ui::card({ui::heading("ADBreak.Thanks").fontSize(34), prize,
                  ui::title(ui::plain("")).fontSize(44).color(theme::kSky).outlined(0).bind(reward.rewardValue),
                  ui::paragraph("ADBreak.BackSoon").maxWidth(kCardWidth - 80)})
            .width(kCardWidth)
            .spacing(14)
            .padding({40, 30, 40, 34});
    ui::build(root, {card.named("Content").bind(reward.content)});
}

/// The floater: a round blueprint button with the opt-in state under it. The switch only shows the choice; a tap
/// anywhere opens the popup, where it is made. It is laid out large, and rests at `endScale`.
void buildOption(Object& root) {
    auto& option = root.add<DriveAndEarnOption>();
    const Node blip = ui::box(theme::kRed, 18).size(36).border(4, kWhite).at(Anchor::TopRight, {-4, -4});
    const Node face = ui::stack({ui::emblem(blueprintSprite(), theme::kSky, 104), blip.bind(option.blipSign)});
    // The switch doesn't block touches, so a tap on it still reaches the column around it, which
    // raises OpenDriveAndEarnPopup.
    const Node state = ui::toggle("AdsState").silent().blocking(false).bind(option.optForADToggle);
    const Node content = ui::column({face, ui::label("ADBreak.Floater").fontSize(32).outlined(4), state})
                             .spacing(6)
                             .named("Content")
                             .bind(option.content);
    ui::build(root, {raises(content, OpenDriveAndEarnPopup)});
    content.object().setLocalScale(Vec3(option.endScale.x, option.endScale.y, 1));
}

/// Drives the countdown's ring, which fills clockwise from the top.
Node countdown(FreeDrivePreviewTimer& timer) {
    // The ring is really a full disc, 176 across. A dark disc of 176 - 32 = 144 lies over it and
    // leaves a rim of 16 to be seen. It starts at 0, with nothing filled.
    const Node ring = ui::box(theme::kYellow, kRing / 2).size(kRing).edit<ui::Image>([](ui::Image& image) {
        image.fillMethod = ui::Image::FillMethod::Clockwise;
        image.fillAmount = 0;
    });
    // The order of the layers matters: backing, yellow disc, dark disc, number. With the dark disc
    // any earlier, the fill would cover the middle of the dial.
    const Node dial =
        ui::stack({ui::box(theme::kPanel, kRing / 2).size(kRing).border(6, theme::kEdge).shadow(16),
                   ring.bind(timer.timerFillerImage), ui::box(theme::kInk, kRing / 2 - 16).size(kRing - 32),
                   ui::title(ui::plain("3")).fontSize(84).color(kWhite).bind(timer.timerText)});
    return ui::column({ui::heading("ADBreak.Coming").fontSize(34).outlined(4), dial,
                       ui::label("ADBreak.Stopping").fontSize(24).outlined(3)})
        .spacing(16)
        .named("TimerUI")
        .hidden()
        .bind(timer.timerUI);
}

} // namespace

void registerAdBreak() {
    Template::define(kPopup, buildPopup);
    Template::define(kReward, buildReward);
    Template::define(kOption, buildOption);
}

ui::Node adBreak() {
    // The root fills the screen but lets touches through, so play beneath it goes on as usual
    // while the canvas is hidden.
    const Node root = ui::group("FreeDrivePreviewTimer").fill().blocking(false).with<FreeDrivePreviewTimer>();
    auto& timer = root.get<FreeDrivePreviewTimer>();
    timer.driveAndEarnPopupTemplate = Template::load(kPopup);
    timer.driveAndEarnRewardTemplate = Template::load(kReward);
    timer.driveAndEarnOptionTemplate = Template::load(kOption);
    const Node collector = blueprintCollector();
    timer.coinCollector = collector.object().get<ItemCollector>();
    const Node counter = blueprintPill("ad_break").at(Anchor::Top, {0, theme::kMargin});
    timer.coinEndTarget = counter.object();
    // The first box starts fully transparent yet blocks touches, so once the canvas is shown
    // nothing beneath it can be tapped, whatever the tint.
    const Node canvas =
        ui::group("AdBreak", {ui::box(theme::kInk.withAlpha(0)).fill().blocking(), countdown(timer),
                              ui::group("Content").fill().bind(timer.contentParent), counter, collector})
            .fill()
            .hidden()
            .bind(timer.canvasUI);
    // Picks the tint box by its position, so it has to remain the first child of the canvas.
    timer.canvasUIImage = canvas.object().child(0).get<ui::Image>();
    // The floater's holder sits beside the canvas, not in it, and can be seen while the canvas is
    // hidden.
    return root.add({ui::group("DriveAndEarnOption")
                         .size(96, 140)
                         .at(Anchor::TopRight, {theme::kMargin, 100})
                         .blocking(false)
                         .bind(timer.driveAndEarnOptionParent),
                     canvas});
}

} // namespace kb::scenes
