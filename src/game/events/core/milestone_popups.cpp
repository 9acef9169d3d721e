/*
 * Shows what an event's milestones give and hands it over: an info popup for a locked reward, an
 * open popup for a crate, and a claim popup for a crate's contents or the grand prize car. The
 * handler knows no event itself but asks the MilestonePopupEvent given to serve, which must come
 * before any popup is filled. A crate goes from ClaimRewardUI through TapToOpenCrate and
 * crateOpened to the claim, while the grand prize goes straight to the claim view. Claiming
 * records what is owed together with the claim, and the payout and the flying items follow from
 * that.
 */
#include "game/events/core/milestone_popups.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_fields.hpp"
#include "game/level_ui/drive_hold.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

using Crate = RewardCrateType;
using Pay = MilestoneRewardType;

// The popup stays up this long after a claim so that the items can be seen flying to their
// counters; its buttons are unusable meanwhile.
constexpr float kCloseAfterClaimSeconds = 2;
constexpr float kGrandBlueprintsDelay = 0.1f;
constexpr auto kDoublePlacement = "milestone_rwd_ow_spevnt";

void setKey(const Ref<ui::Text>& text, const std::string& key) {
    if (text) text->setKey(key);
}

void setNumber(const Ref<ui::Text>& text, long long number) {
    if (text) text->setNumber(number);
}

void setButtonUsable(const Ref<ui::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

/// The crate's picture of its popups: silver, gold and supreme, in that order.
int crateIndex(Crate type) {
    // The result indexes the crate pictures. GRAND would also give 2, so the callers leave it out
    // before asking.
    switch (type) {
    case Crate::SILVER: return 0;
    case Crate::GOLD: return 1;
    default: return 2;
    }
}

/// The last blueprints line of a list; 0 when none.
int lastBlueprints(const Milestone& milestone) {
    // Later lines replace earlier ones instead of adding up: lines of 5 and 10 blueprints give 10.
    // The grand prize is both shown and paid from this number, so the two agree.
    int count = 0;
    for (const MilestonePayment& payment : milestone.rewards)
        if (payment.type == Pay::RBP) count = payment.rewardCount;
    return count;
}

// A counted text passes the number as the first argument of its translation; the others are set by
// key alone.
void setKeyCounting(const Ref<ui::Text>& text, const std::string& key, bool counted, int count) {
    if (!text) return;
    if (counted)
        text->setKey(key, {std::to_string(count)});
    else
        text->setKey(key);
}

} // namespace

void ComboEventRewardUiHandler::onAwake() { instance = this; }

// Moves the handler from the shared instance to the slot the event keeps for its own popup. The
// event is kept by address, so it must outlive this handler, and nearly every method below reads
// it without a null check.
void ComboEventRewardUiHandler::serve(const MilestonePopupEvent& served) {
    if (instance.get() == this) instance = {};
    event = &served;
    *event->current = this;
}

// Null both when the event has no milestones at present and when the list has none of this type;
// callers test it before reading.
const Milestone* ComboEventRewardUiHandler::milestoneOf(Crate type) const {
    const MilestoneList* milestones = event->milestones();
    return milestones ? milestones->GetReward(type) : nullptr;
}

bool ComboEventRewardUiHandler::isUIActive() const { return object().activeSelf(); }

void ComboEventRewardUiHandler::ClaimRewardUI(Crate type) {
    if (!event->milestones()) return;
    // Up first, so that the grand prize's blueprints have their routine to run in.
    object().setActive(true);
    currentCrateOpened = type;
    // The grand prize has no crate to open, so its data and its parts are those of the claim at
    // once. Every other type starts at the open popup and reaches the claim through the crate.
    if (type == Crate::GRAND) {
        AssignDataForForClaimUi(type);
        EnableRequiredUis(PopupType::CLAIM, InfoPopupSubType::NONE, OpenPopupSubType::NONE, ClaimPopupSubType::VEHICLE,
                          AlreadyWonPopupSubType::NONE);
    } else {
        AssignTheDatForForOpenUi(type);
        EnableRequiredUis(PopupType::OPEN, InfoPopupSubType::NONE, OpenPopupSubType::CRATE, ClaimPopupSubType::NONE,
                          AlreadyWonPopupSubType::NONE);
    }
}

