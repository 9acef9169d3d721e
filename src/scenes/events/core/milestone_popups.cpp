/*
 * Builds the info, open, claim and already-won popups as a single card: the widgets of all four
 * are created once, stacked in one column and hidden. The ComboEventRewardUiHandler on the root
 * holds the fields to which the widgets are bound, and its table lists which widgets belong to
 * each popup type and subtype. The order of building matters: the handler gets its event and car
 * first, then come the widgets, then the table that names them, and last the card that lays them
 * out.
 */
#include "scenes/events/core/milestone_popups.hpp"

#include "engine/ui/ui.hpp"
#include "game/events/core/milestone_popups.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

Node rewardLine(ui::Sprite icon, RewardLine& line) {
    const Node node = ui::row({ui::icon(icon, 40), ui::title().fontSize(36).singleLine().named("Value")}).spacing(10);
    Node(*node.object().findDescendant("Value")).bind(line.value);
    return node.bind(line.line);
}

/// The lines of coins and blueprints, with the plus between them.
Node rewardLines(RewardLines& lines) {
    const Node coins = rewardLine(coinSprite(), lines.coins);
    const Node blueprints = rewardLine(blueprintSprite(), lines.blueprints);
    // The plus has a reference of its own because it belongs to neither line: hiding the coins or
    // the blueprints doesn't take it away.
    return ui::row({coins, ui::title(ui::plain("+")).fontSize(36).bind(lines.plus), blueprints}).spacing(18);
}

} // namespace

