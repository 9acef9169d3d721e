/*
 * Builds the free gift scene around one RewardInterface on the root object. The helpers each build
 * a part of the screen, bind its changing pieces to fields of that component and point its buttons
 * at the component's methods. The row of boxes with its countdown and the panel of coins won both
 * start hidden, so the component chooses which of them the player sees.
 */
#include "art/rewards/reward_art.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/rewards/free_gift/reward_interface.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

constexpr float kBoxSide = 210;

/// A present on a pool of light. It stands in its row until the shuffle moves it.
ui::Node giftBox(int look) {
    // Looks 0, 1 and 2 give 5, 6.5 and 8, and look 3 starts again at 5, so neighbouring boxes do
    // not bob alike.
    const float bob = 5 + 1.5f * static_cast<float>(look % 3);
    const auto pool = [](ui::Pen& pen, const Rect& rect) {
        pen.blur(rect, 14, Color::hex(0xFFE680, 0.35f), ui::kRound);
    };
    const ui::Node lock = ui::emblem(Icon::Lock, theme::kPanel, 64).border(3, theme::kEdge).offset(0, -12).hidden();
    // Only the picture bobs; the pool of light and the lock are its siblings in the stack and keep
    // still. Names count from 1, so look 0 becomes GiftBox_1.
    const ui::Node box = ui::stack({ui::drawing(pool).size(160, 28).offset(0, -92),
                                    ui::picture(art::giftBox(look, false)).size(kBoxSide).bob({0, bob}), lock})
                             .named(fmt::format("GiftBox_{}", look + 1))
                             .with<ui::Button>();
    // The boxes wake only when they are first shown, and the screen sets them up before that.
    return box
        .with<RewardBox>([&](RewardBox& made) {
            // The button is read back from the finished box, which is why that node is built and
            // named before RewardBox is added to it. The callback captures locals by reference, so
            // it must run before this function returns.
            made.BoxButton = box.get<ui::Button>();
            made.lockMark = lock.object();
            // The same look as the shut picture above, so that a box keeps its design when it
            // opens.
            made.openSprite = art::giftBox(look, true);
        })
        .popIn(0.06f * static_cast<float>(look));
}

ui::Node boxes(RewardInterface& gift) {
    // A Node is a handle on its object: although it is const and already bound, the boxes added
    // below still land in the object that BoxesPanel refers to.
    const ui::Node row = ui::row().named("Boxes").spacing(26).bind(gift.BoxesPanel);
    for (int look = 0; look < art::kGiftLooks; ++look) row.add({giftBox(look)});
    return row;
}

ui::Node countdown(RewardInterface& gift) {
    // The panel and its button are bound separately, so the button can be hidden while the time
    // stays in view. The zeros are literal text, unlike the text keys around them, and hold the
    // place until TimerText is written.
    return ui::row({
                       ui::emblem(Icon::Hourglass, theme::kSky, 72),
                       ui::column({ui::label("FreeGift.NextGift").color(theme::kMuted),
                                   ui::title(ui::plain("00:00:00")).fontSize(46).bind(gift.TimerText)})
                           .align(Anchor::Left)
                           .spacing(0),
                       ui::primaryButton("CollectNow", "FreeGift.CollectNow", Icon::Video)
                           .onTap(gift, &RewardInterface::WatchVideoToResetRewardTimer)
                           .bind(gift.CollectNowButton),
                   })
        .named("TimeRemaining")
        .spacing(20)
        .with<ui::Image>()
        .color(theme::kGlass)
        .radius(ui::kRound)
        .border(2, theme::kEdge)
        .padding({16, 12, 16, 12})
        .bind(gift.TimeRemainingPanel);
}

ui::Node boxesView(RewardInterface& gift) {
    return ui::group("RewardScreenPanel",
                     {
                         ui::column({
                                        ui::title("FreeGift.Title").fontSize(60).outlined(4).bind(gift.Title),
                                        boxes(gift).padding(0, 30),
                                        countdown(gift),
                                    })
                             .spacing(12),
                     })
        .hidden()
        .bind(gift.RewardScreenPanel);
}

ui::Node coinsWon(RewardInterface& gift) {
    const ui::Node total = ui::pill({ui::icon(coinSprite(), 40).bind(gift.TotalCoinsIcon),
                                     ui::column({ui::note("FreeGift.YourCoins").color(theme::kMuted),
                                                 ui::heading(ui::plain("0")).fontSize(30).bind(gift.TotalCoinsDisplay)})
                                         .align(Anchor::Left)
                                         .spacing(0)})
                               .named("TotalCoins")
                               .padding(14, 6);
    // The picture is made without a sprite and the amount reads 0: both are placeholders that must
    // be filled through BoxWon and CoinsWon before the panel is shown.
    return ui::dialog("CoinsWonPanel", "FreeGift.Name",
                      {
                          ui::closeButton().onTap(gift, &RewardInterface::CloseCoinsWonPanel),
                          ui::stack({ui::sunburst(300), ui::picture().size(220).bind(gift.BoxWon).popIn()}),
                          ui::label("FreeGift.Won.Text").fontSize(26).bind(gift.CoinsWonCaptionText),
                          ui::row({ui::icon(coinSprite(), 64),
                                   ui::title(ui::plain("0")).fontSize(64).color(theme::kYellow).bind(gift.CoinsWon)})
                              .spacing(12),
                          ui::row({total, ui::primaryButton("DoubleIt", "FreeGift.DoubleIt", Icon::Video)
                                              .pulse(0.03f)
                                              .onTap(gift, &RewardInterface::WatchVideoToDoubleCoins)
                                              .bind(gift.DoubleItButton)})
                              .spacing(24),
                      })
        .hidden()
        .bind(gift.CoinsWonPanel);
}

} // namespace

void buildFreeGiftScreen(Scene& scene) {
    Object& root = scene.add("FreeGift");
    // Added before the interface is built, because the helpers below need a reference to it for
    // their bindings and tap handlers.
    auto& gift = root.add<RewardInterface>();
    // The order of the children matters. The blocking shade comes first, beneath the controls; the
    // coins panel follows the screen's close button, the two video popups follow that panel, and
    // the coin collector comes last. The two close buttons differ: this one calls
    // CloseRewardInterface, the one inside the coins panel only CloseCoinsWonPanel.
    ui::screen(root,
               {
                   ui::box(theme::kDeepScrim).named("Shade").fill().blocking().fadeIn(),
                   ui::sunburst(980).opacity(0.18f),
                   boxesView(gift),
                   ui::iconButton("CloseGift", Icon::Close, theme::kRaised)
                       .at(Anchor::TopRight, {theme::kMargin, theme::kMargin})
                       .onTap(gift, &RewardInterface::CloseRewardInterface),
                   coinsWon(gift),
                   noVideoPopup().bind(gift.noVideoAvailablePopup),
                   noInternetPopup().bind(gift.noInternetPopup),
                   coinCollector().bind(gift.CoinAnimation),
               },
               ui::Order::Overlay);
}

} // namespace kb::scenes
