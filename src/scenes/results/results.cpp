/*
 * Builds the level-end scene and the pieces of it that other screens share. buildResults puts four
 * components on one root and passes them round as Parts; the builder functions make nodes and bind
 * them into those components' fields, so the components find their widgets ready. Because a field
 * is empty until its node has been bound, the order of building counts wherever one builder reads
 * what another has bound. The two halves of the screen wait behind animators until
 * StartAnimationTrigger. registerResults ties the scene to its name and fills in the function
 * links that other modules call.
 */
#include "scenes/results/results.hpp"

#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/hud/chapter_titles.hpp"
#include "game/level/game_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/interim_companions.hpp"
#include "game/results/interim_screen.hpp"
#include "game/results/interim_screen_animation.hpp"
#include "game/results/interim_screen_xp_manager.hpp"
#include "game/results/interim_upsell.hpp"
#include "game/results/multiplier_upsell.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/results/upsells/right_panel.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "kits/tween/tween.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/offers/car_upsell_popup.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/results/celebration.hpp"
#include "scenes/results/multiplier_panel.hpp"
#include "scenes/results/right_panel.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

using namespace ZivGameConstants;
using ui::Node;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

// Star n, counted from 0, lands at 0.35 + 0.4 * n seconds after it appears: 0.35, 0.75 and 1.15.
constexpr float kFirstStarSeconds = 0.35f;
constexpr float kStarIntervalSeconds = 0.4f;
constexpr float kCardWidth = 430;
constexpr float kCardInnerWidth = 370;
/// The ways out of the bar at the foot, and the room between them.
constexpr float kWayWidth = 104;
// This only goes into the width of Next. bottomButtons sets no spacing on its row, so changing the
// value here does not move the ways apart.
constexpr float kWaySpacing = theme::kSpacing;
// Both the figure on the button and the bonusCoinsValue handed to the manager come from here, so
// the promise and the payment agree.
constexpr int kLevelUpCoins = 100;
/// What the player is told that one player level is worth.
constexpr int kPointsPerLevel = 100;
/// Below the praise, which a long word stretches over the left edge of a narrow screen.
constexpr float kSlotTop = 254;

// Declared ahead because waysOn uses it before its definition.
Node wayOut(std::string name, const char* caption, std::optional<Icon> icon);

/// The components that the layout is bound to.
struct Parts {
    // These are references to components that the root object owns. Callbacks that outlive the
    // building must capture the component itself, as the bonus level's do, and not the Parts,
    // which is a local of buildResults.
    InterimScreen& screen;
    InterimScreenAnimation& animation;
    CoinMultiplierPanel& reward;
    InterimScreenXPManager& experience;
};

/// Drops its star into the socket, with a chime, a while after it appears.
class LandingStar : public Component {
public:
    float delay = 0;

private:
    // The stars lie inside content that heldBack keeps hidden, so this runs when the half is shown
    // and not when the scene is built. The chime waits for the same delay as the landing, which
    // keeps sound and picture together.
    void onEnable() override {
        object().require<ui::Star>().land(delay);
        invoke("Chime", delay, [] { AudioManager::playScreenSound(art::sounds::kStar); });
    }
};

// `index` runs from 0 to 2, left to right. The middle socket is larger and is offset the other way
// from its neighbours, which makes an arc.
Node starSocket(InterimScreen& screen, int index) {
    const bool middle = index == 1;
    const float size = middle ? 150 : 118;
    const Node star = ui::star(size).bind(screen.star).with<LandingStar>([index](LandingStar& landing) {
        landing.delay = kFirstStarSeconds + kStarIntervalSeconds * static_cast<float>(index);
    });
    star.named("Star" + std::to_string(index + 1));
    // The plain star lies underneath and marks the place of one that was not earned. The tilt
    // comes to 14, 0 and -14 degrees for indices 0, 1 and 2.
    return ui::stack({ui::star(size, false), star})
        .offset(0, middle ? 8 : -14)
        .rotated(14.0f * static_cast<float>(1 - index));
}

