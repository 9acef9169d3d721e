/*
 * Fills and runs the popups of a combo event milestone: what a locked crate will give, opening a
 * reached one, claiming it, and the grand prize. EnableRequiredUis picks the visible widgets, and
 * one of the Assign methods fills them and rebinds the shared buttons. Opening hands over to the
 * crate popup and comes back through crateOpened, which turns the same object into the claim
 * popup. A crate's claim is recorded with the event manager first, then a routine pays the
 * balances, flies the icons in and hides the popup. rewardToClaim decides what is opened and paid,
 * while currentCrateOpened follows the milestone last shown.
 */
#include "game/events/combo/combo_reward_popup.hpp"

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
#include "game/data/ziv_game_constants.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/combo/combo_progress.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_fields.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

using Crate = RewardCrateType;
using Pay = MilestoneRewardType;

constexpr float kCloseAfterClaimSeconds = 2;
constexpr float kGrandBlueprintsDelay = 0.1f;
constexpr auto kDoublePlacement = "milestone_rwd_ow_spevnt";
constexpr auto kSource = "event_level_select_screen";

ComboEventManager* manager() { return ComboEventManager::instance.get(); }

// Dereferences the manager unchecked, so call it only after manager() has been found non-null, as
// the Assign methods do.
const ComboEventLocalisationData& popupKeys() { return manager()->comboEventData.localisationData; }

// Null without a manager as well as without such a milestone, so callers need one check for both.
const Milestone* milestoneOf(Crate type) {
    return manager() ? manager()->comboEventData.rewardData.GetReward(type) : nullptr;
}

// An unset reference is skipped here and in the two setters below, so a popup laid out without
// that widget still fills the rest.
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
    switch (type) {
    case Crate::SILVER: return 0;
    case Crate::GOLD: return 1;
    // GRAND would land here too, but the callers ask only for crates. GOLD gives 1, which picks
    // crateSprites[1].
    default: return 2;
    }
}

/// The last blueprints line of a list; 0 when none.
int lastBlueprints(const Milestone& milestone) {
    int count = 0;
    for (const MilestonePayment& payment : milestone.rewards)
        if (payment.type == Pay::RBP) count = payment.rewardCount;
    return count;
}

// Null when there is no game manager or it has no car, which holdLevel takes as no level to hold.
VehicleControl* levelCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

} // namespace

void ComboEventRewardUiHandler::onAwake() { instance = this; }

// A popup without a handler leaves the current instance as it was.
void ComboEventRewardUiHandler::SetInstanceForRewardUI(Object& popup) {
    if (auto* handler = popup.get<ComboEventRewardUiHandler>()) instance = handler;
}

void ComboEventRewardUiHandler::onEnable() {
    // Claiming switches both buttons off and then hides the popup, so they have to be switched on
    // again at the next showing. The close button is brought back by the Assign methods instead.
    setButtonUsable(claimPopupUis.claimButton, true);
    setButtonUsable(claimPopupUis.doubleButton, true);
    holdLevel(true);
}

void ComboEventRewardUiHandler::onDisable() { holdLevel(false); }

// Stops or restarts the level behind the popup. Enabling and disabling call it as a pair, so
// whatever deactivates the popup also lets the level go.
void ComboEventRewardUiHandler::holdLevel(bool held) const {
    // Comes before the early return, so the ad timer is paused even when the list is what holds
    // the level.
    links::pauseAdBreakTimer(held);
    // Over the list the level stays held by the list itself.
    if (ComboEventLevelSelect::instance && ComboEventLevelSelect::instance->isOverLevel()) return;
    VehicleControl* car = levelCar();
    if (!car) return;
    if (held) {
        car->StopVehicle();
        car->ToggleVehicleAudio(false, false);
        if (UIManager* hud = UIManager::ui.get()) {
            // Zeroes both pedals, so that a press held while the popup came up does not stay
            // applied.
            hud->Accelerator(0);
            hud->Brake(0);
        }
    } else {
        car->StartVehicle();
        car->ToggleVehicleAudio(true, false);
    }
}