void ComboEventRewardUiHandler::SetInstanceForRewardUI(Object& popup) {
    // A popup object without this component leaves the present instance as it is.
    if (auto* handler = popup.get<ComboEventRewardUiHandler>()) instance = handler;
}

void ComboEventRewardUiHandler::onEnable() {
    // A claim switches both buttons off and then hides the popup, so they must be made usable
    // again whenever it comes back for another reward.
    setButtonUsable(claimPopupUis.claimButton, true);
    setButtonUsable(claimPopupUis.doubleButton, true);
    // Paired with the release in onDisable: the level stays held exactly as long as this object is
    // enabled, however it gets hidden.
    holdLevel(true);
}

void ComboEventRewardUiHandler::onDisable() { holdLevel(false); }

void ComboEventRewardUiHandler::holdLevel(bool held) const {
    // Over the list the level, and its ad break, stay held by the list itself until it closes.
    if (links::isComboLevelSelectOverLevel()) return;
    held ? DriveHold::hold(DriveHold::Controls::Stay) : DriveHold::release(DriveHold::Controls::Stay);
}

void ComboEventRewardUiHandler::EnableRequiredUis(PopupType popupType, InfoPopupSubType info, OpenPopupSubType open,
                                                  ClaimPopupSubType claim, AlreadyWonPopupSubType alreadyWon) {
    // A row must agree in all five values, so those that do not apply are given as NONE. As rows
    // may share objects, everything is hidden before the matching rows are shown.
    for (const UiReferencesForEnabling& row : uiReferencesForEnabling)
        for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, false);
    for (const UiReferencesForEnabling& row : uiReferencesForEnabling) {
        const bool matches = row.popupType == popupType && row.infoPopupSubType == info &&
                             row.openPopupSubType == open && row.claimPopupSubType == claim &&
                             row.alreadyWonPopupSubType == alreadyWon;
        if (matches)
            for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, true);
    }
}

void ComboEventRewardUiHandler::showLines(const RewardLines& lines, const Milestone& milestone) {
    setActiveIfAny(lines.plus, milestone.rewards.size() != 1);
    // A single payment shows one line and hides the other: 500 coins put 500 on the coins line and
    // hide the blueprints. A payment that is not coins is taken for blueprints.
    if (milestone.rewards.size() == 1) {
        const MilestonePayment& only = milestone.rewards.front();
        const bool coins = only.type == Pay::COINS;
        setNumber(coins ? lines.coins.value : lines.blueprints.value, only.rewardCount);
        setActiveIfAny(lines.coins.line, coins);
        setActiveIfAny(lines.blueprints.line, !coins);
        return;
    }
    if (milestone.rewards.size() != 2) return;
    for (const MilestonePayment& payment : milestone.rewards) {
        // A car has its own picture and no amount, so in a pair such as a car and 10 blueprints
        // just the blueprints line is filled.
        if (payment.type == Pay::VEHICLE) continue;
        const RewardLine& line = payment.type == Pay::COINS ? lines.coins : lines.blueprints;
        setNumber(line.value, payment.rewardCount);
        setActiveIfAny(line.line, true);
    }
}

void ComboEventRewardUiHandler::showMegaBlueprints(RewardLine line, RewardLines* plusOf) {
    const MilestoneList* milestones = event->milestones();
    const Milestone* grand = milestones ? milestones->GetMegaReward() : nullptr;
    if (!grand) return;
    // The plus joins the car to what comes with it, so a grand prize of a single payment goes
    // without it.
    if (plusOf) setActiveIfAny(plusOf->plus, grand->rewards.size() != 1);
    const int blueprints = lastBlueprints(*grand);
    // A grand prize without blueprints gives 0 here, which hides the line instead of showing a
    // zero.
    setActiveIfAny(line.line, blueprints >= 1);
    if (blueprints >= 1) setNumber(line.value, blueprints);
}