Node leftHalf(const Parts& parts, const Celebration& celebration) {
    InterimScreen& screen = parts.screen;
    // A braced list is evaluated from left to right, so the stars are bound to screen.star in the
    // order in which they land.
    const Node stars = ui::row({starSocket(screen, 0), starSocket(screen, 1), starSocket(screen, 2)}).spacing(0);
    const Node praise = ui::title().fontSize(58).outlined(5).singleLine().bind(screen.LevelStatusText);
    // The praise follows one interval after the last star earned: with three stars, that lands at
    // 1.15 and the praise comes at 0.35 + 0.4 * 3 = 1.55; with none, it comes at 0.35.
    // currentStarCount is read while building, so it must be final before the scene is made.
    const Node result =
        ui::column({ui::stack({ui::sunburst(420).at(Anchor::Centre), stars.popIn()}),
                    praise.popIn(kFirstStarSeconds + kStarIntervalSeconds * static_cast<float>(currentStarCount))});
    // The screen gets the inner column, while the clip switches the stack around it, so the two do
    // not contend for one active flag.
    const Node both = ui::stack({result.spacing(0).bind(screen.levelResult)});

    // The confetti is captured by value because the clip is played long after `celebration`, a
    // local of buildResults, has gone.
    AnimationClip clip = AnimationClip::once(1).event(0.05f, [confetti = celebration.confetti](Object&) {
        AudioManager::playScreenSound(art::sounds::kWin);
        confetti->play();
    });
    return heldBack("LeftPanel", both.at(Anchor::Top, {-190, 26}), std::move(clip), parts.animation.leftPanelAnimator);
}

/// Starts at a bonus level's score; the screen writes a lesson's coins over it.
Node earnings(const Parts& parts) {
    // This binds CoinsEarnedText, which the subscription below copies into its lambda. Subscribing
    // first would capture an empty reference.
    const Node amount =
        ui::number(totalScoreInBonusLevel).fontSize(60).color(theme::kYellow).bind(parts.screen.CoinsEarnedText);
    parts.reward.paid.subscribe(parts.screen, [text = parts.screen.CoinsEarnedText](int coins) {
        text->setNumber(coins);
        tween::punch(text->object(), 0.25f, 0.35f);
    });
    // One coin serves as the place for both flights, that of the original reward and that of the
    // multiplied one.
    const Node coin = ui::icon(coinSprite(), 74)
                          .bind(parts.reward.originalRewardCoinsFlyPos)
                          .bind(parts.reward.multiplierCoinsFlyPos);
    const Node shine = ui::sunburst(190).at(Anchor::Centre).bind(parts.reward.shineEffector);
    // The sunburst is 190 across behind a coin of 74, so the well clips the rays that would spill
    // over its edge.
    return ui::well({ui::note("Results.Reward"), ui::row({ui::stack({shine, coin}), amount.named("CoinsEarned")})})
        .width(kCardInnerWidth)
        .spacing(2)
        .clipped();
}

/// Covers the bar until it has been taken.
Node levelUpBonus(InterimScreenXPManager& experience) {
    // At 370 - 70 = 300 wide and anchored to the right, it covers the bar but leaves free the 58
    // wide disc with the player's level. It starts hidden, and the manager holds it under two
    // names, okButton and XPPanel.
    const Node button = ui::button("LevelUpBonus", "Results.LevelUp", {}, Color::hex(0x9B5DE5))
                            .size(kCardInnerWidth - 70, 62)
                            .padding({0, 0, 0, 6})
                            .spacing(8)
                            .at(Anchor::Right);
    button.add({ui::icon(coinSprite(), 32), ui::heading(ui::plain("+" + std::to_string(kLevelUpCoins))).fontSize(26)});
    // The bonus is given first, and the same tap then hides the button so that it cannot be tapped
    // again.
    button.onTap(experience, &InterimScreenXPManager::GiveBonus).onTap([button] { button.hidden(); });
    return button.popIn().pulse(0.03f).hidden().bind(experience.okButton).bind(experience.XPPanel);
}

