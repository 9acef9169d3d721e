/*
 * Runs what the player sees of a trip beyond the driving: the clock of a return leg, the seats
 * popup, the bonus panel, the seats counter and the refuelling break. Switching the clock's object
 * on is what starts it, and it reads its time from the run state, so that state has to be written
 * first. The popup remembers how it was opened: in FLOW mode its answer goes back to
 * LongTripManager, in HUD mode driving just resumes. The parts reach one another through static
 * instances that may be null, and share the run's flags in schoolTripRun().
 */
#include "game/events/trips/long_trip_ui.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/tween/tween.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds.
constexpr float kToWinPanel = 2;
constexpr float kToWinPanelWithBonus = 5;
constexpr float kClockFlight = 1;
constexpr float kPop = 0.5f;
constexpr float kTickPop = 1;
const Vec3 kPopScale{1.25f, 1.25f, 1};

const char* sourceOf(LongTripUpgrade_OPEN_MODE mode) {
    return mode == LongTripUpgrade_OPEN_MODE::HUD ? "ingame_capacity_button" : "auto";
}

bool paysInBlueprints(const VehicleUpgrade& upgrade) { return upgrade.priceOption == PriceOptions::BLUEPRINT; }

} // namespace

// The clock.

void TimerDetails::onEnable() {
    // Shown again after a screen over the drive, it goes on from where it stood; otherwise the leg starts afresh.
    const bool resumes = alreadyStarted && std::exchange(schoolTripRun().doNotResetTimer, false);
    // Set only after the test above, which needs to know whether the clock had started before this
    // showing.
    alreadyStarted = true;
    if (!resumes) clock_ = EventClock(schoolTripRun().timer);
    PauseTimer = false;
    if (secondsText) secondsText->setNumber(clock_.secondsLeft());
    // The cast avoids whole-number division: 25 of 100 seconds fills 0.25 of the ring and not 0.
    if (TimerFiller) TimerFiller->fillAmount = static_cast<float>(clock_.secondsLeft()) / clock_.duration();
    // A clock resumed after its time ran out starts no routine; it shows the lost bonus and stays
    // held.
    if (!clock_.hasRunOut()) {
        run(ticking());
        return;
    }
    setActiveIfAny(bonusCross, true);
    PauseTimer = true;
}

// Counts down one second per pass. The hold is checked only at the start of a pass, so a pause
// that begins during the one-second wait still lets that second be shown and takes hold after it.
Routine TimerDetails::ticking() {
    while (!clock_.hasRunOut()) {
        const auto held = [this] {
            const LongTripManager* trip = LongTripManager::instance.get();
            // A drop-off holds the clock without touching PauseTimer, so it goes on by itself once
            // the groups are out, unless it is also paused.
            return PauseTimer || (trip && trip->isDroppingStudents);
        };
        while (held()) co_await nextFrame();
        const EventClock::Tick tick = clock_.tick();
        co_await seconds(1);
        show(tick);
    }
}

// Draws the clock after a tick and applies the tick's events. A tick without a warning leaves the
// colour alone, so the yellow or red of an earlier warning remains.
void TimerDetails::show(const EventClock::Tick& tick) {
    const float left = static_cast<float>(clock_.secondsLeft()) / static_cast<float>(clock_.duration());
    if (TimerFiller) TimerFiller->fillAmount = left;
    if (secondsText) secondsText->setNumber(clock_.secondsLeft());
    if (tick.warning != EventClock::Warning::None) {
        const Color colour = tick.warning == EventClock::Warning::LastChance ? ui::theme::kRed : ui::theme::kYellow;
        if (TimerFiller) TimerFiller->color = colour;
        setActiveIfAny(TimerMessage, true);
        setActiveIfAny(hurryUpText, !clock_.isBonusLost());
    }
    if (countDownTimer) {
        // The large number appears only on ticks that carry a countdown value and is hidden again
        // by the next tick without one.
        countDownTimer->object().setActive(tick.countdown.has_value());
        if (tick.countdown) countDownTimer->setNumber(*tick.countdown);
    }
    if (!tick.bonusLost) return;
    // The drop-off reads this flag, and with it set no timer bonus is paid on this leg.
    schoolTripRun().timeUp = true;
    setActiveIfAny(hurryUpText, false);
    setActiveIfAny(bonusCross, true);
    PauseTimer = true;
}