void ComboEventRewardUiHandler::EnableRequiredUis(PopupType popupType, InfoPopupSubType info, OpenPopupSubType open,
                                                  ClaimPopupSubType claim, AlreadyWonPopupSubType alreadyWon) {
    // Hides the widgets of all rows before showing any. A widget may stand in several rows, and in
    // a single pass a later row that does not match would hide what an earlier one had just shown.
    for (const UiReferencesForEnabling& row : uiReferencesForEnabling)
        for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, false);
    for (const UiReferencesForEnabling& row : uiReferencesForEnabling) {
        // All five selectors must be equal, so a caller passes NONE for the popups it does not
        // mean, and the row must hold NONE there too. If no row matches, everything in the table
        // stays hidden.
        const bool matches = row.popupType == popupType && row.infoPopupSubType == info &&
                             row.openPopupSubType == open && row.claimPopupSubType == claim &&
                             row.alreadyWonPopupSubType == alreadyWon;
        if (matches)
            for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, true);
    }
}

void ComboEventRewardUiHandler::showLines(const RewardLines& lines, const Milestone& milestone) {
    // The plus joins two payments, so a single one hides it.
    setActiveIfAny(lines.plus, milestone.rewards.size() != 1);
    if (milestone.rewards.size() == 1) {
        const MilestonePayment& only = milestone.rewards.front();
        // A lone payment takes one line and hides the other: a single COINS payment of 500 shows
        // 500 on the coins line and no blueprints line.
        const bool coins = only.type == Pay::COINS;
        setNumber(coins ? lines.coins.value : lines.blueprints.value, only.rewardCount);
        setActiveIfAny(lines.coins.line, coins);
        setActiveIfAny(lines.blueprints.line, !coins);
        return;
    }
    // There are only two lines to fill, so for any other count they keep their present state.
    if (milestone.rewards.size() != 2) return;
    for (const MilestonePayment& payment : milestone.rewards) {
        // A car has no count to show. For a car with 100 blueprints, only the blueprints line is
        // written.
        if (payment.type == Pay::VEHICLE) continue;
        const RewardLine& line = payment.type == Pay::COINS ? lines.coins : lines.blueprints;
        setNumber(line.value, payment.rewardCount);
        setActiveIfAny(line.line, true);
    }
}

// Shows the grand prize's blueprints beside its car. A car with 100 blueprints turns the line on
// at 100 and the plus with it, while a car alone hides both. The manager must exist, and a null
// plusOf leaves the plus alone.
void ComboEventRewardUiHandler::showMegaBlueprints(RewardLine line, RewardLines* plusOf) {
    const Milestone* grand = manager()->comboEventData.rewardData.GetMegaReward();
    if (!grand) return;
    if (plusOf) setActiveIfAny(plusOf->plus, grand->rewards.size() != 1);
    const int blueprints = lastBlueprints(*grand);
    setActiveIfAny(line.line, blueprints >= 1);
    if (blueprints >= 1) setNumber(line.value, blueprints);
}