Node experienceBar(InterimScreenXPManager& experience) {
    // `earned` is counted in player levels and only the caption turns it into points: 0.25 of a
    // level reads as 25.
    const float earned = XPMultiplier * static_cast<float>(currentStarCount);
    const Node level = ui::box(theme::kSky, ui::kRound).size(58).border(3, kWhite).shadow(4);
    level.add({ui::number().named("DriverLevel").bind(experience.XPLevelText)});
    const Node points = ui::note({"Results.Experience", {std::to_string(std::lround(earned * kPointsPerLevel))}});
    const Node glow =
        ui::box(kClear, ui::kRound).fill(-3).border(3, kWhite.withAlpha(0.7f)).hidden().bind(experience.XPBarGlow);
    const Node bar = ui::column({
        ui::row({ui::note("Results.DriverLevel"), ui::spacer(), points.color(kWhite)}).fillWidth(),
        ui::progressBar(0, theme::kSky).fillWidth().height(24).bind(experience.XPFillSlider).add({glow}),
    });
    const Node block = ui::row({level, bar.spacing(6).fillWidth()}).width(kCardInnerWidth).spacing(14);
    experience.duration = 1;
    experience.bonusCoinsValue = kLevelUpCoins;
    // The experience is earned here, while the scene is being built, so the bar, the level's
    // number, the duration and the bonus must be set by now. The button is built only if earn
    // returns true; otherwise okButton and XPPanel stay unbound.
    if (experience.earn(earned)) block.add({levelUpBonus(experience)});
    return block;
}

Node rightHalf(const Parts& parts) {
    const Node title = ui::column({
        ui::label(chapterTitleKey(gameMode)).color(theme::kYellow),
        ui::title({"Loading.LevelNumber.Text", {std::to_string(GameManager::lastLevel().thisLevelNumber)}}),
    });
    const Node card = ui::card({title.spacing(0), earnings(parts),
                                rewardMultiplier(parts.reward, parts.screen, parts.animation, kCardInnerWidth),
                                ui::divider(), experienceBar(parts.experience)});
    card.width(kCardWidth).spacing(18).at(Anchor::Right, {44, 16}).slideIn({260, 0});

    // The event looks for StartXPAnim on the object it is given, the half that carries the
    // animator. That is why the component is added to what heldBack returns and not to the card.
    AnimationClip clip =
        AnimationClip::once(1.3f).event(0.3f, [](Object& half) { half.require<StartXPAnim>().StartXPAnimation(); });
    return heldBack("RightPanel", card, std::move(clip), parts.animation.rightPanelAnimator)
        .with<StartXPAnim>()
        .bind(parts.screen.levelReward);
}

Node waysOn(InterimScreen& screen) {
    // More and Next together are as wide as the card: 104 for More, the spacing, and the rest of
    // the 430 for Next.
    const Node buttons = bottomButtons(
        // More stands beside it, and the two take the card's width.
        ui::primaryButton("Next", "Results.Next", Icon::Play)
            .size(kCardWidth - kWayWidth - kWaySpacing, 80)
            .fontSize(32)
            .keys({Key::Enter}),
        {.from = GameStates::GAME_END, .source = "Win Screen"});
    auto& panel = buttons.get<BottomButtonsPanel>();
    // The sixth way on, before Next: the level-end screen with its offers.
    const Node more = wayOut("More", "InterimScreen.More.Button", Icon::More).bind(panel.moreButton);
    Node(*panel.showPanel).add({more});
    // More has just been added at the end, which makes six children, the hidden garage included.
    // Index 6 - 2 = 4 puts it between Replay and Next. This relies on bottomButtons placing `next`
    // last.
    more.object().setSiblingIndex(more.object().parent()->childCount() - 2);
    const Node handOver = ui::group("GameOverSwitch").with<InterimAdManager>().hidden().bind(screen.gameOverSwitch);
    // It goes into the holder and not into the bar, so that switching the bar off does not switch
    // this off with it.
    buttons.add({handOver});
    // Only the bar is switched off. The holder with its BottomButtonsPanel stays active, and the
    // screen receives the panel along with a delay of 0 for showing it.
    panel.showPanel->setActive(false);
    screen.bottomButtonsPanel = panel;
    screen.bottomPanelShowDelay = 0;
    return buttons.at(Anchor::BottomRight, {44, theme::kMargin});
}