void TimerDetails::PauseTimerState(bool pause) {
    // A clock that never started can't be held.
    PauseTimer = pause && alreadyStarted;
    // A clock without a duration has nothing to show, and the check also avoids dividing by zero.
    if (TimerFiller && clock_.duration() > 0)
        TimerFiller->fillAmount = std::clamp(static_cast<float>(clock_.secondsLeft()) / clock_.duration(), 0.0f, 1.0f);
}

// Moves the clock to the bonus panel and calls `complete` with the bonus type when the last
// animation has ended. The timer's bonus flies there; the upgrade's jumps there as a tick alone.
void TimerDetails::AnimateClock(Object& target, SchoolTripBonusType type,
                                std::function<void(SchoolTripBonusType)> complete) {
    // The lambda captures nothing and takes all it needs by value, because the closure is gone
    // when this statement ends while the routine runs on. Its parameters are kept in the
    // coroutine's own frame.
    run([](Ref<TimerDetails> self, Ref<Object> goal, SchoolTripBonusType kind,
           std::function<void(SchoolTripBonusType)> done) -> Routine {
        Object& face = self->clock ? *self->clock : self->object();
        if (kind == SchoolTripBonusType::TIMER) {
            self->DisableTimerMesageUI();
            // Not awaited, so the clock grows during the first half second of its one-second
            // flight.
            tween::scale(face, kPopScale, kPop);
            if (goal) co_await tween::move(face, goal->position(), kClockFlight);
            if (self->countDownTimer) self->countDownTimer->object().setActive(false);
            // A visible cross means that this leg's bonus was lost, so the cross is stressed and
            // no tick appears.
            if (self->bonusCross && self->bonusCross->activeSelf()) {
                co_await tween::scale(*self->bonusCross, kPopScale, kPop);
            } else if (self->tickMark) {
                self->tickMark->setActive(true);
                co_await tween::scale(*self->tickMark, kPopScale, kPop);
            }
        } else {
            // The clock itself goes; its tick alone lands on the bonus.
            for (int i = 0; i < face.childCount(); ++i)
                if (&face.child(i) != self->tickMark.get()) face.child(i).setActive(false);
            if (goal) face.setPosition(goal->position());
            co_await tween::scale(face, kPopScale, kPop);
            if (self->tickMark) {
                self->tickMark->setActive(true);
                co_await tween::scale(*self->tickMark, kPopScale, kTickPop);
            }
        }
        if (done) done(kind);
    }(this, target, type, std::move(complete)));
}

// The seats popup and the bonus.

void LongTripUIManager::onAwake() {
    instance = this;
    // Over the seats popup the back key asks again for what the player went to the store for.
    ZivBackButtonHelper::add(BackLayer::CapacityUpgrade, *this, [this] {
        if (!IsCapacityUpgradePopupActive() || !UIManager::ui) return false;
        BackFromStore();
        return true;
    });
    setActiveIfAny(CapacityUpgradePopup, false);
    setActiveIfAny(BonusRewardUI, false);
    setActiveIfAny(keepDrivingToast, false);
    // The clock starts hidden, and shows for the way back to a group left behind.
    if (TimerUIDetails) TimerUIDetails->object().setActive(false);
}

void LongTripUIManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
    // This flag belongs to the run's state and not to this component, so it has to be cleared by
    // hand; left set, it could make a later clock resume when it should restart.
    schoolTripRun().doNotResetTimer = false;
    bonusType = SchoolTripBonusType::NONE;
}

std::string LongTripUIManager::carName() const {
    const GameManager* level = GameManager::gameManager.get();
    return level && level->curCar ? level->curCar->carName : std::string(specialEventState().CarToLoad);
}