// Fills in texts and pictures and binds the buttons, but does not choose which parts are visible;
// that is the work of EnableRequiredUis.
void ComboEventRewardUiHandler::AssignTheDatForForInfoUi(Crate type) {
    const MilestoneList* milestones = event->milestones();
    if (!milestones) return;
    if (closeButton) closeButton->object().setActive(true);
    // Set before anything is reported, because report takes the currency and reward type from it.
    currentCrateOpened = type;
    const MilestonePopupKeys words = event->keys();
    if (type != Crate::GRAND) {
        const Milestone* milestone = milestoneOf(type);
        if (!milestone) return Log::warn("The event has no {} milestone", nameOf(type));
        showLines(infoPopupUis.lines, *milestone);
        setNumber(infoPopupUis.starValue, milestone->required);
        setKey(infoPopupUis.tittle, type == Crate::SILVER ? words.silverInfoCrateTittleKey
                                    : type == Crate::GOLD ? words.goldenInfoCrateTittleKey
                                                          : words.supremeInfoCrateTittleKey);
        setKey(infoPopupUis.greenButtonText, words.letsplay);
        const std::size_t picture = static_cast<std::size_t>(crateIndex(type));
        // The size is checked because the pictures are set up outside this code and may be fewer
        // than the crate types.
        if (infoPopupUis.crate && picture < infoPopupUis.crateSprites.size())
            infoPopupUis.crate->sprite = infoPopupUis.crateSprites[picture];
    } else {
        // Both popups get the car's picture, as either may be the one shown, depending on whether
        // the car is owned.
        if (alreadyWonPopupUis.vehcileImage) alreadyWonPopupUis.vehcileImage->sprite = vehicleToRewardIcon;
        if (infoPopupUis.vehcileImage) infoPopupUis.vehcileImage->sprite = vehicleToRewardIcon;
        showMegaBlueprints(infoPopupUis.megaRbp, &infoPopupUis.lines);
        // An owned car changes the words to those of the already-won popup and hides the phrases
        // on how to win it; otherwise those phrases give the stars the grand prize requires.
        if (event->carOwned()) {
            setKey(alreadyWonPopupUis.greenButtonText, words.continuePlaying);
            setKey(alreadyWonPopupUis.tittle, words.vehicleAlreadyOwnTittleKey);
            setActiveIfAny(infoPopupUis.winMsgParentForVehicle, false);
        } else {
            setKeyCounting(infoPopupUis.tittle, words.vehicleInfoCrateTittleKey, event->blueprintsInGrandWords,
                           milestones->GetRbpsCount(Crate::GRAND));
            setKey(infoPopupUis.winMsg1, words.vehicleInfoCratewinPhrase1Key);
            setKey(infoPopupUis.winMsg2, words.vehicleInfoCratewinPhrase2Key);
            if (const Milestone* grand = milestones->GetMegaReward())
                setNumber(infoPopupUis.winMsgStarCount, grand->required);
            setKey(infoPopupUis.greenButtonText, words.letsplay);
            setActiveIfAny(infoPopupUis.winMsgParentForVehicle, true);
        }
    }
    bindClose([this] {
        report("reward_locked_popup", "close");
        DisableUI();
    });
    // What it gives is only told here: its green button just closes it.
    bindGreen([this] {
        report("reward_locked_popup", "lets_drive");
        DisableUI();
    });
    // An empty button name marks the popup being shown; report turns a given name into a tap.
    report("reward_locked_popup", {});
}

