/*
 * Builds the scratch card interface in code: templates for a cell and a card, the popup screen on
 * which a card is scratched, and a small widget that opens it. The builders make the nodes, while
 * bind hands chosen parts to components such as RewardUIManager, whose methods receive the taps.
 * Panels for the different outcomes are all made up front and start hidden, so showing one is only
 * a matter of switching it on. defineScratchCards has to run before addScratchCardObjects, which
 * loads the card template by name. The widget reaches the screen through
 * ScratchCardManagerUI::instance and holds no reference to it.
 */
#include "art/rewards/reward_art.hpp"
#include "art/sound/sounds.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/scratch_surface.hpp"
#include "engine/ui/ui.hpp"
#include "game/rewards/scratch/scratch_card_ui.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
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

// Templates are defined and loaded by these strings, so both sides go through the constants;
// buildCard loads the cell, and addScratchCardObjects loads the card.
constexpr auto kCell = "ScratchCard/Cell";
constexpr auto kCard = "ScratchCard/Card";
// Given to the card's face and to its foil alike, so that their corners keep the same curve.
constexpr float kCardRadius = 22;
constexpr Vec2 kCellSize{150, 104};
constexpr int kColumns = 4;
// Goes with the halving in buildCell: two columns and two rows of 75 by 52 tile a cell of 150 by
// 104. Another count needs another division of the cell.
constexpr int kHotSpotsACell = 4;

/// A cell: its prize's picture and value, with hot spots in its four quarters that the brush uncovers.
void buildCell(Object& root) {
    // Added before any node is made, because the nodes below bind their pictures, texts and glow
    // straight into its fields.
    auto& cell = root.add<PrizeObject>();
    // Piles count from 1 but the list from 0, so pile 1 is coins[0] and pile 7 is coins[6].
    for (int pile = 1; pile <= 7; ++pile) cell.coins.emplace_back(art::dayCoins(pile, 7));
    cell.blueprint = blueprintSprite();
    cell.goldScratch = ui::Sprite(Icon::Sparkles);
    // Each hot spot carries its own PointerOverScript, so the quarters of a cell notice the
    // pointer separately.
    const Node spots = ui::grid({kCellSize.x / 2, kCellSize.y / 2}).named("HotSpots").fill();
    for (int spot = 0; spot < kHotSpotsACell; ++spot)
        spots.add({ui::group("HotSpot").size(kCellSize.x / 2, kCellSize.y / 2).with<PointerOverScript>()});
    // Children later in the stack lie over earlier ones. The hot spots therefore come last, above
    // the picture and the texts, where nothing of the cell gets between them and the pointer. The
    // glow and the second label start hidden, and PrizeObject holds references to both.
    ui::wrap(
        root,
        ui::stack({
                      ui::box(Color::hex(0xFFF3C4), 14).fill().border(3, theme::kYellow.shaded(0.85f)),
                      ui::box(Color::hex(0xFFE680, 0.8f), 14).named("Glow").fill(-6).hidden().bind(cell.glowObject),
                      ui::column({ui::picture().size(58, 50).bind(cell.displayImage),
                                  ui::heading(ui::plain("0")).fontSize(24).textColor(theme::kInk).bind(cell.valueText),
                                  ui::label().fontSize(20).textColor(theme::kInk).hidden().bind(cell.labelText)})
                          .spacing(0),
                      spots,
                  })
            .size(kCellSize.x, kCellSize.y));
}

/// A card of twelve cells under foil.
void buildCard(Object& root) {
    // The dealer receives the cell template, the empty grid to fill and the foil. No cell is made
    // here, so a freshly built card has nothing under its foil until cells are added to
    // containerPanel.
    auto& dealer = root.add<ProbabilityManager>();
    dealer.cardsPrefab = Template::load(kCell);
    // The grid's step is 10 larger than a cell each way, which leaves the gaps: 160 by 114. Twelve
    // cells in four columns make three rows, 640 by 342 in all.
    const Node cells = ui::grid(kCellSize + Vec2{10, 10}).named("Cells").columns(kColumns);
    const Node foil = ui::group("Foil").fill().with<ui::ScratchSurface>();
    foil.get<ui::ScratchSurface>().setCover(art::scratchFoil());
    foil.get<ui::ScratchSurface>().radius = kCardRadius;
    dealer.containerPanel = cells.object();
    dealer.scratchPad = foil.object();
    // The foil follows the cells in the stack so that it covers them. The padding leaves a rim of
    // the card's own colour around both.
    ui::wrap(root, ui::stack({cells, foil})
                       .padding(12)
                       .with<ui::Image>()
                       .color(Color::hex(0xFFC21A))
                       .radius(kCardRadius)
                       .shadow(10));
}

