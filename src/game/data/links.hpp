#pragma once

#include "engine/core/event.hpp"
#include "game/data/game_enums.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kb {

class Object;
struct _DynamicCarProperties;

/// Every `Link` slot, by its name, so that a started game can be checked for one that nothing has assigned.
namespace linkSlots {

/// The names of the slots that have no function, in the order of their names.
std::vector<std::string> unassigned();
/// How many slots there are.
std::size_t count();

struct Slot {
    const char* name;
    const void* link;
    bool (*assigned)(const void* link);
};
void add(Slot slot);
void remove(const void* link);

} // namespace linkSlots

/// A call into a higher folder, which assigns its function when it is registered. Until then the
/// call does nothing and answers zero, false or null.
template <class Signature> class Link;
template <class Result, class... Args> class Link<Result(Args...)> {
public:
    /// A slot, known to the start-up check by its qualified name.
    explicit Link(const char* name) : slot_(true) { linkSlots::add({name, this, &isAssigned}); }
    /// A copy holds the same function, as a value to put back later; it is no slot of its own.
    Link(const Link& other) : target_(other.target_) {}
    Link& operator=(const Link& other) {
        target_ = other.target_;
        return *this;
    }
    ~Link() {
        if (slot_) linkSlots::remove(this);
    }

    void operator=(std::function<Result(Args...)> target) { target_ = std::move(target); }
    explicit operator bool() const { return static_cast<bool>(target_); }
    Result operator()(Args... args) const { return target_ ? target_(args...) : Result(); }

private:
    static bool isAssigned(const void* link) { return static_cast<bool>(static_cast<const Link*>(link)->target_); }

    std::function<Result(Args...)> target_;
    bool slot_ = false;
};

/// Something that happens once in a run, which latecomers don't miss.
class Latch {
public:
    bool isOpen() const { return open_; }
    void open();
    /// Runs the action now if the latch is open, and otherwise when it opens. `owner` may be null.
    void whenOpen(const Referable* owner, std::function<void()> action);

private:
    bool open_ = false;
    Event<> opened_;
};