bool LongTripUIManager::IsCapacityUpgradePopupActive() const {
    return CapacityUpgradePopup && CapacityUpgradePopup->activeSelf();
}

// A car counts as unlocked only with both seat upgrades; with just one it is still "locked".
std::string LongTripUIManager::GetSeatsStatus() const {
    const std::string car = carName();
    return isSeatUpgradePurchased(car, UpgradeFlags::Upgrade1) && isSeatUpgradePurchased(car, UpgradeFlags::Upgrade2)
               ? "unlocked"
               : "locked";
}

// The action is "shown" for every report, and `status` tells them apart: the lock state on
// opening, the price of a chosen upgrade, or the button that declined.
void LongTripUIManager::logSeats(const std::string& status) const {
    const std::string car = carName();
    AnalyticsEvent("buy_more_seats")
        .source(sourceOf(EnableMode))
        .eventBlock()
        .add("item_name", toLower(car))
        .add("item_category", std::string(nameOf(CarDynamicData::find(car)._CarCategory)))
        .add("status", status)
        .action("shown")
        .send();
}

// Describes the purchase for the coin and blueprint checks. Buying and returning from the store
// both use it, so the two ask for the same price in the same currency.
Shortfall LongTripUIManager::seatShortfall(const VehicleUpgrade& upgrade) const {
    const std::string car = carName();
    return {.reason = paysInBlueprints(upgrade) ? "NoRbs.seats" : "NoCoins.seats",
            .price = upgrade.price,
            .eventData = {{"content_name", toLower(GetCurrentChapterName())},
                          {"source", "buy_more_seats"},
                          {"type", "seats"},
                          {"item_name", std::string(specialEventState().CarToLoad)},
                          {"item_category",
                           std::string(
                               nameOf(CarDynamicData::find(std::string(specialEventState().CarToLoad))._CarCategory))}},
            .carName = car,
            .popup = notEnoughPopup,
            .eventBlock = true};
}

void LongTripUIManager::EnableBusCapacityUpgrade(LongTripUpgrade_OPEN_MODE mode) {
    // Has to precede InitData, which picks the popup's title and the reported source by the mode.
    EnableMode = mode;
    InitData();
    setActiveIfAny(CapacityUpgradePopup, true);
    // In FLOW mode LongTripManager has already taken the driving panel away. From the HUD the car
    // may be moving, so it is stopped here, and resumeDriving undoes these three steps.
    if (mode != LongTripUpgrade_OPEN_MODE::HUD) return;
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StopVehicle();
    links::pauseAdBreakTimer(true);
    HudLink::showDrivingPanel(false);
}

// Fills one of the two offers from the upgrade table of the car's category. Index 0 stands for the
// first upgrade and any other index for the second.
void LongTripUIManager::fillButton(int index) {
    const std::string car = carName();
    const int flag = index == 0 ? UpgradeFlags::Upgrade1 : UpgradeFlags::Upgrade2;
    const VehicleUpgrade upgrade =
        VehicleUpgradeSO::Instance().GetUpGradeData(CarDynamicData::find(car)._CarCategory, flag);
    const Ref<ui::Text>& seatsText = index == 0 ? UpgradeText1 : UpgradeText2;
    const Ref<ui::Text>& priceText = index == 0 ? UpgradeButtonText1 : UpgradeButtonText2;
    const Ref<ui::Image>& icon = index == 0 ? UpgradeButtonIcon1 : UpgradeButtonIcon2;
    const Ref<ui::Button>& button = index == 0 ? UpgradeButton1 : UpgradeButton2;
    if (seatsText) seatsText->setKey("Seats.text", {std::to_string(upgrade.Seats)});
    const bool owned = isSeatUpgradePurchased(car, flag);
    // An owned upgrade shows a tick; otherwise the icon names the currency, blueprints for that
    // price option and coins for any other.
    if (icon) icon->sprite = owned ? tickMark : paysInBlueprints(upgrade) ? rbpIcon : coinsIcon;
    if (priceText) {
        if (owned)
            priceText->setKey("Owned.text");
        else
            priceText->setNumber(upgrade.price);
    }
    if (button) {
        // An owned upgrade can't be pressed, so it can't be paid for twice from this popup.
        button->interactable = !owned;
        if (auto* face = button->object().get<ui::Image>()) face->color = owned ? ui::theme::kMuted : ui::theme::kGreen;
    }
}

