#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/ref.hpp"
#include "game/data/game_enums.hpp"
#include "game/services/analytics/analytics_event.hpp"

// The ways out of the screens that end a level or interrupt it: home, the level list, the garage, replay, next.
// Each is a row of one table: the names it reports, the interstitial it offers, what it writes and where it
// leads, and the order of its steps, for each screen reports in an order of its own. What a screen does that no
// row can say (an event of its own, a way on that depends on the kind of level) it gives as its own step or its
// way on. A new screen adds its rows, and a value here.

namespace kb {

/// A screen that a level is left from.
enum class ExitScreen : std::uint8_t { Results, EventResults, Revive, Pause, Hud, GameOver };

/// Where a way out leads.
enum class Way : std::uint8_t {
    Home,
    LevelList,
    Garage,
    Replay,
    Next,
    /// The home screen's list of bonus levels, for a bonus level that was chosen there.
    BonusLevels,
    /// The open world, or its entry pass on the home screen while it is locked.
    OpenWorld,
    /// The level-end screen, with its offers.
    More,
    /// The free drive of the safari park, from one of its events.
    Park,
};

/// One thing that a way out does.
enum class ExitStep : std::uint8_t {
    /// Ends a row's steps.
    None,
    /// A test drive in progress ends.
    EndTestDrive,
    /// A test drive in progress counts the level as one of its plays, and ends after its last.
    CountTestDrive,
    /// The bonus level being played is over.
    EndBonusLevel,
    /// "tap_screen_button" for the row's button.
    Tap,
    /// "get_end_level_controls": how the level was driven, and why it ended.
    Controls,
    /// The same, but not for a bonus level.
    ControlsUnlessBonus,
    /// "breakable_object": what was knocked over on the way.
    Breakable,
    /// "end_level".
    EndLevel,
    /// Why the next level starts (`startLevelSource`).
    StartSource,
    /// The placement that later reports of ads name (`intPlacementIDForGetAdStatus`).
    AdStatus,
    /// A chance for an interstitial, which only `RouteAfterAd` waits for.
    Interstitial,
    /// The car, its sounds and the level's music stop.
    Silence,
    /// The screen's own step.
    Own,
    /// The row's flags, game state and scene.
    Leave,
    /// The screen's own way on, for a way out that depends on more than its row.
    Route,
    /// The same, once an interstitial that the row's chance took has closed: a way on that opens something over
    /// the screen must not open it beneath the ad.
    RouteAfterAd,
};

/// A row's steps, in order.
class ExitSteps {
public:
    constexpr ExitSteps(std::initializer_list<ExitStep> steps) { std::ranges::copy(steps, steps_.begin()); }

    constexpr const ExitStep* begin() const { return steps_.data(); }
    constexpr const ExitStep* end() const { return std::ranges::find(steps_, ExitStep::None); }

private:
    std::array<ExitStep, 12> steps_{};
};

/// How a way out reports its tap.
enum class TapForm : std::uint8_t {
    /// `TapScreenButton` with the screen's source and parameters.
    Plain,
    /// As the screen reports the taps on its own buttons.
    Screen,
};

/// One way out of one screen.
struct WayOut {
    ExitScreen screen;
    Way way;
    ExitSteps steps;

    /// The button's name in the tap.
    const char* button = "";
    TapForm tap = TapForm::Plain;
    /// The tap also gives the end reason.
    bool tapsEndReason = false;
    /// The button's name at the end of the level.
    const char* endButton = "";
    /// Null: the screen's.
    const char* endReason = nullptr;
    /// Null: the end reason.
    const char* controlsReason = nullptr;
    /// The button's name in the interstitial.
    const char* adButton = "";
    /// Written by its step; a way on that starts a level passes it on.
    const char* startSource = "";

    // What leaving writes, and where it goes; the scene is loaded in place of all.
    /// Time runs again.
    bool realTime = false;
    /// The running event's kind is kept for the garage to lead back to.
    bool remembersEvent = false;
    /// No special event runs any longer.
    bool endsEvent = false;
    /// A bonus level chosen on the home screen is no longer played from there.
    bool endsBonusFromHome = false;
    /// The home screen opens its list of bonus levels by itself.
    bool listsBonusLevels = false;
    /// The home screen sets both kinds of event aside as it opens.
    bool resetsEvents = false;
    bool garageFromPause = false;
    /// The garage leads back to the level that was left.
    bool garageFromLevel = false;
    std::optional<GameStates> state;
    const char* scene = nullptr;
};

/// What the screen being left gives the steps of its row.
struct ExitContext {
    std::string tapSource;
    AnalyticsParameters tapParameters;
    /// For rows whose tap has the screen's form.
    std::function<void(const std::string& button)> screenTap;
    /// Of the end of the level. None: why the level was started, as that step finds it.
    std::optional<std::string> endSource;
    /// For rows that give none.
    std::string endReason;
    std::string placement;
    /// The interstitial's button name, where the kind of level names it its own way; null for the row's.
    const char* adButton = nullptr;
    std::function<void()> own;
    std::function<void()> route;
    /// A way on that waits for an ad is forgotten with it.
    Ref<const Referable> owner;
    /// The interstitial is offered under the names that it was last given, which this way leaves as they are.
    bool keepsAdNames = false;
};

namespace WaysOut {

const WayOut& row(ExitScreen screen, Way way);

/// Carries out the row's steps in order.
void take(const WayOut& way, const ExitContext& context);
/// Only its flags, game state and scene.
void leave(const WayOut& way);
/// The player's car, the car's sound and the level's music fall quiet.
void silenceLevel();

} // namespace WaysOut
} // namespace kb