/// A claim button that swells gently while it waits to be pressed.
void pulsingClaim(const Node& button) {
    // Two states joined by the flag "Animate": setting it leads from Still to Pulse, clearing it
    // leads back, and each change blends over 0.1 seconds. Pulse grows to 1.06 at its middle and
    // is back at 1 after 1.2 seconds, so the loop has no jump. The names in to and when must match
    // the states and the flag exactly.
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Still", AnimationClip::looping(1)).to("Pulse", 0.1f).when("Animate");
    controller
        ->addState("Pulse",
                   AnimationClip::looping(1.2f).scale("", {{0, Vec3{1}}, {0.6f, Vec3{1.06f}}, {1.2f, Vec3{1}}}))
        .to("Still", 0.1f)
        .when("Animate", false);
    // Real time keeps the button moving even while game time is slowed or stopped.
    button.object().add<Animator>(controller).usesRealTime = true;
    button.with<AnimateClaimButton>();
}

// The panel for a win, with three ways to take it: collect as it is, double it by watching a
// video, or double it without one. The panel starts hidden, and every part that changes with the
// prize is bound to the screen.
Node prizePanel(RewardUIManager& screen) {
    // The dark box laid over the button is bound apart from the button itself, so the screen can
    // dim it without hiding it.
    const Node collect =
        ui::quietButton("CollectScratch", "Crates.Collect")
            .onTap(screen, &RewardUIManager::ClaimTheRewardNow)
            .bind(screen.collectRewardButton)
            .add({ui::box(theme::kInk.withAlpha(0.4f), ui::kRound).fill().hidden().bind(screen.claimCoinsButtonTint)});
    // Makes the shared look of the two doubling buttons. The amount is passed by reference because
    // each button has its own text, and so both must be filled in when the prize is known. The
    // lambda is used only inside this function, so capturing by reference is sound.
    const auto doubled = [&](const char* name, ui::Caption caption, ui::Sprite icon, Ref<ui::Text>& amount) {
        return ui::primaryButton(name, std::move(caption), icon)
            .add({ui::row({ui::icon(coinSprite(), 28), ui::heading(ui::plain("0")).fontSize(24).bind(amount)})
                      .spacing(4)});
    };
    // The CanvasGroup allows the whole button, with its caption and amount, to be faded as one.
    const Node twice =
        doubled("DoubleScratch", "Crates.Double", Icon::Video, screen.DoubleCoinsButtonText)
            .with<ui::CanvasGroup>()
            .pulse(0.03f)
            .onTap(screen, &RewardUIManager::WatchVideoToDoubleCoins)
            .bind(screen.DoubleCoinsButton)
            .add({ui::box(theme::kInk.withAlpha(0.4f), ui::kRound).fill().hidden().bind(screen.DoubleCoinsButtontint)});
    // Takes the place of the video button for players who need no ad. It starts hidden while the
    // video button does not, so whoever shows one has to hide the other.
    const Node twiceFree =
        doubled("DoubleScratchFree", "Crates.DoubleFree", Icon::Premium, screen.DoubleCoinsWithoutAdsButtonText)
            .onTap(screen, &RewardUIManager::RewardCoinsWithoutAds)
            .bind(screen.DoubleCoinsWithoutAds)
            .hidden();
    // The node is a handle to its object, so the animator added here is on the same button that
    // goes into the row below.
    pulsingClaim(collect);
    // The small coin at the foot of the picture is bound on its own as
    // claimTheCoinsNormalCoinImage, apart from the prize's picture above it.
    return ui::card({ui::title("Scratch.Won").outlined(3),
                     ui::stack({ui::sunburst(260).spin(10), ui::picture().size(120, 104).bind(screen.RewardImage),
                                ui::icon(coinSprite(), 56)
                                    .named("ScratchFlyFrom")
                                    .at(Anchor::Bottom, {0, 10})
                                    .bind(screen.claimTheCoinsNormalCoinImage)}),
                     ui::title(ui::plain("0")).fontSize(56).color(theme::kYellow).bind(screen.rewardCountText),
                     ui::row({collect, twice, twiceFree}).spacing(16)})
        .named("ScratchWonPanel")
        .spacing(10)
        .hidden()
        .bind(screen.scratchWonPanel);
}