/// The visibility table shows the widgets of the popup asked for.
Node milestoneRewardPopup(Ref<Object>& bound, const MilestonePopupLook& look) {
    // Both kinds of event use the same handler. A null look.event means the combo event, which
    // gets its own root name and skips the call to serve.
    Node root = ui::group(look.event ? "SeasonalEventRewardPopup" : "ComboEventRewardPopup").fill();
    auto& popup = root.with<ComboEventRewardUiHandler>().get<ComboEventRewardUiHandler>();
    if (look.event) popup.serve(*look.event);
    // The car has to be set before carPicture runs below, since that lambda reads it back from the
    // popup for all three car pictures.
    popup.vehicleToRewardIcon = look.car;
    // Makes a new symbol of what a milestone counts for each place that shows one, as a widget
    // can't sit in two rows. With countsBlueprints set, needed(34) gives a blueprint of size 34,
    // otherwise a yellow star of that size.
    const auto needed = [&look](int size) -> Node {
        if (look.countsBlueprints) return ui::icon(blueprintSprite(), size);
        return ui::icon(Icon::Star, size).color(theme::kYellow);
    };
    // The pictures are kept by position, free, VIP, supreme; a new order would change which crate
    // each position stands for.
    popup.infoPopupUis.crateSprites = {cratePicture(CrateType::FREE), cratePicture(CrateType::VIP),
                                       cratePicture(CrateType::SUPREME)};
    InfoPopupUis& info = popup.infoPopupUis;
    OpenPopupUis& open = popup.openPopupUis;
    ClaimPopupUis& claim = popup.claimPopupUis;
    AlreadyWonPopupUis& won = popup.alreadyWonPopupUis;

    const auto heading = [](Ref<ui::Text>& text) { return ui::heading().fontSize(34).maxWidth(560).bind(text); };
    const auto words = [](Ref<ui::Text>& text) { return ui::label().maxWidth(560).bind(text); };
    const auto carPicture = [&popup] { return ui::picture(popup.vehicleToRewardIcon, 12).size(300, 170); };

    Node infoHeading = heading(info.tittle), wonHeading = heading(won.tittle);
    // The open and claim headings come in two halves with the counted symbol between them, so each
    // sentence is split over tittle1 and tittle2.
    Node openHeading =
        ui::row({heading(open.tittle1), needed(34), ui::title().fontSize(34).bind(open.tittle2)}).spacing(10);
    Node claimHeading =
        ui::row({heading(claim.tittle1), needed(34), ui::title().fontSize(34).bind(claim.tittle2)}).spacing(10);
    // Both crate pictures start empty and are reached through their references; the size and the
    // bobbing are settled here.
    Node infoCrate = ui::picture({}).size(190, 150).bind(info.crate);
    Node openCrate = ui::picture({}).size(220, 176).bob({0, 6}).bind(open.crate);
    Node infoCar = carPicture().bind(info.vehcileImage), wonCar = carPicture().bind(won.vehcileImage),
         claimCar = carPicture().bind(claim.vehcileImage);
    Node stars =
        ui::row({ui::label("ComboEvent.Reach"), needed(30), ui::title().fontSize(30).bind(info.starValue)}).spacing(8);
    Node infoLines = rewardLines(info.lines), claimLines = rewardLines(claim.lines);
    // The vehicle popups show blueprints alone, on these lines, while the crate popups show the
    // pair with the plus from rewardLines.
    Node infoMegaLine = rewardLine(blueprintSprite(), info.megaRbp);
    Node claimMegaLine = rewardLine(blueprintSprite(), claim.megaRbp);
    // The three parts of the message are bound one by one for their words, and the column around
    // them is bound too, so that the table can show or hide the message as a whole.
    Node winMessage = ui::column({words(info.winMsg1),
                                  ui::row({needed(28), ui::title().fontSize(28).bind(info.winMsgStarCount)}).spacing(6),
                                  words(info.winMsg2)})
                          .spacing(4)
                          .bind(info.winMsgParentForVehicle);
    Node wonWords = words(won.winMsg), openWords = words(open.winMsg), claimWords = words(claim.winMsg);
    Node tapToOpen = ui::primaryButton("TapToOpen", "ComboEvent.TapToOpen", Icon::Crate)
                         .onTap(popup, &ComboEventRewardUiHandler::TapToOpenCrate);
    Node claimButtons = ui::row({ui::button("Claim", "ComboEvent.Claim", Icon::Check, theme::kGreen)
                                     .onTap(popup, &ComboEventRewardUiHandler::ClaimTheCoins)
                                     .bind(claim.claimButton),
                                 ui::primaryButton("Double", "ComboEvent.Double", Icon::Video)
                                     .onTap(popup, &ComboEventRewardUiHandler::DoubleClaimTheCoins)
                                     .bind(claim.doubleButton)})
                            .spacing(24);
    Node later = ui::quietButton("Later", "ComboEvent.Later");
    claim.laterButton = &later.object();
    // The green button's words are the popup's own, set as it opens, in the lettering of every other button.
    const auto greenWords = [](Ref<ui::Text>& text) { return ui::heading().fontSize(26).singleLine().bind(text); };
    // Three labels lie on top of each other on the one green button. Each table row that shows the
    // button names just one of them, so that their words don't overlap.
    Node infoLabel = greenWords(info.greenButtonText), wonLabel = greenWords(won.greenButtonText),
         claimLabel = greenWords(claim.greenButtonText);
    Node green = ui::button("Green", ui::plain(""), Icon::Play, theme::kGreen)
                     .add({ui::stack({infoLabel, wonLabel, claimLabel})})
                     .bind(popup.greenActionButton);
    // Its own caption stays empty: left in the row it would push the words off the icon.
    if (Object* empty = green.object().findDescendant("Label")) empty->setActive(false);
    // All the buttons share this row, and the table picks from it: opening a crate takes tapToOpen
    // alone, claiming a vehicle takes later and green.
    Node bottom = ui::row({later, green, claimButtons, tapToOpen}).spacing(24);

    using P = PopupType;
    using I = InfoPopupSubType;
    using O = OpenPopupSubType;
    using C = ClaimPopupSubType;
    using W = AlreadyWonPopupSubType;
    // The five enums are the row's key: the popup's type, then one subtype for each type, with
    // NONE for those that don't apply. The last field starts as an empty list, which the loop
    // fills with the nodes' objects.
    const auto row = [](P p, I i, O o, C c, W w, std::vector<Node> nodes) {
        UiReferencesForEnabling each{p, i, o, c, w, {}};
        for (const Node& node : nodes) each.Uis.emplace_back(&node.object());
        return each;
    };
    // A widget shared by several popups, such as green, has to appear in each of their rows. One
    // that is in no row, such as the close button, isn't touched by the loop below and stays
    // active, so a new widget in the column needs a row here.
    popup.uiReferencesForEnabling = {
        row(P::INFO, I::CRATE, O::NONE, C::NONE, W::NONE, {infoHeading, infoCrate, stars, infoLines, green, infoLabel}),
        row(P::INFO, I::VEHICLE, O::NONE, C::NONE, W::NONE,
            {infoHeading, infoCar, winMessage, infoMegaLine, green, infoLabel}),
        row(P::ALREADY_WON, I::NONE, O::NONE, C::NONE, W::VEHICLE, {wonHeading, wonCar, wonWords, green, wonLabel}),
        row(P::OPEN, I::NONE, O::CRATE, C::NONE, W::NONE, {openHeading, openCrate, openWords, tapToOpen}),
        // A crate's claim has no words of its own, only its lines.
        row(P::CLAIM, I::NONE, O::NONE, C::CRATE, W::NONE, {claimHeading, claimLines, claimButtons}),
        row(P::CLAIM, I::NONE, O::NONE, C::VEHICLE, W::NONE,
            {claimHeading, claimCar, claimWords, claimMegaLine, green, claimLabel, later}),
    };
    // Starts with each listed widget off, whatever popup comes first. Widgets named in several
    // rows are simply switched off again.
    for (const UiReferencesForEnabling& each : popup.uiReferencesForEnabling)
        for (const Ref<Object>& object : each.Uis) object->setActive(false);

    // Both counters are measured from the same corner, the blueprints 266 further along: with the
    // default countersAt of {24, 20} they stand at {24, 20} and {290, 20}.
    Node coinHud = coinPill(look.counterSource).at(Anchor::TopRight, look.countersAt);
    Node rbpHud = blueprintPill(look.counterSource).at(Anchor::TopRight, look.countersAt + Vec2(266, 0));
    claim.coinHud = &coinHud.object();
    claim.rbpHud = &rbpHud.object();
    // The column holds the widgets of all the popups from top to bottom, so its order has to suit
    // each of them: headings, pictures, words, reward lines, buttons.
    Node card = ui::card({ui::closeButton().at(Anchor::TopRight, {-18, -18}).bind(popup.closeButton),
                          ui::column({infoHeading, wonHeading, openHeading, claimHeading, infoCrate, openCrate, infoCar,
                                      wonCar, claimCar, stars, winMessage, wonWords, openWords, claimWords, infoLines,
                                      claimLines, infoMegaLine, claimMegaLine, bottom})
                              .spacing(14)})
                    .padding(36)
                    .width(720)
                    // A little below the middle, so that the tallest popup's close button clears the counters.
                    .offset(0, -24)
                    .popIn();
    // All three animation positions are the card itself; neither kind of reward has a spot of its
    // own.
    claim.coinAnimationPos = &card.object();
    claim.rbpAnimationPos = &card.object();
    claim.rbpAnimationMegaPos = &card.object();
    // The scrim comes before the card, and the counters and collectors after it, so that the
    // counters stand in front of what the scrim covers.
    return root
        .add({ui::scrim(), card, coinHud, rbpHud, coinCollector().bind(popup.itemCollector),
              blueprintCollector().bind(popup.rbpCollector)})
        .with<ui::CanvasGroup>()
        .hidden()
        .bind(bound);
}

} // namespace kb::scenes