// Fills the popup of a milestone not yet reached. It sets currentCrateOpened but not
// rewardToClaim, so looking at a locked crate does not change what opening and claiming act on.
void ComboEventRewardUiHandler::AssignTheDatForForInfoUi(Crate type) {
    if (!manager()) return;
    if (closeButton) closeButton->object().setActive(true);
    currentCrateOpened = type;
    const ComboEventLocalisationData& words = popupKeys();
    if (type != Crate::GRAND) {
        const Milestone* milestone = milestoneOf(type);
        if (!milestone) return Log::warn("The combo event has no {} milestone", nameOf(type));
        showLines(infoPopupUis.lines, *milestone);
        setNumber(infoPopupUis.starValue, milestone->required);
        setKey(infoPopupUis.tittle, type == Crate::SILVER ? words.silverInfoCrateTittleKey
                                    : type == Crate::GOLD ? words.goldenInfoCrateTittleKey
                                                          : words.supremeInfoCrateTittleKey);
        setKey(infoPopupUis.greenButtonText, words.letsplay);
        const std::size_t picture = static_cast<std::size_t>(crateIndex(type));
        // With fewer sprites than crates the image keeps its picture instead of reading past the
        // end.
        if (infoPopupUis.crate && picture < infoPopupUis.crateSprites.size())
            infoPopupUis.crate->sprite = infoPopupUis.crateSprites[picture];
    } else {
        if (alreadyWonPopupUis.vehcileImage) alreadyWonPopupUis.vehcileImage->sprite = vehicleToRewardIcon;
        showMegaBlueprints(infoPopupUis.megaRbp, &infoPopupUis.lines);
        // Owning the car decides which popup's texts are written: the already won one, or the info
        // one with the stars still required. The group with the win message is switched to match.
        if (manager()->isMegaRewardVehicleIsOwned()) {
            setKey(alreadyWonPopupUis.greenButtonText, words.continuePlaying);
            setKey(alreadyWonPopupUis.tittle, words.vehicleAlreadyOwnTittleKey);
            setActiveIfAny(infoPopupUis.winMsgParentForVehicle, false);
        } else {
            setKey(infoPopupUis.tittle, words.vehicleInfoCrateTittleKey);
            setKey(infoPopupUis.winMsg1, words.vehicleInfoCratewinPhrase1Key);
            setKey(infoPopupUis.winMsg2, words.vehicleInfoCratewinPhrase2Key);
            if (const Milestone* grand = manager()->comboEventData.rewardData.GetMegaReward())
                setNumber(infoPopupUis.winMsgStarCount, grand->required);
            setKey(infoPopupUis.greenButtonText, words.letsplay);
            setActiveIfAny(infoPopupUis.winMsgParentForVehicle, true);
        }
    }
    // Reports before hiding. DisableUI deactivates the object, which runs onDisable and releases
    // the level.
    bindClose([this] {
        report("reward_locked_popup", "close");
        DisableUI();
    });
    // What it gives is only told here: its green button just closes it.
    bindGreen([this] {
        report("reward_locked_popup", "lets_drive");
        DisableUI();
    });
    report("reward_locked_popup", {});
}

void ComboEventRewardUiHandler::AssignTheDatForForOpenUi(Crate type) {
    if (!manager()) return;
    currentCrateOpened = type;
    if (closeButton) closeButton->object().setActive(true);
    setKey(openPopupUis.tittle1, popupKeys().silverAndGoldAndVehicleOpen_claimCrateTittleKey);
    if (const Milestone* milestone = milestoneOf(type)) setNumber(openPopupUis.tittle2, milestone->required);
    if (type != Crate::GRAND) {
        const std::size_t picture = static_cast<std::size_t>(crateIndex(type));
        // The open popup has no sprites of its own and borrows those of the info popup, hence the
        // check against that list's size.
        if (openPopupUis.crate && picture < infoPopupUis.crateSprites.size())
            openPopupUis.crate->sprite = infoPopupUis.crateSprites[picture];
        setKey(openPopupUis.winMsg, type == Crate::SILVER ? popupKeys().silverOpenCrateWinmsgKey
                                    : type == Crate::GOLD ? popupKeys().goldOpenCrateWinmsgKey
                                                          : popupKeys().supremeOpenCrateWinmsgKey);
        // TapToOpenCrate, crateOpened and both claims read this, so it has to be set before the
        // crate can be tapped.
        rewardToClaim = type;
    }
    // Closing opens the crate as well, so this button does not leave a reached crate unopened.
    bindClose([this] {
        report("reward_unlocked_popup_open", "close");
        TapToOpenCrate();
    });
    report("reward_unlocked_popup_open", {});
}