// The panel for a card without a prize. Its button calls the same ClaimTheRewardNow as the winning
// panel, so that method has to cope with both outcomes, but the button is bound to a field of its
// own.
Node noPrizePanel(RewardUIManager& screen) {
    return ui::card({ui::title("Scratch.NoPrize").outlined(3).maxWidth(380).balanced(),
                     ui::emblem(Icon::Sad, theme::kSky, 110),
                     ui::primaryButton("CollectNoPrize", "Crates.Collect")
                         .onTap(screen, &RewardUIManager::ClaimTheRewardNow)
                         .bind(screen.noPrizeCollectButton)})
        .named("NoPrizePanel")
        .spacing(14)
        .hidden()
        .bind(screen.noPrizePanel);
}

/// What follows a claim: the next card, the cooldown, or a set to buy.
Node nextCard(RewardUIManager& screen) {
    // All three parts start hidden and are bound separately. They share one column, so those that
    // are shown close up without leaving a hole for the others.
    return ui::column({
                          ui::button("ScratchAgain", "Scratch.Again", Icon::Replay, theme::kGreen)
                              .onTap(screen, &RewardUIManager::ScratchAgain)
                              .hidden()
                              .bind(screen.scratchAgainButton),
                          ui::pill({ui::icon(Icon::Hourglass, 26),
                                    ui::heading(ui::plain("04:00:00")).fontSize(24).bind(screen.timerText)})
                              .named("ScratchTimer")
                              .padding(14, 4)
                              .hidden()
                              .bind(screen.TimerPanel),
                          ui::button("BuyScratchCards", "Scratch.Buy", coinSprite(), theme::kYellow)
                              .onTap(screen, &RewardUIManager::ScratchAgainWithCurrency)
                              .add({ui::heading(ui::plain("7500")).fontSize(22).bind(screen.priceText)})
                              .hidden()
                              .bind(screen.currencyPurchaseButton),
                      })
        .spacing(10);
}

} // namespace

// Registers builders by name. The card data is read from its JSON file inside the lambda, and only
// as raw text; parsing it is left to whoever asks for the resource.
void defineScratchCards() {
    Resources::define<std::string>(
        "scratchdata", [] { return std::make_shared<std::string>(Assets::text("rewards/scratchdata.json")); });
    Template::define(kCell, buildCell);
    Template::define(kCard, buildCard);
}