void LongTripUIManager::InitData() {
    fillButton(0);
    fillButton(1);
    if (upgradePopupTitle)
        upgradePopupTitle->setKey(EnableMode == LongTripUpgrade_OPEN_MODE::FLOW ? "out.of.seats"
                                                                                : "Buy.More.Seats.text");
    const int capacity = capacityOf(carName());
    // With a capacity of 12 and 18 seat pictures, pictures 0 to 11 are shown and 12 to 17 hidden.
    for (int i = 0; i < std::ssize(seats); ++i) setActiveIfAny(seats[i], i < capacity);
    logSeats(GetSeatsStatus());
}

// Tries to buy the chosen seats and then continues according to how the popup was opened. The car
// gains the upgrade inside the spending callback, and everything after it depends on the purchase
// having gone through.
void LongTripUIManager::Upgrade(int index) {
    // Remembered so that BackFromStore knows which of the two offers the player was after.
    cachedIndex = index;
    const std::string car = carName();
    const int flag = index == 0 ? UpgradeFlags::Upgrade1 : UpgradeFlags::Upgrade2;
    const VehicleCategory category = CarDynamicData::find(car)._CarCategory;
    const VehicleUpgrade upgrade = VehicleUpgradeSO::Instance().GetUpGradeData(category, flag);
    logSeats(fmt::format("Upgrade_{}", upgrade.price));
    std::string spendType;
    const bool bought = spendOrHandOff(seatShortfall(upgrade), [&](const std::string& spent) {
        spendType = spent;
        upgradeCapacity(car, flag);
    });
    // The popup stays open when the purchase fails, which lets the player try again after a visit
    // to the store.
    if (!bought) return;
    if (EnableMode == LongTripUpgrade_OPEN_MODE::FLOW) {
        // The upgrade is already recorded at this point, so the waiting group boards against the
        // new capacity.
        if (LongTripManager::instance) LongTripManager::instance->PickUpCurrentAndContinueWithMainCheckPoints();
    } else {
        resumeDriving();
    }
    setActiveIfAny(CapacityUpgradePopup, false);
    // Here it is the capacity that changed, so the counter must redraw even if nobody boarded.
    LongTripManager::UpdateSeatsCount.raise();
    // Only a price in coins is reported as spent; any other but blueprints is charged in coins too.
    const bool inCoins = upgrade.priceOption == PriceOptions::COINS;
    AnalyticsEvent unlock("unlock_item");
    unlock.add("item_name", car)
        .add("item_category", std::string(nameOf(category)))
        .source(sourceOf(EnableMode))
        .action("unlock_seats")
        .add("type", fmt::format("Upgrade_{}", upgrade.Seats))
        .add("item_type", "buy_more_seats");
    if (inCoins) unlock.add("count", upgrade.price).add("spend_type", spendType);
    unlock.send();
    // A purchase from the HUD has no group waiting at a stop, so there is no pick-up to report.
    if (EnableMode != LongTripUpgrade_OPEN_MODE::FLOW || !LongTripManager::instance) return;
    if (inCoins) LongTripManager::instance->notePickUp();
    AnalyticsEvent("pickup_point")
        .add("content_name", "free_drive")
        .add("event_level_type", "ow_school_trip")
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .action("yes")
        .add("parking_spot", schoolTripRun().checkPointsVisited)
        .send();
}

void LongTripUIManager::resumeDriving() {
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    links::pauseAdBreakTimer(false);
    HudLink::showDrivingPanel(true);
}