// Besides making the pills, this hands their coin icon to the reward and their number to the
// experience manager. buildResults copies coinhud to the wheel afterwards, so this has to run
// before that.
Node balances(const Parts& parts) {
    const Node coins = coinPill("Interim Screen");
    parts.reward.coinhud = coins.get<CoinBalance>().iconImage;
    parts.experience.TotalCoinsDisplay = coins.get<CoinBalance>().CoinValue;
    return ui::row({vehicleRewardBar("VehicleRewardBar", false, "levelend"), blueprintPill("Interim Screen"), coins})
        .spacing(16)
        .at(Anchor::TopRight, {44, theme::kMargin});
}

/// A new player's praise for the first lesson.
Node praise(InterimUpsell& upsell) {
    // The card, the subtitle and the text each have a switch of their own. Showing praiseTitle1
    // alone brings up just the trophy and the title.
    return ui::card({ui::emblem(Icon::Trophy, theme::kYellow, 72),
                     ui::heading("LevelEndOffers.Praise.Title").color(theme::kYellow),
                     ui::label("LevelEndOffers.Praise.Subtitle").hidden().bind(upsell.praiseTitle2),
                     ui::paragraph("LevelEndOffers.Praise.Text").width(250).hidden().bind(upsell.praiseDesc)})
        .named("DrivePraise")
        .spacing(8)
        .padding(14, 14)
        .hidden()
        .bind(upsell.praiseTitle1);
}

/// Beside the reward, one of: the praise, a crate or the scratch card, or the multiplier wheel.
Node offerSlot(const Parts& parts, Ref<MultiplierUpsell>& wheelPanel, std::vector<Node>& onScreen) {
    // The offers are made hidden and handed to an InterimUpsell on the holder, which has them in
    // upsellItems and the wheel in `otherwise`. The caller gets the wheel through `wheelPanel`,
    // since its last two references do not exist yet at this point.
    const Node holder = ui::stack().named("OfferSlot");
    auto& upsell = holder.object().add<InterimUpsell>();
    // Reports a tap on any button of an offer under the offer's name. Inactive buttons are
    // included because they may be shown later. `name` is captured as a bare pointer, so pass only
    // string literals.
    const auto item = [&upsell](const Node& offer, const char* name) {
        for (ui::Button* button : offer.object().getAllInChildren<ui::Button>(Search::IncludeInactive))
            button->onTap.subscribe(&upsell, [&upsell, name] { upsell.TriggerUpsellItemTapEvent(name); });
        upsell.upsellItems.push_back(offer.hidden().object());
        return offer;
    };
    // The order of these three calls is the order of upsellItems.
    const Node vip = item(levelEndCrate(CrateType::VIP), "VIPCrate");
    const Node free = item(levelEndCrate(CrateType::FREE, &parts.screen.vipProgressionUI), "FreeCrate");
    const Node scratch = item(scratchCardWidget(), "ScratchCard");
    upsell.freeCrateUpsellHandler = free.object().getInChildren<CrateUpsellUIHandler>();
    upsell.scratchCardClaim = scratch.get<ScratchCardWidget>().claimButton;
    // After a bonus level its own panels take the middle, and the wheel stands in a row under them.
    const Node wheel = isPlayingBonusLevel ? multiplierUpsellPanel(true).at(Anchor::Bottom, {0, 6}).hidden()
                                           : multiplierUpsellPanel().hidden();
    wheelPanel = wheel.get<MultiplierUpsell>();
    upsell.otherwise = wheel.object();
    holder.add({praise(upsell), vip, free, scratch});
    // The row is anchored to the bottom of its parent, so after a bonus level it must become a
    // child of the screen; inside the holder it would stand at the foot of the slot.
    if (isPlayingBonusLevel)
        onScreen.push_back(wheel);
    else
        holder.add({wheel});
    return holder;
}

