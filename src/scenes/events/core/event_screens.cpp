/*
 * Builds the result screen that follows an event's trip, the fare lines shown on it, and the offer
 * to revive a lost run. The result screen is put together from parts made by the caller and parts
 * made here, and each builder binds its nodes to fields of the components on the root. Those
 * fields are also how the builders pass objects to one another, so the order of the calls matters:
 * a part that reads a field has to be built after the one that fills it. The revive panel is
 * registered as a template and built from that.
 */
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/parking/special_event_intro.hpp"

#include "art/people/cast.hpp"
#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/interim_screen_animation.hpp"
#include "game/results/multiplier_upsell.hpp"
#include "game/results/revive_companions.hpp"
#include "game/results/revive_popup.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/results/multiplier_panel.hpp"
#include "scenes/results/results.hpp"
#include "scenes/results/revive_upsell_panel.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;
using theme::kPaper;

constexpr float kCardWidth = 420;
constexpr float kFirstStarSeconds = 0.35f;
// With these two values the stars land after 0.35, 0.75 and 1.15 seconds.
constexpr float kStarIntervalSeconds = 0.4f;

/// One star of three, landing in its socket in turn.
Node starSocket(InterimScreen& screen, int index) {
    const bool middle = index == 1;
    const float size = middle ? 140 : 110;
    const float delay = kFirstStarSeconds + kStarIntervalSeconds * static_cast<float>(index);
    const Node earned = star(size).bind(screen.star).named(fmt::format("Star{}", index + 1)).popIn(delay);
    // The unearned star lies beneath as the socket. The outer stars lean by 12 and -12 degrees and
    // the middle one, at 12 * (1 - 1) = 0, stands straight, larger than the others and offset the
    // other way.
    return stack({star(size, false), earned})
        .offset(0, middle ? 8 : -12)
        .rotated(12.0f * static_cast<float>(1 - index));
}

Node leftHalf(SpecialEventInterimScreen& screen, InterimScreenAnimation& animation, const Node& titles) {
    // A braced list is evaluated from left to right, so the stars are bound to the screen in the
    // order 0, 1, 2.
    const Node stars = row({starSocket(screen, 0), starSocket(screen, 1), starSocket(screen, 2)}).spacing(0);
    const Node praise = heading().fontSize(34).textColor(theme::kYellow).singleLine().bind(screen.LevelStatusText);
    const Node both = column({titles, stack({sunburst(380).at(Anchor::Centre), stars.popIn()}), praise})
                          .spacing(4)
                          .bind(screen.levelResult);
    // The win sound is an event of the panel's clip, 0.05 seconds in, so it follows the moment the
    // clip plays and not the moment the screen is built.
    AnimationClip clip =
        AnimationClip::once(1).event(0.05f, [](Object&) { AudioManager::playScreenSound(art::sounds::kWin); });
    return heldBack("LeftPanel", both.at(Anchor::Left, {36, 104}), std::move(clip), animation.leftPanelAnimator);
}

} // namespace

// The description takes all the width that the icon and the value leave, which keeps the values of
// successive lines in one column at the right edge.
Node fareLine(const Node& what, Sprite sprite, Color tint, Ref<ui::Text>& value, Color valueColor) {
    return row({icon(sprite, 30).color(tint), what.fillWidth().align(Anchor::Left),
                number(0).font(Font::ExtraBold).fontSize(28).textColor(valueColor).bind(value)})
        .width(kResultsLineWidth)
        .spacing(12);
}

// The name goes to the number and not to the line, so a search by that name finds the text that is
// bound to value.
Node totalLine(const char* name, Ref<ui::Text>& value) {
    const Node total =
        row({icon(coinSprite(), 56).named("Coin"),
             number(0).font(Font::ExtraBold).fontSize(54).textColor(theme::kYellow).named(name).bind(value)})
            .spacing(12);
    return row({label("BusParking.Win.Total").fontSize(28), spacer(), total}).width(kResultsLineWidth);
}

// The descriptions of the penalties and of the bonus are empty labels bound to the lines' fields,
// because their words depend on the trip. The traffic and bonus rows are bound as well, so each
// can be shown or hidden whole; the bonus row starts hidden, while the traffic row starts visible.
Node tripFare(TripWinUI& lines) {
    return column({
                      fareLine(label("BusParking.Win.Fare"), coinSprite(), kWhite, lines.tripFare),
                      fareLine(label().bind(lines.damgePenaltyCountDescription), Icon::HeartBroken, theme::kRed,
                               lines.damagePenalty, theme::kRed),
                      fareLine(label().bind(lines.trafficPenaltyCountDescription), Icon::Warning, theme::kRed,
                               lines.trafficRulesPenalty, theme::kRed)
                          .bind(lines.trafficRow),
                      fareLine(label().bind(lines.bonusDescription), Icon::Timer, theme::kSky, lines.bonus, theme::kSky)
                          .hidden()
                          .bind(lines.bonusRow),
                      divider().width(kResultsLineWidth),
                      totalLine("TripFinalFare", lines.finalFare),
                  })
        .spacing(10)
        .named("TripFare")
        .bind(lines.lines);
}