// Declining at a stop sends the bus to school without the waiting group, and the trip manager
// gives back the controls itself. Declining from the HUD only undoes the pause.
void LongTripUIManager::RejectUpgrade(const std::string& buttonName) {
    setActiveIfAny(CapacityUpgradePopup, false);
    const bool inFlow = EnableMode == LongTripUpgrade_OPEN_MODE::FLOW;
    if (inFlow && LongTripManager::instance)
        LongTripManager::instance->NavigateFromCheckPointToEndPoint();
    else if (!inFlow)
        resumeDriving();
    logSeats(buttonName);
    if (!inFlow) return;
    AnalyticsEvent("pickup_point")
        .add("content_name", "free_drive")
        .add("event_level_type", "ow_school_trip")
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .action("no")
        .add("parking_spot", schoolTripRun().checkPointsVisited)
        .send();
}

// Asks again for the upgrade tried last, but only if the balance still falls short. At a price of
// 500, a balance of 300 opens the shortfall again, while 500 leaves the popup for the player to
// press the button.
void LongTripUIManager::BackFromStore() {
    if (!IsCapacityUpgradePopupActive()) return;
    const VehicleUpgrade upgrade =
        VehicleUpgradeSO::Instance().GetUpGradeData(CarDynamicData::find(carName())._CarCategory,
                                                    cachedIndex == 0 ? UpgradeFlags::Upgrade1 : UpgradeFlags::Upgrade2);
    const int balance = paysInBlueprints(upgrade) ? ScoreManager::GetRBPBalance() : ScoreManager::GetCoinBalance();
    if (balance < upgrade.price) handOffShortfall(seatShortfall(upgrade));
}

void LongTripUIManager::StartTimer(int secondsForTheWay) {
    // Stored before the clock is switched on, because its onEnable copies this value. A clock that
    // is already showing would not take it, so the caller hides it first.
    schoolTripRun().timer = secondsForTheWay;
    schoolTripRun().timeUp = false;
    if (!TimerUIDetails) return;
    if (TimerUIDetails->countDownTimer) TimerUIDetails->countDownTimer->object().setActive(false);
    setActiveIfAny(TimerUIDetails->bonusCross, false);
    TimerUIDetails->PauseTimer = false;
    TimerUIDetails->object().setActive(true);
}

// Takes one bonus per leg: after the first, more are refused until isTimerBonusAdded is cleared
// for the next leg. A timer bonus from the final drop-off therefore keeps out the upgrade bonus
// that LevelCompleted offers.
void LongTripUIManager::AddBonusEearned(int bonus, SchoolTripBonusType type) {
    if (isTimerBonusAdded) return;
    const int before = bonusEarned;
    bonusEarned += bonus;
    schoolTripRun().bonusEarned = bonusEarned;
    // A timer bonus from an earlier leg stays the one on show when an upgrade bonus follows. With
    // 200 from the timer and 300 from the upgrade, the total is 500 while the text still reads
    // 200.
    const bool keepsTimer = type == SchoolTripBonusType::UPGRADE && bonusType == SchoolTripBonusType::TIMER;
    if (!keepsTimer) bonusType = type;
    if (bonusText) bonusText->setNumber(keepsTimer ? before : bonusEarned);
    isTimerBonusAdded = true;
}

// Starts the bonus display at the end of the trip and returns the seconds to allow before the win
// panel. With a bonus that is 5: the clock's animation takes about 1.5, which leaves some 3.5 for
// the panel to be read.
float LongTripUIManager::EnableBonusUI() {
    if (bonusType == SchoolTripBonusType::NONE || !TimerUIDetails || !BonusRewardUI) {
        DisableAllUIs();
        return kToWinPanel;
    }
    TimerUIDetails->object().setActive(true);
    // Follows the activation because onEnable clears the pause; in the other order the clock would
    // tick during its animation.
    TimerUIDetails->PauseTimerState(true);
    TimerUIDetails->AnimateClock(*BonusRewardUI, bonusType, [this](SchoolTripBonusType type) { AnimCompleted(type); });
    return kToWinPanelWithBonus;
}