/// A developer's read-out of the results.
Node interimTester() {
    const Node info = ui::note();
    const Node tester = ui::pill({info}).at(Anchor::Bottom, {-40, 150}).with<InterimTester>();
    auto& component = tester.get<InterimTester>();
    info.bind(component.testinfo);
    return tester.add({ui::button("SimulateInterim", ui::plain("Replay"))
                           .fontSize(theme::kNoteSize)
                           .height(48)
                           .onTap(component, &InterimTester::SimulateInterim)});
}

void buildResults(Scene& scene) {
    const Celebration celebration = addCelebration(scene);
    Object& root = scene.add("Results");
    // The components are added in the order written here, before any widget is made, because the
    // builders bind straight into their fields.
    const Parts parts{root.add<InterimScreen>(), root.add<InterimScreenAnimation>(), root.add<CoinMultiplierPanel>(),
                      root.add<InterimScreenXPManager>()};
    parts.screen.interimScreenAnimation = parts.animation;
    parts.animation.animationDelayForLeftPanel = 0.2f;
    parts.animation.animationDelayForRightPanel = 1;
    parts.animation.xcoinDisplayDelay = 0.5f;
    parts.experience.CoinAnimation = celebration.coinFountain;
    const Node freeGift = freeGiftButton("interim_screen").at(Anchor::TopLeft, {theme::kMargin, theme::kMargin});
    Ref<MultiplierUpsell> wheel;
    // It chooses for itself what it shows after a bonus level.
    std::vector<Node> aside;
    // This must come before the list below, which asks whether `aside` is empty. It holds one node
    // after a bonus level and none otherwise, and an empty group then takes that place.
    const Node slot = offerSlot(parts, wheel, aside).at(Anchor::TopLeft, {theme::kMargin, kSlotTop});
    ui::screen(root, {
                         leftHalf(parts, celebration),
                         rightHalf(parts),
                         bonusLevelPanels([&screen = parts.screen] { screen.LoadBonusLevel(); },
                                          [&screen = parts.screen] { screen.OnMoreButtonPressed(); })
                             .hidden()
                             .bind(parts.screen.bonusLevelResult),
                         waysOn(parts.screen),
                         freeGift.slideIn({-260, 0}),
                         slot.slideIn({-260, 0}),
                         aside.empty() ? ui::group("NoAside") : aside.front().slideIn({0, -200}),
                         balances(parts),
                         coinCollector().bind(parts.reward.itemCollector),
                         noVideoPopup().bind(parts.screen.noVideoAvailablePopup),
                         noInternetPopup().bind(parts.screen.noInternetPopup),
                         notEnoughCoinsPopup(),
                         vehicleRewardPopups(),
                         developerControl(root, interimTester()),
                     });
    // The wheel's coins fly as the reward's do.
    wheel->itemCollector = parts.reward.itemCollector;
    // coinhud is set by balances and itemCollector by the binding of coinCollector, both within
    // the list above. Copied any sooner, the wheel would receive empty references.
    wheel->rewardIconHUD = parts.reward.coinhud;
}

/// Without an icon, for a door that brings its own picture.
Node wayOut(std::string name, const char* caption, std::optional<Icon> icon) {
    const Node tile = ui::tile(std::move(name), {ui::note(caption).color(kWhite).singleLine()});
    if (icon) {
        Node(tile.content()).add({ui::icon(*icon, 36)});
        // The icon is added after the caption, so it is the last child; moving it to the front
        // puts it above the caption.
        tile.content().child(tile.content().childCount() - 1).setAsFirstSibling();
    }
    return tile.radius(theme::kButtonRadius).padding({8, 4, 8, 10}).spacing(0).size(kWayWidth, 80);
}

} // namespace