/// Everything that the game's data needs of the folders above it.
namespace links {

// services

using ParameterValue = std::variant<int, double, std::string>;
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

extern Latch analyticsReady;
/// The start-up controller has started the services that need an early start, the crates among them, and written a
/// first run's data: remote values applied from then on are what those read.
extern Latch startedUp;
/// Adds a parameter to the pending event: event, parameter, value, and whether to send it now.
extern Link<void(const std::string&, const std::string&, const ParameterValue&, bool)> logEventParameter;
extern Link<void(const std::string& name, const std::string& value)> setUserProperty;
/// Adds the running combo or seasonal event's name to the pending event.
extern Link<void(const std::string& event)> addComboEventName;
extern Link<void(const std::string& category, const std::string& action, const std::string& label)> logLegacyEvent;
extern Link<void()> destroyBanner;
extern Link<bool()> isAdSearchFailed;
/// Closes a screen's no-video popup, failing the video that it waits for.
extern Link<void(Object& popup)> closeVideoSearch;

/// Logs the parameters in order; the last one sends the event.
void sendEvent(const std::string& event, const Parameters& parameters);

// shell

extern Link<void(const std::string& achievementId)> reportAchievement;

// level and level_ui

/// Starts that level of the current chapter.
extern Link<void(int level)> loadLevel;
/// The number of the level after the running or last one; 0 before the first.
extern Link<int()> nextLevelNumber;
/// The record of the spawned player car; null when there is none.
extern Link<const _DynamicCarProperties*()> runningCar;
extern Link<bool()> isPlayerCarDamaged;
/// Loads the bonus levels, once the chapters are known.
extern Link<void()> initBonusLevelData;

// open_world

/// Makes the loaded map's route navigation ready to lead the player with arrows.
extern Link<void()> initRouteNavigation;

// home and content

extern Link<void()> fetchAlsoPlay;
extern Link<bool(const std::string& car)> isCarDownloaded;
/// A button over the academy's level list was tapped: the list's report of it.
extern Link<void(const std::string& button)> academyListTapped;

// garage

/// The chosen decal, rim, spoiler, neon and colour of a car, by number; -1 for none.
struct CarOptionNumbers {
    int decal = -1, rim = -1, spoiler = -1, neon = -1, color = -1;
};
/// Those of the customisable car on show or driven; none while there is no such car.
extern Link<std::optional<CarOptionNumbers>()> liveCarOptions;

// garage

extern Link<void(const _DynamicCarProperties&)> garageVehicleSelected;
extern Link<void(VehicleCategory)> garageCategoryChanged;
/// Loads the garage on the car of `Last_Category_Visited` and `Last_Current_Index`.
extern Link<void()> openGarageOnLastCar;
/// The garage is up and has not yet introduced the player's own cars.
extern Link<bool()> isOwnCarsIntroDue;

// results

/// A way off a win screen that its own buttons do not take (a popup over it): where the screen's reward is still
/// unclaimed, pays it as its button of that name would and then goes `on`, answering true. False, having done
/// nothing, where there is no win screen or nothing left to pay.
extern Link<bool(const std::function<void()>& on, const std::string& button)> payUnclaimedWin;

// events

/// The clock of a timed event is showing its opening toast, which the driving view's messages wait behind.
extern Link<bool()> isEventClockToastShowing;
/// The car has filled a parking bay (not passed a checkpoint): a timed parking's level is driven to its end.
extern Link<void()> parkingBayFilled;
/// Seats of a vehicle with these `UpgradeFlags` bits, and with every upgrade.
extern Link<int(VehicleCategory, int upgradeFlags)> seatCount;
extern Link<int(VehicleCategory)> maxSeatCount;
/// A school trip's seats popup is up, which holds back the level's own back key.
extern Link<bool()> isSeatUpgradePopupUp;
/// Back from the store over a level: a seats popup still up offers its shortfall again while it is still short.
extern Link<void()> seatsBackFromStore;
/// A button of the not-enough popup was tapped: during a school trip, its report of the seats that were short.
extern Link<void(const std::string& button)> seatsShortfallTapped;
/// A school trip's seats taken or its seats may have changed: its counter reads them again.
extern Link<void()> seatsChanged;
/// A school trip's clock makes way for a screen over the drive, or comes back when the screen goes, going on from
/// where it stood if it had started.
extern Link<void(bool show)> showTripClock;
/// A school trip's clock goes on, if it had started: the passengers are in.
extern Link<void()> resumeTripClock;
/// A school trip holds the groups it has dropped at school until the bus leaves there.
extern Link<bool()> holdsDroppedGroups;
/// The trip's keep-driving toast goes as the player drives on.
extern Link<void()> hideKeepDrivingToast;
/// A school trip's or premium ride's intro is up over the drive.
extern Link<bool()> isTripIntroUp;

/// The seasonal event is switched on and its mega reward is unclaimed.
extern Link<bool()> isSeasonalEventOpen;
extern Link<void(const std::string& json)> applyComboRewards;
/// The combo event's grand prize car; empty when it has none.
extern Link<std::string()> comboRewardCar;
extern Link<void(const std::string& json)> applySeasonalRewards;
/// The seasonal event's grand prize car while the event runs; empty otherwise.
extern Link<std::string()> seasonalRewardCar;

// rewards

/// The stunt event's grand reward, or another event's reward vehicle.
extern Link<bool(const std::string& car)> isEventRewardCar;
/// The School reward vehicle's star target, from the remote values or the settings.
extern Link<void(int stars)> setRewardVehicleStars;
/// A level was won, raising a lesson's saved best by `gain` stars (0 for any other kind); called before the new
/// best is written.
extern Link<void(GameMode mode, int gain)> lessonStarsRaised;

extern Link<void()> initialiseCrates;
/// At start, before anything is shown: gives what a game that ended in the middle of a claim still owes.
extern Link<void()> payWhatIsOwed;

// offers

extern Link<void(const std::string& json)> applyOfferDiscounts;
extern Link<void(const std::string& json)> applyBlueprintPacks;

} // namespace links
} // namespace kb
