#pragma once

#include "engine/core/event.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kb {

class AnalyticsEvent;
class GameManager;
class Object;
class PSCharacterAnimationSettings;
struct _DynamicCarProperties;

/// The steps in which one kind of level differs from another. As it stands it is a lesson: an open
/// map or a special event is a small subclass, defined for its kind and chosen in `forCurrentRun`.
class LevelFlow {
public:
    using Factory = std::function<std::unique_ptr<LevelFlow>(GameManager&)>;

    /// The running kind's flow; a lesson's for a kind without one.
    static std::unique_ptr<LevelFlow> forCurrentRun(GameManager& level);
    /// Makes the levels of the kind of that name run `factory`'s flow; an empty one gives them the shared flow again.
    static void define(std::string_view kind, Factory factory);

    explicit LevelFlow(GameManager& level) : level_(level) {}
    virtual ~LevelFlow() = default;

    /// As the level wakes.
    virtual void prepare();
    virtual void spawnCar();
    /// The full health of a car that ships with the game.
    virtual int healthOf(const _DynamicCarProperties& car) const;
    /// The full health of a car from a content pack, or of the default bus standing in for one: its own.
    virtual int fallbackHealthOf(const _DynamicCarProperties& car) const;
    virtual void onCarSpawned();
    /// On the first frame, after `spawnCar`: the spots, the HUD and the other added scenes.
    virtual void begin();
    /// The HUD is up: what comes before driving. A lesson's intro is the HUD's own pages.
    virtual void intro() {}
    /// The intro's Later: true when this kind has left the level its own way; else it is the lesson's.
    virtual bool leaveIntro() { return false; }
    /// The intro is over, and the player may drive.
    virtual void start();
    /// The level is won and its result booked: the screen that shows it.
    virtual void showResults();
    /// As the level is left, whichever way, and unloaded.
    virtual void end() {}

    /// The ways on from a lost or paused level that lead into more of its play.
    enum class Onward { Replay, Next, LevelList };
    /// How the player goes that way on: `Taken` when this kind has taken them there its own way, `Lesson`
    /// for the lesson's way, which the screen that asked knows, and `Stay` while this kind has none.
    enum class OnwardBy { Taken, Lesson, Stay };
    /// From the revive popup and from pause. A lesson's way for a chapter's levels; none for any other.
    virtual OnwardBy goOnward(Onward way);

    // Each runs every frame for as long as the level is in that state: its win and its loss.
    virtual void whileWaiting() {}
    virtual void whileWon();
    virtual void whileLost();
    /// The level has been lost or has run out of time, and no revive is on screen yet: the offer to revive.
    virtual void openRevive();

    /// The next spot is a pick-up.
    virtual void sendPassengersTo(PSCharacterAnimationSettings& stop);
    /// The car has stopped where passengers get in, or out.
    virtual void pickUpPassengers();
    virtual void dropOffPassengers();
    /// The last spot is done: whether the level is won now.
    virtual bool isWonAtLastSpot() const;
    /// Whether the parking assist restarts a car that it has let go.
    virtual bool assistRestartsCar() const { return true; }
    /// The parking assist has taken the car.
    virtual void pauseTimers() {}
    /// The pause screen has given the level back.
    virtual void resumed() {}
    /// The level is given up from the pause screen.
    virtual void quitFromPause() {}
    /// The player has switched the level's light from the HUD.
    virtual void lightChosen(LightMode /*mode*/) {}
    /// The car has been put back at its save point: this kind's report of it. On the safari park's map, the
    /// map's report; none elsewhere.
    virtual void reportRespawn();

    /// The level is left for the open world from its end screens: the kind's own report of the screen left.
    virtual void leftForOpenWorld(const std::string& /*source*/) {}
    /// The level is left for its map from its end screens: true when this kind has taken the player back to a map
    /// of its own; else it is the city's free drive.
    virtual bool backToMap() { return false; }
    /// The interstitial placement and button name of that way back, online; none for a kind without its own.
    virtual void openWorldPlacement() {}

    /// True if the contact is dealt with, and the usual rules of damage are to be skipped.
    virtual bool handleContact(Object& /*other*/) { return false; }
    /// A hit has cost health.
    virtual void showHit();
    /// A developer's quick win, with the health already set: an event is won by its own steps, which follow the
    /// state; any other level at once.
    virtual void quickWin();
    /// What the results report of this kind, after each report's head: the coin multiplier shown, its video
    /// tapped, its reward claimed and the video's reward unlocked; the offered car driven from the win screen.
    /// `reward` is the level's coins and `placement` the multiplier's video. By default the pairs are the kind's
    /// row (`LevelKind::Analytics::multiplier` and `driveNow`); a kind whose pairs come from the running level's
    /// state adds them here and then calls this, which also adds the pairs every kind without its own row has.
    enum class ResultsReport : std::uint8_t {
        MultiplierShown,
        MultiplierVideo,
        MultiplierClaim,
        MultiplierUnlocked,
        OfferedCarDriven
    };
    virtual void addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                 std::string_view placement) const;
    /// The running kind's pairs of that report: its level's flow's while a level runs, else its row's.
    static void addRunningResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                       std::string_view placement);
    /// The button of this kind's level that led back to the open world, as free drive's start reports it; none
    /// for a lesson.
    virtual std::string openWorldExitButton() const { return {}; }

    /// Raised with an event's stars as it is won, for a run of levels that counts them beyond the kind.
    static inline Event<int> eventWon;
    /// A run of levels of other kinds, such as the combo event's, that takes the ways on to the next level and to
    /// the level list from its own levels, back to its own list: true when it has. Unset, or false, leaves them to
    /// the kind.
    static inline Link<bool(Onward way)> runTakesWayOn{"LevelFlow::runTakesWayOn"};
    /// Whether the level running is one of such a run's.
    static inline Link<bool()> isRunsLevel{"LevelFlow::isRunsLevel"};
    /// The level holds the car and the controls for a while of its own, as a trip's refuelling break does: the back
    /// key still pauses, and resuming leaves them to the level.
    virtual bool holdsTheControls() const { return false; }
    /// The button of this kind's own win screen or revive panel that led back to the open world, which free drive's
    /// start reports ahead of the exit button when the player comes back by it; none for a lesson.
    virtual std::string openWorldReturnButton() const { return {}; }

protected:
    /// Books the stars of a won event for its results, and raises `eventWon`.
    static void bookEventStars(int stars);
    /// Makes the map's route navigation ready, 2 s of game time from now, where the kind has routes.
    void startRoutes();

    GameManager& level_;
};

/// Whether a run of levels has taken that way on from its level, as `runTakesWayOn`.
bool runOfLevelsTakes(LevelFlow::Onward way);
/// Whether the level running is a run's, as `isRunsLevel`.
bool isRunOfLevelsLevel();
/// The running level's `showResults`; with no level running, a lesson's results.
void showLevelResults();
/// The running level's `goOnward`; with no level running, the lesson's way.
LevelFlow::OnwardBy goOnwardFromLevel(LevelFlow::Onward way);

} // namespace kb