namespace {

// Needs parts.total to be bound already, since the coins' starting point is read from it here; the
// caller therefore has to build the fare lines before it asks for the screen. The nodes in
// parts.beside follow the heading on the same row.
Node rightHalf(SpecialEventInterimScreen& screen, InterimScreenAnimation& animation, CoinMultiplierPanel& reward,
               const EventResultsParts& parts) {
    std::vector<Node> top{heading(parts.heading).color(theme::kYellow)};
    top.insert(top.end(), parts.beside.begin(), parts.beside.end());
    Nodes inCard{row(top).spacing(12), parts.lines};
    // Without the offer the panel still drives its parts, out of sight.
    const Node multiplier = rewardMultiplier(reward, screen, animation, kResultsLineWidth);
    // The multiplier is built in both cases, because reward, screen and animation hold references
    // into it; without the offer it is only wrapped in a hidden group.
    inCard.push_back(parts.multiplier ? multiplier : group("Multiplier", {multiplier}).hidden());
    const Node card = ui::card(inCard).width(kCardWidth).spacing(16).at(Anchor::Right, {44, 10}).slideIn({260, 0});
    // The coins fly from the total to the balance.
    reward.originalRewardCoinsFlyPos = reward.multiplierCoinsFlyPos = parts.total->object();
    return heldBack("RightPanel", card, AnimationClip::once(0.8f), animation.rightPanelAnimator)
        .bind(screen.levelReward);
}

// Fills screen.bottomButtonsPanel and screen.levelSelectButton, and so must run before offersRow,
// which takes the garage button from that panel.
Node waysOn(SpecialEventInterimScreen& screen) {
    const Node buttons =
        bottomButtons(primaryButton("Next", "Results.Next", Icon::Play).size(300, 80).fontSize(32).keys({Key::Enter}),
                      {.from = GameStates::GAME_END, .source = "Win Screen"});
    auto& panel = buttons.get<BottomButtonsPanel>();
    // The buttons start switched off; the screen is handed the panel, with no delay of its own, to
    // bring them up.
    panel.showPanel->setActive(false);
    screen.bottomButtonsPanel = panel;
    screen.bottomPanelShowDelay = 0;
    screen.levelSelectButton = panel.levelSelectButton->object();
    return buttons.at(Anchor::BottomRight, {44, theme::kMargin});
}

/// The way back to the city, and the vehicle on offer beside it.
Node offersRow(Object& root, SpecialEventInterimScreen& screen, const char* backToMap) {
    auto& flow = root.add<SpecialEventUpsellFlowManager>();
    // The garage button is optional: where the panel has none, flow.GarageObject is left unset.
    if (screen.bottomButtonsPanel && screen.bottomButtonsPanel->garageButton)
        flow.GarageObject = screen.bottomButtonsPanel->garageButton->object();
    const Node back =
        button("BackToCity", backToMap, Icon::Map, theme::kPanel).minWidth(230).height(80).bind(flow.backToOpenworld);
    // Hidden from the start and bound to the flow below, so the flow can reveal it when there is a
    // vehicle to drive.
    const Node driveNow = button("DriveNow", "EventResults.DriveNow", Icon::Car, theme::kGreen)
                              .onTap(flow, &SpecialEventUpsellFlowManager::DriveNowInIapUpsell)
                              .hidden();
    return row({back, driveNow.bind(flow.driveNow)}).spacing(16).at(Anchor::BottomLeft, {44, theme::kMargin});
}

// Besides building the row, this sets reward.coinhud to the coin pill's icon, the place where
// flying coins arrive. The multiplier wheel copies that reference afterwards.
Node balances(CoinMultiplierPanel& reward) {
    const Node coins = coinPill("Interim Screen");
    reward.coinhud = coins.get<CoinBalance>().iconImage;
    return row({vehicleRewardBar("VehicleRewardBar", false, "levelend"), coins})
        .spacing(16)
        .at(Anchor::TopRight, {44, theme::kMargin});
}

// Gives one picture name for each instructor, in the cast's order, so the same index in the lists
// for two moods means the same person. The mood "sad" gives names that end in "_sad".
std::vector<std::string> portraits(std::string_view mood) {
    std::vector<std::string> pictures;
    for (const std::string_view name : art::cast::kInstructors)
        pictures.push_back(fmt::format("Char/{}_{}", name, mood));
    return pictures;
}

/// Who is sorry for the bus, with a broken heart or a walker for what went wrong.
Node witness(RevivePopup& popup) {
    // The two lists serve the two hidden groups below: sad faces for damage to the bus, stern ones
    // for a pedestrian. Each group has its own image, bound to its own field, so the popup can
    // fill and show one without touching the other.
    popup.damageNPCs = portraits("sad");
    popup.pedestrianNPCs = portraits("stern");
    const auto sign = [](Icon shown) { return emblem(shown, theme::kRed, 70).at(Anchor::BottomRight).pulse(0.1f); };
    const Node wreck =
        group("Damage", {picture({}, kRound).fill(6).bind(popup.damageNPCImage), sign(Icon::HeartBroken)});
    const Node pedestrian =
        group("Pedestrian", {picture({}, kRound).fill(6).bind(popup.pedestrianNPCImage), sign(Icon::Walk)});
    return box(theme::kSky, kRound)
        .gradient(Color::hex(0x9AD5FF), theme::kSky)
        .border(6, kWhite)
        .shadow(12)
        .size(210)
        .add({wreck.hidden().bind(popup.damageObj), pedestrian.hidden().bind(popup.PedastrianObj)});
}

// The two repair buttons carry the same words and differ in their icon, one for a video and one
// for a free repair. Both are built visible and bound to separate fields of the repair component,
// which can then leave just the one that applies. The clock is bound twice: the number alone for
// its value, and the whole pill so that it can be hidden.
Node repairs(SpecialEventRevivePanel& revive, SpecialEventReviveScreenManager& repair) {
    const Node clock =
        pill({icon(Icon::Timer, 28).color(theme::kYellow),
              number(0).font(Font::ExtraBold).fontSize(26).bind(revive.timeLeftText), label("EventRevive.SecondsLeft")})
            .color(kInk)
            .spacing(8)
            .named("TimeLeft")
            .bind(revive.timeLeft);
    return column(
               {paragraph().width(380).bind(revive.lossText), clock,
                primaryButton("FixNow", "Revive.FixNow", Icon::Video).width(380).pulse(0.03f).bind(repair.fixNowLeft),
                primaryButton("FixFree", "Revive.FixNow", Icon::Wrench).width(380).bind(repair.fixNowLeftWithoutAds),
                note("EventRevive.Offer").width(380)})
        .spacing(14);
}

// The revive component sits on the root, outside the panel that starts hidden, while the popup and
// repair components sit on the panel itself and so share its active state. The bottom buttons are
// made before the fields that point at them are filled, since each of those is read from the
// finished panel.
void buildRevive(Object& root) {
    auto& revive = root.add<SpecialEventRevivePanel>();
    const Node panel = dialog("EventRevivePanel", "EventRevive.Title", {}).hidden().bind(revive.panel);
    auto& popup = panel.object().add<RevivePopup>();
    auto& repair = panel.object().add<SpecialEventReviveScreenManager>();
    const Node buttons = bottomButtons(quietButton("Next", "Revive.Skip", Icon::Skip).height(80),
                                       {.from = GameStates::GAME_LOSE, .source = "revive_screen"});
    popup.bottomButtonsPanel = buttons.get<BottomButtonsPanel>();
    revive.levelSelectButton = popup.bottomButtonsPanel->levelSelectButton->object();
    revive.nextText = popup.bottomButtonsPanel->nextLevelButton->object().getInChildren<ui::Text>();
    // The manager is looked up at the tap and not when the panel is built, so the button does
    // nothing if there is no manager at that moment.
    const Node backToCity = linkButton("BackToCity", SpecialEventRevivePanel::kBackToTheCity).onTap([] {
        if (UIManager::ui) UIManager::ui->LeaveReviveForTheMap();
    });
    if (auto* words = backToCity.object().getInChildren<ui::Text>()) revive.backToMapText = words;
    const BottomButtonsPanel& ways = *popup.bottomButtonsPanel;
    revive.nextButton = ways.nextLevelButton->object();
    // These are the ways out of the run, kept as one list so that they can be switched together.
    // The garage joins them only where its scene can be loaded, although revive.garageButton is
    // set in either case.
    revive.runsWaysOut = {ways.replayButton->object(), backToCity.object()};
    revive.garageButton = ways.garageButton->object();
    if (SceneManager::canLoad("Garage")) revive.runsWaysOut.emplace_back(ways.garageButton->object());
    panel.add({row({witness(popup), repairs(revive, repair)}).spacing(40), divider(), buttons, backToCity});
    besideRevive(panel);
    // The popup is a sibling of the panel and not its child, so it does not depend on whether the
    // panel is shown.
    ui::screen(root, {panel, noInternetPopup().bind(popup.noInternetPopup)}, Order::Overlay);
}

} // namespace