/// Holds `content` back until the trigger, and then plays `clip` once.
Node heldBack(std::string name, const Node& content, AnimationClip clip, Ref<Animator>& animator) {
    // The half itself stays active so that its animator can run, and only the child named
    // "Content" is hidden. The clip finds that child by name, so the name in the track and the one
    // given to `content` must match.
    const auto controller = std::make_shared<AnimatorController>();
    controller->addState("waiting").to("entering").onTrigger(StartAnimationTrigger);
    // The key at time 0 with value 1 switches the content on as the state begins. No transition
    // leads out of this state, so a second trigger does not replay the clip.
    controller->addState("entering", clip.active("Content", {{0, 1}}));
    const Node half = ui::group(std::move(name), {content.named("Content").hidden()});
    animator = half.object().add<Animator>(controller);
    return half;
}

Node rewardMultiplier(CoinMultiplierPanel& reward, InterimScreen& screen, InterimScreenAnimation& animation,
                      float width) {
    const Node times =
        ui::badge(ui::plain("x" + std::to_string(CoinMultiplierPanel::multiplier()))).fontSize(26).minHeight(44);
    const Node button =
        ui::button("Multiply", "Results.Multiply", Icon::Video, theme::kGreen).size(width, 76).fontSize(30);
    // The badge and the stack around it are bound separately: multiPlierClaim2x is the badge with
    // the number, and xamount is the hidden wrapper that pops in.
    button.add({
        ui::icon(coinSprite(), 36),
        ui::number().fontSize(30).bind(reward.multiplierCoinValue),
        ui::stack({times.bind(reward.multiPlierClaim2x)})
            .at(Anchor::TopRight, {-12, -16})
            .rotated(-10)
            .popIn()
            .hidden()
            .bind(animation.xamount),
    });
    button.with<MultiplierPopAnimation>().bind(reward.rewardClaimButton).bind(screen.multiplierButton);
    button.onTap(reward, &CoinMultiplierPanel::WatchVideoToMultiplyCoin);

    const Node claimed =
        ui::row({ui::emblem(Icon::Check, theme::kGreen, 52), ui::heading("Results.Claimed")}).named("Claimed");
    claimed.popIn().hidden().bind(reward.rewardClaimed).bind(screen.rewardClaimed);
    // The button and the tick share one place of fixed height, so the card keeps its size when one
    // replaces the other.
    return ui::stack({button, claimed}).height(76);
}

// Used by both the level end and the revive popup. The panel component sits on the holder, and
// showPanel is the bar inside it, so the bar can be hidden while the component goes on working.
Node bottomButtons(const Node& next, const GarageDoor& door) {
    const Node holder = ui::stack().named("BottomButtons").with<BottomButtonsPanel>();
    auto& panel = holder.get<BottomButtonsPanel>();
    const Node garage = wayOut("Garage", "Results.Garage", {});
    fitGarageDoor(garage, door, {84, 36});
    // Without a "Garage" scene to load, the garage is hidden but remains bound and remains a
    // child, so the positions in the row do not change.
    const Node bar = ui::row({
        wayOut("Home", "Results.Home", Icon::Home).bind(panel.homeButton),
        garage.bind(panel.garageButton).hidden(!SceneManager::canLoad("Garage")),
        wayOut("Levels", "Results.Levels", Icon::Levels).bind(panel.levelSelectButton),
        wayOut("Replay", "Results.Replay", Icon::Replay).bind(panel.replayButton),
        next.bind(panel.nextLevelButton),
    });
    return holder.add({bar.slideIn({0, -110}).bind(panel.showPanel)});
}

void registerResults() {
    SceneManager::define(InterimScreen::kSceneName, buildResults);
    registerRightPanel();
    linkUpsells();
    GameOver::openCarUpsellPopup = openCarUpsellPopup;
    // Both links read the current state on each call, not a copy from the time of registering. The
    // second yields false while no panel exists, because the instance is tested before it is used.
    links::reviveShownCar = [] { return RevivePanelUpsell::CarToShow; };
    links::isReviveUpsellUp = [] {
        return RevivePanelUpsell::_instance && RevivePanelUpsell::_instance->activeAndEnabled();
    };
}

} // namespace kb::scenes