void addScratchCardObjects(Scene& scene) {
    // Two objects on purpose: the holder with the manager stays active, while its child carries
    // the whole screen and is switched off at the end. The manager can then be reached while
    // nothing is shown.
    Object& holder = scene.add("ScratchCardManagerUI");
    auto& manager = holder.add<ScratchCardManagerUI>();
    manager.scratchCardRoot = Template::load(kCard);
    Object& setup = holder.addChild("ScratchCardSetup");
    auto& screen = setup.add<RewardUIManager>();
    // An empty frame that becomes the manager's cardHolder below, the place for a card made from
    // scratchCardRoot.
    const Node holderOfCard = ui::group("CardHolder").size(660, 360);
    const Node coins = coinPill("scratch_card").at(Anchor::TopRight, {theme::kMargin, theme::kMargin});
    // Gives the screen the coin icon inside the balance pill, so both work on the same image.
    screen.rewardIconHUD = coins.get<CoinBalance>().iconImage;
    auto& sound = setup.add<AudioSource>();
    sound.clip = AudioClip::named(art::sounds::kScratch);
    // Scratching lasts as long as the finger moves, so the clip repeats. Nothing starts it here;
    // the screen gets the source to control.
    sound.loop = true;
    screen.scratchAudioSource = sound;
    // The lesson's town moves under it at an eighth of its light: it stands still behind the card.
    const Node shade = ui::box(theme::kDeepScrim).named("ScratchShade").fill().blocking().fadeIn();
    shade.with<ui::StillBehind>([](ui::StillBehind& still) { still.holds = ui::StillBehind::Hold::World; });
    // The order of this list is the order of drawing. The shade comes first, beneath everything,
    // and blocks taps on what is behind; the result panels follow the card so that they cover it,
    // and the coin collector is last, so its coins pass over all the rest.
    ui::screen(setup,
               {
                   shade,
                   ui::sunburst(980).opacity(0.15f),
                   ui::column({ui::title("Scratch.Title").fontSize(52).outlined(4),
                               ui::label().fontSize(22).bind(screen.scratcherCount)})
                       .spacing(0)
                       .at(Anchor::Top, {0, 18}),
                   holderOfCard.offset(0, -10),
                   ui::pill({ui::icon(Icon::Swipe, 30), ui::label("Scratch.Hint").fontSize(22)})
                       .named("ScratchHint")
                       .padding(16, 6)
                       .at(Anchor::Bottom, {0, 34})
                       .bind(screen.scratchTextPanel),
                   ui::icon(Icon::Hand, 96).named("ScratchGesture").bob({60, 0}).hidden().bind(screen.scratchGesture),
                   prizePanel(screen),
                   noPrizePanel(screen),
                   nextCard(screen).at(Anchor::BottomRight, {theme::kMargin, theme::kMargin}),
                   ui::iconButton("CloseScratch", Icon::Close, theme::kRaised)
                       .at(Anchor::TopLeft, {theme::kMargin, theme::kMargin})
                       .onTap(screen, &RewardUIManager::Close),
                   coins,
                   coinCollector().bind(screen.itemCollector),
               },
               ui::Order::Popup + 1);
    manager.ScratchCardSetup = setup;
    manager.cardHolder = holderOfCard.object();
    // Comes after everything is built and bound, so the screen is complete the first time it is
    // switched on.
    setup.setActive(false);
}

// The small card that leads to the scratch screen. It shows either the button to scratch now or
// the waiting part with its timer and two shortcuts, and ScratchCardWidget holds both objects to
// swap them.
ui::Node scratchCardWidget() {
    const Node widget = ui::card().named("ScratchCardWidget").with<ScratchCardWidget>();
    auto& entry = widget.get<ScratchCardWidget>();
    const Node claim =
        ui::button("ScratchNow", "Scratch.Now", Icon::Ticket, theme::kGreen).fontSize(20).size(258, 56).onTap([] {
            // The instance is looked up at the moment of the tap, so the widget may be built
            // before the manager exists; without one the tap does nothing.
            if (ScratchCardManagerUI::instance) ScratchCardManagerUI::instance->ActivateScratchCard();
        });
    // The two buttons of 126 with a gap of 6 come to 258, the width of the claim button, so the
    // widget keeps its width when one part replaces the other.
    const Node wait =
        ui::column(
            {ui::pill({ui::icon(Icon::Hourglass, 22), ui::heading(ui::plain("04:00:00")).fontSize(20).bind(entry.time)})
                 .padding(10, 2)
                 .bind(entry.timerPanel),
             ui::row({ui::button("ScratchSkipHour", "Scratch.SkipHour", Icon::Video, theme::kSky)
                          .fontSize(18)
                          .size(126, 56)
                          .padding(6, 0)
                          .onTap(entry, &ScratchCardWidget::WatchAdToReduceCooldown),
                      ui::button("ScratchBuy", ui::plain(""), coinSprite(), theme::kYellow)
                          .fontSize(18)
                          .size(126, 56)
                          .padding(6, 0)
                          .onTap(entry, &ScratchCardWidget::PurchaseScratchCard)
                          .bind(entry.price)})
                 .spacing(6)})
            .spacing(6);
    entry.claimButton = claim.object();
    entry.unlockButton = wait.object();
    return widget
        .add({ui::row({ui::icon(Icon::Ticket, 28).color(theme::kYellow), ui::label("Scratch.Title").fontSize(20)})
                  .spacing(6),
              ui::note(ui::plain("")).bind(entry.scratcherCount), claim, wait.hidden()})
        .spacing(6)
        .padding(12, 10);
}

} // namespace kb::scenes