// The three greetings lie on top of one another, all hidden, and are bound in the order of
// byStars, so that one can be shown by its index. The fixed height of 70 keeps their place in the
// column while none is visible.
Node tripGreetings(SpecialEventInterimScreen& screen, const std::array<const char*, 3>& byStars) {
    const auto greeting = [&screen](const char* key) {
        return title(key).fontSize(54).outlined(5).singleLine().hidden().bind(
            screen.trip.specialPassengerModeGreetings);
    };
    return stack({greeting(byStars[0]), greeting(byStars[1]), greeting(byStars[2])}).height(70);
}

void buildEventInterimScreen(Object& root, const EventResultsParts& parts) {
    // The screen's component must already be on the root, because the titles in parts may have
    // been bound to it before this call; the other two components are added here.
    auto& screen = root.require<SpecialEventInterimScreen>();
    auto& animation = root.add<InterimScreenAnimation>();
    auto& reward = root.add<CoinMultiplierPanel>();
    screen.interimScreenAnimation = animation;
    // The right panel is held back 0.4 seconds longer than the left, so the stars lead and the
    // fare follows.
    animation.animationDelayForLeftPanel = 0.2f;
    animation.animationDelayForRightPanel = 0.6f;
    animation.xcoinDisplayDelay = 0.5f;
    // Built ahead of the list because offersRow, further down, reads the panel that this call
    // stores in the screen.
    const Node ways = waysOn(screen);
    std::vector<Node> nodes{
        backdrop().named("Shade"),
        leftHalf(screen, animation, parts.titles),
        rightHalf(screen, animation, reward, parts),
        ways,
    };
    const Node offers = offersRow(root, screen, parts.backToMap);
    nodes.push_back(offers);
    // Between the stars and the fare.
    const Node wheel = multiplierUpsellPanel().at(Anchor::Centre, {-2, 16}).popIn(0.8f);
    nodes.push_back(wheel);
    // Under the stars, above the way back.
    Ref<RevivePanelUpsell> car;
    // This call also fills car, which the test drive's explanation dereferences below.
    const Node carOffer = revivePanelUpsell(car, true).at(Anchor::BottomLeft, {36, 116}).slideIn({-260, 0});
    nodes.push_back(carOffer);
    // The step is optional. Without it the offers are active from the start and there is no
    // Continue button; with it they are switched off and listed in screen.afterContinue, to be
    // brought back together.
    if (parts.continueStep) {
        // The offers wait with the ways on for the first step's Continue.
        for (const Node& later : {offers, carOffer}) {
            later.object().setActive(false);
            screen.afterContinue.emplace_back(later.object());
        }
        // Has the size, the corner and the Enter key of the Next button, so it stands in the same
        // place for the first step. The handler copies the step, since parts need not outlive this
        // call, but refers to the screen, which lives on the root.
        nodes.push_back(primaryButton("Continue", "EventResults.Continue", Icon::Play)
                            .size(300, 80)
                            .fontSize(32)
                            .keys({Key::Enter})
                            .onTap([&screen, step = parts.continueStep] { step(screen); })
                            .hidden()
                            .bind(screen.continueStep)
                            .at(Anchor::BottomRight, {44, theme::kMargin}));
    }
    nodes.push_back(balances(reward));
    nodes.push_back(coinCollector().bind(reward.itemCollector));
    // The event's overlays come after the screen's own parts and before the popups, so the popups
    // lie above them.
    nodes.insert(nodes.end(), parts.overlays.begin(), parts.overlays.end());
    nodes.push_back(testDriveExplanation(*car));
    nodes.push_back(noVideoPopup().bind(screen.noVideoAvailablePopup));
    nodes.push_back(noInternetPopup().bind(screen.noInternetPopup));
    ui::screen(root, nodes, Order::Overlay);
    // The wheel's coins fly as the fare's do.
    auto& spin = wheel.get<MultiplierUpsell>();
    // Both values are copied from reward, so this has to come after balances and coinCollector
    // have filled them; copied any earlier, they would still be unset.
    spin.itemCollector = reward.itemCollector;
    spin.rewardIconHUD = reward.coinhud;
}

void registerEventScreens() {
    linkEventScreens();
    Template::define(SpecialEventRevivePanel::kTemplate, buildRevive);
    defineSpecialEventIntro();
}

} // namespace kb::scenes