void ComboEventRewardUiHandler::TapToOpenCrate() {
    // The grand prize is not in a crate and goes straight to the claim popup.
    if (rewardToClaim == Crate::GRAND) return;
    // The crate popup has its own crate types: silver opens as FREE, gold as VIP and supreme as
    // SUPREME.
    const CrateType crate = rewardToClaim == Crate::SILVER ? CrateType::FREE
                            : rewardToClaim == Crate::GOLD ? CrateType::VIP
                                                           : CrateType::SUPREME;
    report("reward_unlocked_popup_open", "tap_to_open");
    // A static of the crate popup, set before the popup is looked up, so it keeps this value even
    // if none is found.
    CrateOpenPopup::CrateTypeToReturn = CRATE_TYPE_TO_RETURN::COMBO_EVENT;
    auto* popup = CrateSystemPopupManager::Instance().GetPopupOf<CrateOpenPopup>("CrateOpenPopup");
    if (!popup) return;
    // The callback runs only once the crate has opened, by which time this handler may be gone, so
    // it holds a Ref and tests it rather than capturing a bare this.
    popup->SetInfo(crate, [handler = Ref<ComboEventRewardUiHandler>(this)] {
        if (handler) handler->crateOpened();
    });
    popup->Show();
    UIManager* hud = UIManager::ui.get();
    // With the list present its own screen is in front, so the level's controls are touched only
    // without it. crateOpened uses the same test to bring the panel back.
    if (hud && !ComboEventLevelSelect::instance) {
        hud->ToggleOnScreenUIPanel(false);
        hud->Accelerator(0);
        hud->Brake(0);
    }
    // Unseen and untouchable while the crate opens, and back with its contents once it has.
    if (auto* group = object().get<ui::CanvasGroup>()) {
        // Faded rather than deactivated: setActive(false) would run onDisable, which can restart
        // the car behind the crate.
        group->alpha = 0;
        group->interactable = false;
    }
}

void ComboEventRewardUiHandler::crateOpened() {
    // Swaps the open widgets for the claim ones and fills them while the group is still
    // transparent. Raising alpha last keeps the half-filled popup out of sight.
    EnableRequiredUis(PopupType::CLAIM, InfoPopupSubType::NONE, OpenPopupSubType::NONE, ClaimPopupSubType::CRATE,
                      AlreadyWonPopupSubType::NONE);
    if (instance) instance->AssignDataForForClaimUi(rewardToClaim);
    if (auto* group = object().get<ui::CanvasGroup>()) {
        group->alpha = 1;
        group->interactable = true;
    }
    UIManager* hud = UIManager::ui.get();
    if (hud && !ComboEventLevelSelect::instance) {
        hud->ToggleOnScreenUIPanel(true);
        hud->Accelerator(0);
        hud->Brake(0);
    }
}

void ComboEventRewardUiHandler::AssignDataForForClaimUi(Crate type) {
    ComboEventManager* combo = manager();
    if (!combo) return;
    // Has to be set before reportClaim below, which tells the grand prize from a crate by this
    // field.
    currentCrateOpened = type;
    if (closeButton) closeButton->object().setActive(true);
    setKey(claimPopupUis.tittle1, popupKeys().silverAndGoldAndVehicleOpen_claimCrateTittleKey);
    if (const Milestone* milestone = milestoneOf(type)) setNumber(claimPopupUis.tittle2, milestone->required);
    if (type != Crate::GRAND) {
        if (const Milestone* milestone = milestoneOf(type)) showLines(claimPopupUis.lines, *milestone);
        // Closing claims at the single rate, so the crate's contents are not lost. One tap
        // therefore reports both "claim" and "close".
        bindClose([this] {
            ClaimTheCoins();
            report("reward_unlocked_popup", "close");
        });
        report("reward_unlocked_popup", {});
        return;
    }
    // The grand prize is the player's as soon as it shows, whichever button follows, and only once.
    if (!combo->isRewardClaimedForRewardType(Crate::GRAND)) {
        reportClaim("claim", false);
        // Recorded before anything is given, so that filling this popup again skips the whole
        // block and pays nothing twice.
        combo->RewardClaimed(Crate::GRAND);
        const MegaRewardCar car = combo->megaRewardCar();
        if (!car.car.empty()) UnlockVehiclWithDecalAndColor(car.car, car.decalNo, car.colorNo);
        const Milestone* grand = combo->comboEventData.rewardData.GetMegaReward();
        // The collection starts only when there are blueprints to give; a prize of just the car
        // ends with the unlock.
        if (grand && lastBlueprints(*grand) >= 1) run(megaRewrdCollection(lastBlueprints(*grand)));
    }
    // Refreshed even when the prize had been claimed earlier.
    if (ComboEventProgressionUIManager::instance)
        ComboEventProgressionUIManager::instance->updateCrateUiInProgressBar();
    showMegaBlueprints(claimPopupUis.megaRbp, &claimPopupUis.lines);
    if (claimPopupUis.vehcileImage) claimPopupUis.vehcileImage->sprite = vehicleToRewardIcon;
    setKey(claimPopupUis.winMsg, popupKeys().vehicleClaimCrateWinmsgKey);
    setKey(claimPopupUis.greenButtonText, popupKeys().letsDrive);
    bindGreen([this] {
        report("reward_unlocked_popup", "lets_drive");
        DriveTheCar();
    });
    bindLater([this] {
        report("reward_unlocked_popup", "later");
        DisableUI();
    });
    bindClose([this] {
        DisableUI();
        report("reward_unlocked_popup", "close");
    });
    report("reward_unlocked_popup", {});
}

