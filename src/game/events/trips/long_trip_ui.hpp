#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/events/core/event_clock.hpp"
#include "game/events/trips/seat_upgrades.hpp"

#include <functional>
#include <string>

namespace kb {

class NotEnoughCoinUIHandlerPopup;
struct Shortfall;

/// How the seats popup was opened: by the player from the counter, or by a group that doesn't fit.
enum class LongTripUpgrade_OPEN_MODE { NONE = -1, HUD = 0, FLOW = 1 };
enum class SchoolTripBonusType { NONE = -1, TIMER = 0, UPGRADE = 1 };

/// The pick-up clock: the seconds for the way back to a group left behind, which a trip's bonus is won within.
class TimerDetails : public Component {
public:
    Ref<Object> clock;
    Ref<ui::Image> TimerFiller;
    Ref<ui::Text> secondsText;
    Ref<ui::Text> countDownTimer;
    Ref<Object> TimerMessage;
    Ref<Object> hurryUpText;
    Ref<Object> bonusCross;
    Ref<Object> tickMark;

    bool alreadyStarted = false;
    bool PauseTimer = false;

    int duration() const { return clock_.duration(); }
    int remainingDuration() const { return clock_.secondsLeft(); }
    /// Holds it, or lets it go on; a clock that never started stays as it is.
    void PauseTimerState(bool pause);
    void DisableTimerMesageUI() { setActiveIfAny(TimerMessage, false); }
    /// Moves the clock onto the bonus panel, then calls `complete`.
    void AnimateClock(Object& target, SchoolTripBonusType type, std::function<void(SchoolTripBonusType)> complete);

private:
    void onEnable() override;
    Routine ticking();
    void show(const EventClock::Tick& tick);

    EventClock clock_;
};

/// Where the bonus panel stands, and how large, for one kind of bonus.
struct UI_Data {
    SchoolTripBonusType bonusType = SchoolTripBonusType::NONE;
    Vec3 scale{1, 1, 1};
    Vec3 postion{0, -175, 0};
};

/// Puts the bonus panel where its kind of bonus shows it.
class LongTripRewardUIPositionar : public Component {
public:
    Ref<ui::Element> rectTransform;
    std::vector<UI_Data> uI_Datas;

    /// The first entry for that kind; for a kind without one, the panel's usual place.
    UI_Data GetUIData(SchoolTripBonusType type) const;
    void SetData(SchoolTripBonusType type);
};

/// The school trip's own parts of the HUD: the seats popup and its purchases, the pick-up clock, and the bonus
/// that the trip earns and its panel at the win.
class LongTripUIManager : public Component {
public:
    static constexpr auto kSceneName = "SchoolTripHUD";
    static inline Ref<LongTripUIManager> instance;

    Ref<Object> CapacityUpgradePopup;
    Ref<ui::Text> upgradePopupTitle;
    /// The two upgrades: their seats, their prices or "Owned", and their buttons.
    Ref<ui::Text> UpgradeText1, UpgradeText2;
    Ref<ui::Text> UpgradeButtonText1, UpgradeButtonText2;
    Ref<ui::Image> UpgradeButtonIcon1, UpgradeButtonIcon2;
    Ref<ui::Button> UpgradeButton1, UpgradeButton2;
    /// One symbol for each seat that there may be; those of the seats the bus has show.
    std::vector<Ref<Object>> seats;
    Ref<TimerDetails> TimerUIDetails;
    Ref<Object> BonusRewardUI;
    Ref<LongTripRewardUIPositionar> uiPositionar;
    Ref<ui::Text> bonusDesctionText, bonusText;
    Ref<Object> keepDrivingToast;
    Ref<Object> seatCounter;
    /// The shortfall of a seat upgrade, over the seats popup.
    Ref<NotEnoughCoinUIHandlerPopup> notEnoughPopup;
    /// The currencies' pictures, and the owned tick.
    ui::Sprite coinsIcon, rbpIcon, tickMark;

    LongTripUpgrade_OPEN_MODE EnableMode = LongTripUpgrade_OPEN_MODE::NONE;
    int bonusEarned = 0;
    SchoolTripBonusType bonusType = SchoolTripBonusType::NONE;
    bool isTimerBonusAdded = false;
    int cachedIndex = 0;

    void EnableBusCapacityUpgrade(LongTripUpgrade_OPEN_MODE mode);
    /// 0 for upgrade 1, 1 for upgrade 2.
    void Upgrade(int index);
    void RejectUpgrade(const std::string& buttonName);
    /// Back from the store: still short, the shortfall is offered again.
    void BackFromStore();
    bool IsCapacityUpgradePopupActive() const;
    std::string GetSeatsStatus() const;

    void StartTimer(int seconds);
    void AddBonusEearned(int bonus, SchoolTripBonusType type);
    /// At the win: the seconds the win panel waits, 5 while the clock flies to the bonus, else 2.
    float EnableBonusUI();
    void DisableAllUIs();
    void ShowKeepDrivingToast(bool show);
    /// Makes way for a screen over the drive, or comes back after it: a started clock goes on where it stood.
    void ShowTimer(bool show);

    // The seats popup's buttons.
    void UpgradeFirst() { Upgrade(0); }
    void UpgradeSecond() { Upgrade(1); }
    void Decline() { RejectUpgrade("no_thanks"); }
    void Close() { RejectUpgrade("close"); }

private:
    void onAwake() override;
    void onDestroy() override;

    void InitData();
    void fillButton(int index);
    void AnimCompleted(SchoolTripBonusType type);
    void resumeDriving();
    std::string carName() const;
    void logSeats(const std::string& status) const;
    /// The shortfall of that upgrade, as the not-enough popup and its report take it.
    Shortfall seatShortfall(const VehicleUpgrade& upgrade) const;
};

/// The seats taken and the seats, on the driving HUD; a tap opens the seats popup.
class LongTripCapacityHUD : public Component {
public:
    Ref<ui::Text> countText;

    void SetData();
    void OnClickedHUD();

private:
    void onEnable() override;
};

/// The refuelling stop before the way back: the controls go, the gauge fills, an ad shows and the controls come
/// back. Players with the no-ads pack or the pass drive straight on.
class AdBreakManager : public Component {
public:
    static inline Ref<AdBreakManager> Instance;

    Ref<Object> refuelingBusUI;
    Ref<Object> refuelingCompleteUI;
    Ref<ui::Image> fuelFillImage;
    float preAdTimer = 2;
    float postAdTimer = 2;

    /// The whole break, then `onComplete`. The run's `adBreakCalled` is set by the caller and cleared at the end.
    Routine HandleAdBreak(std::function<void()> onComplete);
    /// Whether the player skips refuelling breaks.
    static bool skipsBreaks();

private:
    void onAwake() override;
    void onDestroy() override;
    Routine FillFuelImage(float duration);
    Routine ShowInterstitialAd();
    void EnableControls(bool enable);
};

} // namespace kb