void ComboEventRewardUiHandler::AssignTheDatForForOpenUi(Crate type) {
    if (!event->milestones()) return;
    // For such an event the driving controls go as soon as the crate is offered. TapToOpenCrate
    // therefore skips hiding them, and crateOpened brings them back.
    if (event->drivingUiWithCrate && UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(false);
    currentCrateOpened = type;
    if (closeButton) closeButton->object().setActive(true);
    const MilestonePopupKeys words = event->keys();
    setKey(openPopupUis.tittle1, words.silverAndGoldAndVehicleOpen_claimCrateTittleKey);
    if (const Milestone* milestone = milestoneOf(type)) setNumber(openPopupUis.tittle2, milestone->required);
    if (type != Crate::GRAND) {
        const std::size_t picture = static_cast<std::size_t>(crateIndex(type));
        // The open popup has no picture list of its own and borrows the one of the info popup, so
        // the bound checked is that list's.
        if (openPopupUis.crate && picture < infoPopupUis.crateSprites.size())
            openPopupUis.crate->sprite = infoPopupUis.crateSprites[picture];
        setKey(openPopupUis.winMsg, type == Crate::SILVER ? words.silverOpenCrateWinmsgKey
                                    : type == Crate::GOLD ? words.goldOpenCrateWinmsgKey
                                                          : words.supremeOpenCrateWinmsgKey);
        // From here on the crate to open, claim and pay is this one; TapToOpenCrate, ClaimTheCoins
        // and claimAndOwe all read it instead of taking a type.
        rewardToClaim = type;
    }
    // Close does not turn the crate down: it reports the tap and then opens the crate, as tapping
    // the crate does.
    bindClose([this] {
        report(event->openCloseReportsClaim ? "reward_unlocked_popup" : "reward_unlocked_popup_open", "close");
        TapToOpenCrate();
    });
    report("reward_unlocked_popup_open", {});
}

void ComboEventRewardUiHandler::TapToOpenCrate() {
    // The grand prize has no crate, and without this test the choice below would open a supreme
    // one for it.
    if (rewardToClaim == Crate::GRAND) return;
    const CrateType crate = rewardToClaim == Crate::SILVER ? CrateType::FREE
                            : rewardToClaim == Crate::GOLD ? CrateType::VIP
                                                           : CrateType::SUPREME;
    report("reward_unlocked_popup_open", "tap_to_open");
    if (closeButton) closeButton->object().setActive(false);
    // The look is passed through a static of the crate popup, so it is set before that popup is
    // fetched and shown.
    CrateOpenPopup::CrateTypeToReturn = event->dress;
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<CrateOpenPopup>("CrateOpenPopup");
    if (!popup) return;
    // The crate finishes later, so its callback keeps a Ref and tests it before use instead of
    // relying on a bare this.
    popup->SetInfo(crate, [handler = Ref<ComboEventRewardUiHandler>(this)] {
        if (handler) handler->crateOpened();
    });
    popup->Show();
    UIManager* hud = UIManager::ui.get();
    // The controls are left alone when the level list is up, and when the event has already hidden
    // them. Both pedals are set to zero along with the hiding, since a pedal held at that moment
    // could otherwise stay pressed.
    if (hud && !links::isComboLevelSelectUp() && !event->drivingUiWithCrate) {
        hud->ToggleOnScreenUIPanel(false);
        hud->Accelerator(0);
        hud->Brake(0);
    }
    // Unseen and untouchable while the crate opens, and back with its contents once it has.
    if (auto* group = object().get<ui::CanvasGroup>()) {
        group->alpha = 0;
        group->interactable = false;
    }
}

void ComboEventRewardUiHandler::crateOpened() {
    // The parts are switched while the group is still transparent, so the player sees the claim
    // view complete when alpha returns to 1.
    EnableRequiredUis(PopupType::CLAIM, InfoPopupSubType::NONE, OpenPopupSubType::NONE, ClaimPopupSubType::CRATE,
                      AlreadyWonPopupSubType::NONE);
    if (instance) instance->AssignDataForForClaimUi(rewardToClaim);
    if (auto* group = object().get<ui::CanvasGroup>()) {
        group->alpha = 1;
        group->interactable = true;
    }
    UIManager* hud = UIManager::ui.get();
    // Mirrors the two places that hide the controls: an event that hid them with the crate gets
    // them back even with the list up, the others just when TapToOpenCrate had reason to hide
    // them. The pedals start from zero again.
    if (hud && (event->drivingUiWithCrate || !links::isComboLevelSelectUp())) {
        hud->ToggleOnScreenUIPanel(true);
        hud->Accelerator(0);
        hud->Brake(0);
    }
}

// For a crate this shows the contents and leaves the claim to the buttons; for the grand prize,
// showing it is the claim. An event without milestones leaves the popup as it was.
void ComboEventRewardUiHandler::AssignDataForForClaimUi(Crate type) {
    const MilestoneList* milestones = event->milestones();
    if (!milestones) return;
    currentCrateOpened = type;
    if (closeButton) closeButton->object().setActive(true);
    const MilestonePopupKeys words = event->keys();
    setKey(claimPopupUis.tittle1, words.silverAndGoldAndVehicleOpen_claimCrateTittleKey);
    if (const Milestone* milestone = milestoneOf(type)) setNumber(claimPopupUis.tittle2, milestone->required);
    if (type != Crate::GRAND) {
        if (const Milestone* milestone = milestoneOf(type)) showLines(claimPopupUis.lines, *milestone);
        // Closing a crate's contents claims them at the single rate, so an opened crate is not
        // lost by leaving its popup.
        bindClose([this] {
            ClaimTheCoins();
            report("reward_unlocked_popup", "close");
        });
        report("reward_unlocked_popup", {});
        return;
    }
    // The grand prize is the player's as soon as it shows, whichever button follows, and only once.
    // Its car by its catalogue name, under which it is owned and driven.
    if (!event->isClaimed(Crate::GRAND)) {
        reportClaim("claim", false);
        const Milestone* grand = milestones->GetMegaReward();
        const int blueprints = grand ? lastBlueprints(*grand) : 0;
        {
            // The car and the blueprints are the player's with the claim, in its save; the blueprints fly in later.
            const store::Together claimedWithItsPrize;
            // The claim and the prize are written inside one group, which ends with this block,
            // before the routine that animates the blueprints starts.
            event->claim(Crate::GRAND);
            const MegaRewardCar car = event->car();
            if (!car.car.empty()) UnlockVehiclWithDecalAndColor(car.car, car.decalNo, car.colorNo);
            if (blueprints >= 1) payBlueprints(blueprints);
        }
        // This animates blueprints that are already paid, so if the routine is cut short the
        // player loses nothing but the animation.
        if (blueprints >= 1) run(megaRewrdCollection());
    }
    event->refreshBar();
    showMegaBlueprints(claimPopupUis.megaRbp, &claimPopupUis.lines);
    if (claimPopupUis.vehcileImage) claimPopupUis.vehcileImage->sprite = vehicleToRewardIcon;
    const Milestone* grand = milestones->GetMegaReward();
    // The count is read again from the milestone because the block above is skipped for a prize
    // claimed earlier, while the words are needed either way.
    setKeyCounting(claimPopupUis.winMsg, words.vehicleClaimCrateWinmsgKey, event->blueprintsInGrandWords,
                   grand ? lastBlueprints(*grand) : 0);
    setKey(claimPopupUis.greenButtonText, words.letsDrive);
    bindGreen([this] {
        report("reward_unlocked_popup", "lets_drive");
        DriveTheCar();
        if (event->congratulations) congratulate("lets_drive");
    });
    bindLater([this] {
        report("reward_unlocked_popup", "later");
        DisableUI();
        if (event->congratulations) congratulate("later");
    });
    // An event with congratulations drops the close button, leaving driving the car or later as
    // the ways out, each of which is reported. Without them, close hides the popup and is reported
    // like the rest.
    if (event->congratulations) {
        if (closeButton) closeButton->object().setActive(false);
    } else {
        bindClose([this] {
            DisableUI();
            report("reward_unlocked_popup", "close");
        });
    }
    report("reward_unlocked_popup", {});
    if (event->congratulations) congratulate({});
}

// An empty name reports the popup as shown, any other as a tap on that button.
void ComboEventRewardUiHandler::congratulate(const std::string& buttonName) const {
    AnalyticsEvent row("display_congratulations_popup");
    row.comboTag().add("content_name", event->contentName());
    if (buttonName.empty())
        row.action("shown");
    else
        row.action("tap").button(buttonName);
    row.add("item_name", event->car().car)
        .add("spl_event_name", event->eventName())
        .source(seasonalEventState().SeasonalEventSource)
        .send();
}

void ComboEventRewardUiHandler::ClaimTheCoins() {
    // A crate claimed before just closes the popup, with no second payment or report.
    if (!event->milestones() || event->isClaimed(rewardToClaim)) return DisableUI();
    // The popup stays up while the items fly, so its ways to claim or close are taken away before
    // the payment.
    setButtonUsable(claimPopupUis.claimButton, false);
    setButtonUsable(claimPopupUis.doubleButton, false);
    if (closeButton) closeButton->object().setActive(false);
    // The claim and the payment happen here at once; the routine started below merely shows the
    // items flying and then hides the popup.
    claimAndPay(1);
    event->refreshBar();
    run(DisableClaimPopupAfterDelay());
    report("reward_unlocked_popup", "claim");
    reportClaim("claim", false);
    if (rewardToClaim == Crate::SUPREME_PRIZE && UIManager::ui && event->hideBar) event->hideBar();
}

// Doubles the reward in two steps: once the video has been watched, the claim and the doubled debt
// are recorded; once it has closed, the debt is paid and the items fly. The balance thus changes
// when the player is back at the popup, and a video that does not pay leaves the crate unclaimed.
void ComboEventRewardUiHandler::DoubleClaimTheCoins() {
    if (!event->milestones() || event->isClaimed(rewardToClaim)) return;
    report("reward_unlocked_popup", "2x_rewards");
    // Switched off before the video is requested, so that the plain claim cannot be taken while it
    // loads or plays.
    setButtonUsable(claimPopupUis.claimButton, false);
    setButtonUsable(claimPopupUis.doubleButton, false);
    if (closeButton) closeButton->object().setActive(false);
    requestRewardedVideo(this, {.placement = kDoublePlacement,
                                .onWatched = [this](AdsType) { doubleOwed_ = claimAndOwe(2); },
                                .onWatchedAndClosed =
                                    [this](AdsType shown) {
                                        // Reads the flag and clears it in one step: closing pays
                                        // only if watching made a new claim, and a repeated close
                                        // finds false and does nothing.
                                        if (!std::exchange(doubleOwed_, false)) return;
                                        payClaimOwed();
                                        event->refreshBar();
                                        run(DisableClaimPopupAfterDelay());
                                        reportClaim(nameOf(shown), true);
                                    },
                                // A video closed before it paid, or none to be had: the crate is still to claim.
                                .onUnpaid = [this] { restoreClaim(); }});
}

// Undoes the locking done by DoubleClaimTheCoins, so the player can claim the plain reward, try
// another video or close.
void ComboEventRewardUiHandler::restoreClaim() {
    setButtonUsable(claimPopupUis.claimButton, true);
    setButtonUsable(claimPopupUis.doubleButton, true);
    if (closeButton) closeButton->object().setActive(true);
}

// Moves pictures and no money: the amounts are paid by then, and the balance events raised by the
// collectors let the counters catch up with what was paid. A collector or position that is missing
// skips that animation alone.
void ComboEventRewardUiHandler::flyIn(const Milestone& milestone) {
    for (const MilestonePayment& payment : milestone.rewards) {
        if (payment.type == Pay::COINS && itemCollector && claimPopupUis.coinAnimationPos && claimPopupUis.coinHud) {
            Object& hud = *claimPopupUis.coinHud;
            // Coins aim at the icon inside the counter, or at the counter as a whole when it has
            // no child of that name.
            Object* target = hud.findDescendant("CoinImage");
            itemCollector->Collect(*claimPopupUis.coinAnimationPos, target ? *target : hud,
                                   [] { ScoreManager::OnCoinBalanceUpdate.raise(); });
        } else if (payment.type == Pay::RBP && rbpCollector && claimPopupUis.rbpAnimationPos && claimPopupUis.rbpHud) {
            rbpCollector->Collect(*claimPopupUis.rbpAnimationPos, *claimPopupUis.rbpHud,
                                  [] { ScoreManager::OnRbpBalanceUpdate.raise(); });
        }
    }
}

void ComboEventRewardUiHandler::claimAndPay(int multiplier) {
    // Opened here to span both steps, each of which opens a group of its own, so that the claim
    // and its payment belong together.
    const store::Together claimedWithItsPrize;
    if (claimAndOwe(multiplier)) payClaimOwed();
}

// Marks the crate as claimed and notes what it owes without paying it; the result tells whether
// this call made the claim. With a multiplier of 2, a crate of 500 coins and 10 blueprints owes
// 1000 and 20.
bool ComboEventRewardUiHandler::claimAndOwe(int multiplier) {
    if (!event->milestones() || event->isClaimed(rewardToClaim)) return false;
    int coins = 0, blueprints = 0;
    if (const Milestone* milestone = milestoneOf(rewardToClaim)) {
        // Unlike lastBlueprints, several lines of one kind add up here, and payments of other
        // kinds are passed over.
        for (const MilestonePayment& payment : milestone->rewards) {
            if (payment.type == Pay::COINS) coins += payment.rewardCount * multiplier;
            if (payment.type == Pay::RBP) blueprints += payment.rewardCount * multiplier;
        }
    }
    // The claim and both debts are written as one group: a claim kept without its debt would lose
    // the reward, and a debt kept without its claim would let the crate be claimed again.
    const store::Together claimedWithWhatItOwes;
    event->claim(rewardToClaim);
    milestoneCoinsOwed.owe(coins);
    milestoneBlueprintsOwed.owe(blueprints);
    return true;
}

// Settles the debts left by claimAndOwe. Each is paid if there is one, so a crate of coins alone
// leaves the blueprints untouched.
void ComboEventRewardUiHandler::payClaimOwed() {
    const store::Together paidOff;
    milestoneCoinsOwed.payIfOwed();
    milestoneBlueprintsOwed.payIfOwed();
}

// The flight starts at once and the popup hides after the wait. Hiding comes last because it
// disables the object, which also releases the level.
Routine ComboEventRewardUiHandler::DisableClaimPopupAfterDelay() {
    if (const Milestone* milestone = milestoneOf(rewardToClaim)) flyIn(*milestone);
    co_await seconds(kCloseAfterClaimSeconds);
    object().setActive(false);
}

Routine ComboEventRewardUiHandler::megaRewrdCollection() {
    // The short wait lets the popup finish coming up before the bar is hidden and the blueprints
    // leave their place on it.
    co_await seconds(kGrandBlueprintsDelay);
    if (event->hideBar) event->hideBar();
    if (rbpCollector && claimPopupUis.rbpAnimationMegaPos && claimPopupUis.rbpHud)
        rbpCollector->Collect(*claimPopupUis.rbpAnimationMegaPos, *claimPopupUis.rbpHud,
                              [] { ScoreManager::OnRbpBalanceUpdate.raise(); });
}

// Makes the won car the current one and starts it: in the level when that is possible, otherwise
// through the garage. If the event allows one drive, later calls do nothing at all.
void ComboEventRewardUiHandler::DriveTheCar() {
    if (event->drivesOnce && driveTheCarCalled) return;
    // An active later button is the sign that the grand prize view is up; in any other view the
    // green button just closes the popup.
    if (!event->milestones() || !claimPopupUis.laterButton || !claimPopupUis.laterButton->activeInHierarchy())
        return DisableUI();
    const std::string car = event->car().car;
    if (car.empty()) return DisableUI();
    // Set after the early ways out, so a call that merely closed the popup does not use up the
    // single drive.
    driveTheCarCalled = true;
    CurrentCar = car;
    SetCurrentVehicle(car);
    CarUnlockBlip = false;
    if (event->letsDriveFlag) *event->letsDriveFlag = true;
    // In a level, the list over it or not, the drive starts again in the car; from the list alone, the garage shows it.
    const bool onDevice = CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarDownloaded(car);
    if (onDevice && UIManager::ui && GameManager::gameManager) {
        event->driveInLevel();
        return;
    }
    if (event->beforeGarage) event->beforeGarage();
    // The garage is pointed at the car before it opens, as it opens on the last car.
    pointTheGarageAt(car);
    links::openGarageOnLastCar();
}

void ComboEventRewardUiHandler::DisableUI() { object().setActive(false); }

void ComboEventRewardUiHandler::bindClose(std::function<void()> action) {
    if (!closeButton) return;
    // The same buttons serve the info, open and claim views in turn. Without dropping the previous
    // action first, one tap would run the actions of the earlier views as well.
    closeButton->onTap.unsubscribe(this);
    closeButton->onTap.subscribe(this, std::move(action));
}

void ComboEventRewardUiHandler::bindGreen(std::function<void()> action) {
    if (!greenActionButton) return;
    greenActionButton->onTap.unsubscribe(this);
    greenActionButton->onTap.subscribe(this, std::move(action));
}

void ComboEventRewardUiHandler::bindLater(std::function<void()> action) {
    // The later button is kept as an object, because DriveTheCar needs its visibility; its button
    // component is looked up here, and an object without one is left unbound.
    auto* later = claimPopupUis.laterButton ? claimPopupUis.laterButton->get<ui::Button>() : nullptr;
    if (!later) return;
    later->onTap.unsubscribe(this);
    later->onTap.subscribe(this, std::move(action));
}

// Sends one row for a popup, with the action derived from the button: an empty name gives "shown",
// any other "tap". Nothing is sent once the event has no milestones.
void ComboEventRewardUiHandler::report(const char* name, const std::string& buttonName) const {
    const MilestoneList* served = event->milestones();
    if (!served) return;
    const MilestoneList& milestones = *served;
    AnalyticsEvent row(name);
    row.action(buttonName.empty() ? "shown" : "tap")
        .add("content_name", event->contentName())
        .add("state", std::string_view(name) == "reward_locked_popup" ? "locked" : "unlocked");
    // The row of the open popup carries its button field even when empty, so showing it sends
    // "shown" with an empty button, while the other popups leave the field out.
    if (!buttonName.empty() || std::string_view(name) == "reward_unlocked_popup_open") row.button(buttonName);
    row.add("count_coins", milestones.GetCoinsCount(rewardToClaim))
        .add("count_rbps", milestones.GetRbpsCount(rewardToClaim))
        .add("currency_type", milestones.GetRewardString(currentCrateOpened))
        .add("reward_type", GetRewardType(static_cast<int>(currentCrateOpened)))
        .add("spl_event_name", event->eventName())
        .source(source)
        .send();
}

// Reports a reward as unlocked. A claim through a video sends two rows, first the attempt and then
// the unlock, both with the placement as their type and the kind of ad as their action.
void ComboEventRewardUiHandler::reportClaim(const std::string& action, bool video) const {
    const MilestoneList* served = event->milestones();
    if (!served) return;
    const MilestoneList& milestones = *served;
    const bool grand = currentCrateOpened == Crate::GRAND;
    // The grand prize is counted by its own type, because the steps that open a crate are what set
    // rewardToClaim, and they leave it alone for GRAND.
    const Crate counted = grand ? Crate::GRAND : rewardToClaim;
    if (video)
        AnalyticsEvent("unlock_item_attempt")
            .add("item_name", GetRewardType(static_cast<int>(rewardToClaim)))
            .add("spl_event_name", event->eventName())
            .add("content_name", event->contentName())
            .add("count_coins", event->attemptCount(rewardToClaim))
            .add("action", action)
            .add("type", kDoublePlacement)
            .source(source)
            .send();
    AnalyticsEvent row("unlock_item");
    // A grand prize is named by its car, a crate by its reward type.
    row.add("item_name", grand ? event->car().car : GetRewardType(static_cast<int>(rewardToClaim)))
        .add("spl_event_name", event->eventName())
        .add("content_name", event->contentName())
        .add("count_coins", milestones.GetCoinsCount(counted))
        .add("count_rbps", milestones.GetRbpsCount(counted))
        .add("currency_type", milestones.GetRewardString(currentCrateOpened))
        .add("reward_type", GetRewardType(static_cast<int>(currentCrateOpened)))
        .add("action", action);
    if (video) row.add("type", kDoublePlacement);
    row.source(source).send();
}

} // namespace kb