void LongTripUIManager::AnimCompleted(SchoolTripBonusType type) {
    if (bonusDesctionText) {
        // The text depends on how many upgrades the car has: both, one, or, for a timer bonus,
        // neither matters and the time text stays.
        const int flags = seatFlagsOf(carName());
        std::string key = "busparking.timebonusearned";
        if (type == SchoolTripBonusType::UPGRADE && (flags & (UpgradeFlags::Upgrade1 | UpgradeFlags::Upgrade2)))
            key = flags == (UpgradeFlags::Upgrade1 | UpgradeFlags::Upgrade2) ? "upgrade.bonus.earned"
                                                                             : "upgrade.bonus.earned1";
        bonusDesctionText->setKey(key);
    }
    if (uiPositionar) uiPositionar->SetData(type);
    // The clock has handed its bonus over to the panel.
    if (TimerUIDetails) TimerUIDetails->object().setActive(false);
    setActiveIfAny(BonusRewardUI, true);
}

// Also hides the tick, which AnimateClock switches on and leaves on, so it does not show on a
// later clock.
void LongTripUIManager::DisableAllUIs() {
    setActiveIfAny(CapacityUpgradePopup, false);
    setActiveIfAny(BonusRewardUI, false);
    setActiveIfAny(keepDrivingToast, false);
    if (TimerUIDetails) {
        setActiveIfAny(TimerUIDetails->tickMark, false);
        TimerUIDetails->object().setActive(false);
    }
}

// Hides the clock under other screens and brings it back with its remaining time. A clock that has
// not started, or whose leg is over, is not brought back.
void LongTripUIManager::ShowTimer(bool show) {
    if (!TimerUIDetails || Level_win_lose) return;
    Object& clock = TimerUIDetails->object();
    if (!show) return clock.setActive(false);
    // An active clock is left alone as well: its onEnable would not run, and the flag set below
    // would wait and make the next leg resume old time.
    if (!TimerUIDetails->alreadyStarted || clock.activeSelf()) return;
    schoolTripRun().doNotResetTimer = true;
    clock.setActive(true);
}

void LongTripUIManager::ShowKeepDrivingToast(bool show) {
    setActiveIfAny(keepDrivingToast, show);
    if (show) invoke("HideToast", 4, [this] { setActiveIfAny(keepDrivingToast, false); });
}

// The bonus panel's places.

UI_Data LongTripRewardUIPositionar::GetUIData(SchoolTripBonusType type) const {
    // A type without an entry gets a default UI_Data, so SetData then places and scales the panel
    // by its default values.
    const auto found = std::ranges::find(uI_Datas, type, &UI_Data::bonusType);
    return found != uI_Datas.end() ? *found : UI_Data{};
}

void LongTripRewardUIPositionar::SetData(SchoolTripBonusType type) {
    if (!rectTransform) return;
    const UI_Data data = GetUIData(type);
    rectTransform->setAnchoredPosition({data.postion.x, data.postion.y});
    rectTransform->object().setLocalScale(data.scale);
}

// The seats counter.

void LongTripCapacityHUD::onEnable() {
    if (!IsSchoolTripSpecialEvent()) {
        object().setActive(false);
        return;
    }
    // Removed before it is added, so a counter that is hidden and shown again is subscribed once
    // and not twice.
    LongTripManager::UpdateSeatsCount.unsubscribe(this);
    LongTripManager::UpdateSeatsCount.subscribe(this, &LongTripCapacityHUD::SetData);
    SetData();
}

void LongTripCapacityHUD::SetData() {
    if (!countText || !IsSchoolTripSpecialEvent()) return;
    const GameManager* level = GameManager::gameManager.get();
    const std::string car =
        level && level->curCar ? level->curCar->carName : std::string(specialEventState().CarToLoad);
    const int onBoard = LongTripManager::instance ? LongTripManager::instance->SeatsTaken() : 0;
    // Reads like "6/12": pupils seated, then the car's seats. A group still waiting for an answer
    // at the door is not in the first number.
    countText->setText(fmt::format("{}/{}", onBoard, capacityOf(car)));
}