// Claims the crate at the single rate. One already claimed only closes the popup, which matters
// because the close button ends up here too.
void ComboEventRewardUiHandler::ClaimTheCoins() {
    ComboEventManager* combo = manager();
    if (!combo || combo->isRewardClaimedForRewardType(rewardToClaim)) return DisableUI();
    // The popup stays up while the icons fly, so the buttons are locked at once against a second
    // tap.
    setButtonUsable(claimPopupUis.claimButton, false);
    setButtonUsable(claimPopupUis.doubleButton, false);
    if (closeButton) closeButton->object().setActive(false);
    // Recorded before the payout starts, so another call in the meantime meets the check above.
    combo->RewardClaimed(rewardToClaim);
    if (ComboEventProgressionUIManager::instance)
        ComboEventProgressionUIManager::instance->updateCrateUiInProgressBar();
    run(DisableClaimPopupAfterDelay(1));
    report("reward_unlocked_popup", "claim");
    reportClaim("claim", false);
}

// Claims the crate at twice its contents once a rewarded video has been watched. The buttons are
// locked before the request, and restoreClaim frees them if the video does not pay.
void ComboEventRewardUiHandler::DoubleClaimTheCoins() {
    ComboEventManager* combo = manager();
    if (!combo || combo->isRewardClaimedForRewardType(rewardToClaim)) return;
    report("reward_unlocked_popup", "2x_rewards");
    setButtonUsable(claimPopupUis.claimButton, false);
    setButtonUsable(claimPopupUis.doubleButton, false);
    if (closeButton) closeButton->object().setActive(false);
    requestRewardedVideo(this, {.placement = kDoublePlacement,
                                .onWatchedAndClosed =
                                    [this](AdsType shown) {
                                        ComboEventManager* running = manager();
                                        // Checked again, since time has passed since the tap and
                                        // the event may have ended or the crate been claimed.
                                        if (!running || running->isRewardClaimedForRewardType(rewardToClaim)) return;
                                        running->RewardClaimed(rewardToClaim);
                                        if (ComboEventProgressionUIManager::instance)
                                            ComboEventProgressionUIManager::instance->updateCrateUiInProgressBar();
                                        run(DisableClaimPopupAfterDelay(2));
                                        reportClaim(nameOf(shown), true);
                                    },
                                // A video closed before it paid, or none to be had: the crate is still to claim.
                                .onUnpaid = [this] { restoreClaim(); }});
}

void ComboEventRewardUiHandler::restoreClaim() {
    setButtonUsable(claimPopupUis.claimButton, true);
    setButtonUsable(claimPopupUis.doubleButton, true);
    if (closeButton) closeButton->object().setActive(true);
}

