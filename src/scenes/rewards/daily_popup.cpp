/*
 * Builds the daily reward popup and wires it to a DailyRewardsUI component on the same holder as
 * its DailyRewardManager. The loaded config sets the number of days, and each day gets one card
 * whose changing parts are bound to that day's slot in the component. Taps on the close and claim
 * buttons go straight to DailyRewardsUI methods, so nothing here decides whether a reward can be
 * claimed.
 */
#include "art/rewards/reward_art.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/ui.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

constexpr float kCardRadius = 18;

ui::Node todayMark() {
    // The -5 fill reaches 5 past the card's edges, so the corner radius grows by the same 5, from
    // 18 to 23, to keep the glow parallel to the card's corners.
    const auto glow = [](ui::Pen& pen, const Rect& rect) { pen.border(rect, 5, theme::kYellow, kCardRadius + 5); };
    return ui::drawing(glow).named("Today").fill(-5).add(
        {ui::badge("DailyReward.Today", theme::kYellow).at(Anchor::Top, {0, -20})});
}

ui::Node doneMark() {
    // Over the whole card, the tick on the coins' picture, so that their number can still be read.
    return ui::group("Done", {ui::box(theme::kInk.withAlpha(0.45f), kCardRadius).fill(),
                              ui::emblem(Icon::Check, theme::kGreen, 48).at(Anchor::Centre, {0, 6})})
        .fill();
}

// Days count from 1, and the last has its own colour: with 7 days, only day 7 takes 0x4B3A8F. Both
// marks start hidden and are bound to the slot, through which they can be shown.
ui::Node dayCard(int day, int days, DailyRewardsUI::Day& slot) {
    const ui::Node amount = ui::row({ui::icon(coinSprite(), 26), ui::heading().fontSize(24).bind(slot.amount)});
    return ui::column({
                          ui::label(ui::Caption("DailyReward.Day", {std::to_string(day)})).fontSize(20).singleLine(),
                          ui::picture(art::dayCoins(day, days)).size(100),
                          amount.spacing(4),
                      })
        .named("Day_" + std::to_string(day))
        .with<ui::Image>()
        .color(day == days ? Color::hex(0x4B3A8F) : theme::kRaised)
        .radius(kCardRadius)
        .shadow(8)
        .spacing(4)
        .padding({6, 18, 6, 10})
        .width(128)
        .add({doneMark().hidden().bind(slot.done), todayMark().hidden().bind(slot.today)})
        .bind(slot.card);
}

} // namespace

ui::Node dailyRewardsPopup(Event<std::function<void()>>& buttonClicked, Object& coinCounter) {
    const ui::Node holder = ui::group("DailyRewards").with<DailyRewardManager>().with<DailyRewardsUI>();
    auto& popup = holder.get<DailyRewardsUI>();
    popup.rewardManager = holder.get<DailyRewardManager>();
    // Only the address is kept, so the event must outlive the popup.
    popup.buttonClicked = &buttonClicked;
    popup.coinhud = coinCounter;

    const auto config = Resources::load<DailyRewardsConfig>(DailyRewardsConfig::kResourceName);
    // Without a config the popup is still built, with an empty row of cards.
    const int days = config ? static_cast<int>(config->rewards.size()) : 0;
    // Sized before the cards are made, because each binds to an element of this vector: day 1 to
    // days[0], day 7 to days[6].
    popup.days.resize(days);
    const ui::Node cards = ui::row().named("Days").spacing(10);
    for (int day = 1; day <= days; ++day) cards.add({dayCard(day, days, popup.days[day - 1])});

    const ui::Node dialog = ui::dialog("DailyRewardsPopup", "DailyReward.Title",
                                       {
                                           ui::closeButton().onTap(popup, &DailyRewardsUI::Close),
                                           ui::paragraph("DailyReward.Text").maxWidth(900),
                                           cards.padding(0, 12),
                                           ui::heading().bind(popup.rewardAmountText),
                                           ui::primaryButton("Claim", "DailyReward.Claim", coinSprite())
                                               .pulse(0.03f)
                                               .onTap(popup, &DailyRewardsUI::OnClaimClicked, std::string("claim")),
                                       })
                                .hidden()
                                .bind(popup.Popup);
    // Only the dialog is hidden, not the holder that carries the two components or the coin
    // collector beside it.
    return holder.add({dialog, coinCollector().bind(popup.itemCollector)});
}

} // namespace kb::scenes