void LongTripCapacityHUD::OnClickedHUD() {
    LongTripUIManager* ui = LongTripUIManager::instance.get();
    const UIManager* hud = UIManager::ui.get();
    // Opens the popup only while the driving panel is up, so a tap can't bring it over another
    // screen or reopen it over itself.
    if (!ui || ui->IsCapacityUpgradePopupActive() || !hud || !hud->IsOnScreenUIPanelActive()) return;
    ui->EnableBusCapacityUpgrade(LongTripUpgrade_OPEN_MODE::HUD);
}

// The refuelling break.

void AdBreakManager::onAwake() {
    Instance = this;
    setActiveIfAny(refuelingBusUI, false);
    setActiveIfAny(refuelingCompleteUI, false);
    if (fuelFillImage) fuelFillImage->fillAmount = 0;
    // Requested at the start of the trip, to give the ad time to load before the first drop-off
    // needs it.
    if (IsSchoolTripSpecialEvent()) ZivAdHelper::RequestForInterstitial();
}

void AdBreakManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool AdBreakManager::skipsBreaks() { return NoAdsPurchased || AllAccessPassOwned; }

// Plays the break in order: controls off, the tank filling, the ad, the completed notice, controls
// on. Missing pictures only shorten it, and `onComplete` is called in either case.
Routine AdBreakManager::HandleAdBreak(std::function<void()> onComplete) {
    EnableControls(false);
    if (refuelingBusUI) {
        refuelingBusUI->setActive(true);
        co_await FillFuelImage(preAdTimer);
        refuelingBusUI->setActive(false);
    }
    co_await ShowInterstitialAd();
    if (refuelingCompleteUI) {
        refuelingCompleteUI->setActive(true);
        co_await seconds(postAdTimer);
        EnableControls(true);
        refuelingCompleteUI->setActive(false);
    } else {
        EnableControls(true);
    }
    // Cleared before the callback, so that the drop-off of the leg it starts can have a break of
    // its own.
    schoolTripRun().adBreakCalled = false;
    if (onComplete) onComplete();
}

// Fills the picture over `duration` seconds with a soft start and end: a quarter of the way
// through it is at about 0.16, halfway at 0.5.
Routine AdBreakManager::FillFuelImage(float duration) {
    if (!fuelFillImage) co_return;
    fuelFillImage->fillAmount = 0;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The picture is checked anew on each frame, since it may be destroyed while the routine
        // waits.
        if (fuelFillImage) fuelFillImage->fillAmount = t * t * (3 - 2 * t);
        co_await nextFrame();
    }
    // Sets the exact end value. A duration of zero or less skips the loop and comes straight here.
    if (fuelFillImage) fuelFillImage->fillAmount = 1;
}

// Shows the ad and waits until it is reported closed. The driver stays without controls during
// this time, so the wait has to end in every case.
Routine AdBreakManager::ShowInterstitialAd() {
    schoolTripRun().isRefueling = true;
    // The flag is shared with the subscriber, so it stays valid for a late notice even if this
    // routine has already been dropped.
    auto closed = std::make_shared<bool>(false);
    // Subscribed before the ad is shown, so that a notice sent at once is not missed.
    const auto id = ZivAdHelper::OnInterstialAdClosed.subscribeUnowned([closed] { *closed = true; });
    // An ad that is not ready shows nothing and sends no notice: it counts as closed, so the break ends.
    if (ZivAdHelper::IsInterstitialReady()) {
        ZivAdHelper::ShowInterstitial("int_school_trip_drop");
    } else {
        // Nor is it reported, so later ads of the trip are not taken for the break's.
        schoolTripRun().isRefueling = false;
        *closed = true;
    }
    while (!*closed) co_await nextFrame();
    ZivAdHelper::OnInterstialAdClosed.unsubscribe(id);
}

// Switches the car component and the driving panel together, so that neither takes input while the
// other is off.
void AdBreakManager::EnableControls(bool enable) {
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->setEnabled(enable);
    HudLink::showDrivingPanel(enable);
}

} // namespace kb