// Only the animation: the balances have been changed already without touching the counters. When a
// collector calls back, the raised event lets them catch up. Without a collector or its positions
// that part is skipped, though the payment stands.
void ComboEventRewardUiHandler::flyIn(const Milestone& milestone) {
    for (const MilestonePayment& payment : milestone.rewards) {
        if (payment.type == Pay::COINS && itemCollector && claimPopupUis.coinAnimationPos && claimPopupUis.coinHud) {
            Object& hud = *claimPopupUis.coinHud;
            // Flies to the coin picture inside the counter, or to the counter itself when it has
            // none.
            Object* target = hud.findDescendant("CoinImage");
            itemCollector->Collect(*claimPopupUis.coinAnimationPos, target ? *target : hud,
                                   [] { ScoreManager::OnCoinBalanceUpdate.raise(); });
        } else if (payment.type == Pay::RBP && rbpCollector && claimPopupUis.rbpAnimationPos && claimPopupUis.rbpHud) {
            rbpCollector->Collect(*claimPopupUis.rbpAnimationPos, *claimPopupUis.rbpHud,
                                  [] { ScoreManager::OnRbpBalanceUpdate.raise(); });
        }
    }
}

// Pays each coin and blueprint line times the multiplier: 500 coins and 20 blueprints at 2 give
// 1000 and 40. The balances change before the wait, so the payout does not depend on the popup
// staying open for it.
Routine ComboEventRewardUiHandler::DisableClaimPopupAfterDelay(int multiplier) {
    if (const Milestone* milestone = milestoneOf(rewardToClaim)) {
        for (const MilestonePayment& payment : milestone->rewards) {
            if (payment.type == Pay::COINS)
                ScoreManager::UpdateCoinBalanceWithoutHUDChange(payment.rewardCount * multiplier);
            if (payment.type == Pay::RBP)
                ScoreManager::UpdateRBPBalanceWithoutHudChange(payment.rewardCount * multiplier);
        }
        flyIn(*milestone);
    }
    co_await seconds(kCloseAfterClaimSeconds);
    // Deactivating runs onDisable, which lets the level go on.
    object().setActive(false);
}

Routine ComboEventRewardUiHandler::megaRewrdCollection(int blueprints) {
    co_await seconds(kGrandBlueprintsDelay);
    // The balance changes first and quietly. The counter follows when the collector calls back.
    ScoreManager::UpdateRBPBalanceWithoutHudChange(blueprints);
    if (rbpCollector && claimPopupUis.rbpAnimationMegaPos && claimPopupUis.rbpHud)
        rbpCollector->Collect(*claimPopupUis.rbpAnimationMegaPos, *claimPopupUis.rbpHud,
                              [] { ScoreManager::OnRbpBalanceUpdate.raise(); });
}

void ComboEventRewardUiHandler::DriveTheCar() {
    ComboEventManager* combo = manager();
    // The later button shows that the popup is offering the grand prize. When it is hidden, this
    // only closes the popup.
    if (!combo || !claimPopupUis.laterButton || !claimPopupUis.laterButton->activeInHierarchy()) return DisableUI();
    const std::string car = combo->megaRewardCar().car;
    if (car.empty()) return DisableUI();
    // The won car becomes the current one before the ways part, so both the level and the garage
    // start from it.
    CurrentCar = car;
    SetCurrentVehicle(car);
    CarUnlockBlip = false;
    ComboEventManager::isLetsDriveComboEventCar = true;
    const bool onDevice = CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarDownloaded(car);
    // The car can be swapped in the running level only if it is downloaded, the level and its
    // controls exist and the list is not there. Otherwise the way leads through the garage.
    if (onDevice && UIManager::ui && GameManager::gameManager && !ComboEventLevelSelect::instance) {
        ResetSpecialEventType();
        UIManager::ui->ButtonLetsDriveComboCar();
        return;
    }
    ResetSpecialEventSubType();
    // Must come before the next call, which opens the garage on the last car.
    pointTheGarageAt(car);
    links::openGarageOnLastCar();
}

void ComboEventRewardUiHandler::DisableUI() { object().setActive(false); }

void ComboEventRewardUiHandler::bindClose(std::function<void()> action) {
    if (!closeButton) return;
    // One close button serves the popups in turn. Without dropping the former action, a tap on the
    // claim popup would also run the open popup's TapToOpenCrate.
    closeButton->onTap.unsubscribe(this);
    closeButton->onTap.subscribe(this, std::move(action));
}

void ComboEventRewardUiHandler::bindGreen(std::function<void()> action) {
    if (!greenActionButton) return;
    greenActionButton->onTap.unsubscribe(this);
    greenActionButton->onTap.subscribe(this, std::move(action));
}

void ComboEventRewardUiHandler::bindLater(std::function<void()> action) {
    // The button is kept as an object, because DriveTheCar asks whether it is visible, so its
    // Button component is looked up here.
    auto* later = claimPopupUis.laterButton ? claimPopupUis.laterButton->get<ui::Button>() : nullptr;
    if (!later) return;
    later->onTap.unsubscribe(this);
    later->onTap.subscribe(this, std::move(action));
}

// Sends one row for a popup shown, when buttonName is empty, or for a button tapped.
void ComboEventRewardUiHandler::report(const char* event, const std::string& buttonName) const {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    const MilestoneList& milestones = combo->comboEventData.rewardData;
    AnalyticsEvent row(event);
    row.action(buttonName.empty() ? "shown" : "tap")
        .add("content_name", "safari")
        .add("state", std::string_view(event) == "reward_locked_popup" ? "locked" : "unlocked");
    if (!buttonName.empty() || std::string_view(event) == "reward_unlocked_popup_open") row.button(buttonName);
    row.add("count_coins", milestones.GetCoinsCount(rewardToClaim))
        .add("count_rbps", milestones.GetRbpsCount(rewardToClaim))
        .add("currency_type", milestones.GetRewardString(currentCrateOpened))
        .add("reward_type", GetRewardType(static_cast<int>(currentCrateOpened)))
        .add("spl_event_name", combo->GetComboEventName(true))
        .source(kSource)
        .send();
}

// Reads the manager unchecked, so it must be called after the caller has found one. A claim by
// video sends an attempt row before the unlock row.
void ComboEventRewardUiHandler::reportClaim(const std::string& action, bool video) const {
    const ComboEventManager* combo = manager();
    const MilestoneList& milestones = combo->comboEventData.rewardData;
    const bool grand = currentCrateOpened == Crate::GRAND;
    // Filling the grand prize's popup does not set rewardToClaim, so its counts have to be asked
    // for by name.
    const Crate counted = grand ? Crate::GRAND : rewardToClaim;
    if (video)
        AnalyticsEvent("unlock_item_attempt")
            .add("item_name", GetRewardType(static_cast<int>(rewardToClaim)))
            .add("spl_event_name", combo->GetComboEventName(true))
            .add("content_name", "safari")
            .add("count_coins", combo->GetTotalStarsEarned())
            .add("action", action)
            .add("type", kDoublePlacement)
            .source(kSource)
            .send();
    AnalyticsEvent row("unlock_item");
    // The grand prize is reported under its car's name, a crate under its reward type.
    row.add("item_name", grand ? combo->megaRewardCar().car : GetRewardType(static_cast<int>(rewardToClaim)))
        .add("spl_event_name", combo->GetComboEventName(true))
        .add("content_name", "safari")
        .add("count_coins", milestones.GetCoinsCount(counted))
        .add("count_rbps", milestones.GetRbpsCount(counted))
        .add("currency_type", milestones.GetRewardString(currentCrateOpened))
        .add("reward_type", GetRewardType(static_cast<int>(currentCrateOpened)))
        .add("action", action);
    if (video) row.add("type", kDoublePlacement);
    row.source(kSource).send();
}

} // namespace kb
