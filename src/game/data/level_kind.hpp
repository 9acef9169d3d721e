#pragma once

#include "game/data/ad_placements.hpp"
#include "game/data/event_parameter.hpp"
#include "game/data/game_enums.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

/// The two reports that describe the event an ad belongs to: "get_ads_status" and "ad_value".
enum class AdReport : std::uint8_t { Status, Value };

class AnalyticsEvent;
class EventKind;

/// What one kind of level is, as the code that every kind shares asks it: a lesson, a bonus level, free drive,
/// the safari map, or one kind of special event. The defaults are a lesson's. The rows are game/events/'s, each
/// known by its name; the running one is the event that was started, else the bonus level or the map's own.
struct LevelKind {
    /// How the map is played.
    enum class Play : std::uint8_t { Lesson, BonusLevel, FreeDrive, SafariMap, Event };
    /// The map it loads: the city in its chapter's region, the open world's city, or the safari park.
    enum class Map : std::uint8_t { Chapter, City, Safari };
    /// The light it loads in: its level's own, the open world's, the one the player chose, daylight, or its
    /// loader's.
    enum class Light : std::uint8_t { Level, OpenWorld, Chosen, Day, Loader };
    /// Whose coins the results' multiplier multiplies.
    enum class Coins : std::uint8_t { Level, BonusLevel, Event };
    /// Who rides: nobody, the lesson's passengers whom the level places, or the event's own, who set off by
    /// themselves.
    enum class Riders : std::uint8_t { None, Lesson, Event };
    /// How waiting passengers turn to the car: not at all, each of them, or the group as one.
    enum class Facing : std::uint8_t { None, Each, Group };

    /// What analytics calls it, and the blocks that describe it.
    struct Analytics {
        /// "event_level_type"; empty for Christmas and outside events.
        const char* levelType = "";
        /// The source of its event icon; when empty the icon is named for the map.
        const char* iconSource = "";
        /// The name of its thumbnail in the mode menus, which their reports give too; empty where none offers it.
        const char* thumbnail = "";
        /// The source that the settings screen reports.
        const char* settingsSource = "";
        /// The event block of every event that describes the running event. Left out whole while it names the
        /// level's record and there is none.
        EventParameterList block;
        /// What its reports add after the passenger's parameters.
        EventParameterList details;
        /// What ends the sources that its revive panel's ways on report; a lesson's and a bonus level's are the
        /// school duty's.
        const char* reviveSuffix = "_school_duty";
        /// What ends the source that the garage reports when opened from its revive panel: a spelling of its own.
        const char* garageSuffix = "";
        /// What the city's free drive reports it came from when the player leaves this kind for it from the
        /// safari park's question; null keeps the source that the question was asked from.
        const char* backToCitySource = nullptr;
        /// What the results' coin multiplier reports of it: shown, its video asked for, claimed or left, and the
        /// video watched. Empty lists report nothing of their own.
        struct Multiplier {
            EventParameterList shown, tapped, claimed, watched;
            /// The claim's report counts the coins earned before the coins claimed.
            bool claimCountsEarned = false;
        };
        Multiplier multiplier;
        /// What the win screen's report of a car driven from its offer adds.
        EventParameterList driveNow;
        /// The start of its level reports the level's record: its number, name, car and time or destination.
        bool startNamesRecord = false;
    };

    /// Its ad placements, and how ad reports describe it.
    struct Ads {
        const char* endScreen = ZivGameConstants::PlacementId_int_school_duty_endscrn;
        const char* revive = ZivGameConstants::PlacementId_int_school_duty_revive;
        const char* testDrive = ZivGameConstants::SCHOOLDUTY_REVIVE_TESTDRIVE;
        /// The rewarded video of the results' coin multiplier, and in a combo.
        const char* multiplier = "rewards_video";
        const char* comboMultiplier = nullptr;
        /// "event_level_type" of "get_ads_status" and "ad_value"; null when it has no report of its own.
        const char* statusType = nullptr;
        const char* valueType = nullptr;
        EventParameterList status;
        EventParameterList value;
        /// The way back to the map from its end screens offers its end-screen or revive interstitial.
        bool backToMapInterstitial = false;
        /// The video of the level end's multiplier wheel, at first and on a retry; null for the multiplier's own
        /// (after a bust, its busted one) both times.
        const char* wheel = "rewards_video";
        const char* wheelRetry = "multiplier_try_again";
        /// The end screen's and the revive's interstitials inside the combo event, when they are its own.
        const char* comboEndScreen = nullptr;
        const char* comboRevive = nullptr;
    };

    /// The screens after a level.
    struct Results {
        /// The results' claim, before and after it is claimed, when an interstitial follows it.
        const char* claimName = nullptr;
        const char* claimedName = nullptr;
        Coins coins = Coins::Level;
        /// Its win counts towards the rating prompt as a lesson's does.
        bool ratedAsLesson = true;
        /// Its win counts towards the rating prompt as an event's.
        bool ratedAsEvent = false;
        /// The revive popup of a level not yet won is headed "fix it" rather than by its own heading.
        bool fixItHeading = false;
        /// Which of the revive popup's two figures shows; without one they take turns.
        std::optional<int> reviveFigure;
        /// It settles its own coins on the lessons' results, so a bonus level's panels pay nothing there.
        bool settlesOwnCoins = false;
        /// Its own end screens offer a list of levels: its own, or the events' list.
        bool listsOwnLevels = false;
        /// What the next pack offer reports as its source, after the revive panel.
        const char* revivePackSource = "school_revive";
        /// What the next pack offer reports as its source after its win screen's way back to the map; null where
        /// the win screen offers no way back of its own.
        const char* wayBackPackSource = nullptr;
    };

    /// The HUD, the pause screen and the in-level screen.
    struct Hud {
        /// Restarting it needs the network, however few levels have been played.
        bool alwaysOnline = false;
        /// The lesson's intro pages show.
        bool intro = true;
        /// The heading of the menus' panel that introduces it; empty where its intro heads itself or accepts at
        /// once.
        const char* introHeading = "";
        /// Leaving the intro reports the level's start.
        bool introReportsStart = true;
        /// It plays music of its own, not the level's loop.
        bool ownMusic = false;
        /// The remote double-damage switch applies.
        bool doubleDamage = true;
        /// The on-screen controls come up once the instructions close.
        bool panelAfterInstructions = false;
        /// The compass shows with the HUD.
        bool compass = true;
        /// The pause screen's way to the map gives the event up, reporting these as its marker and entry; null
        /// where it leads to the open world as from a lesson.
        const char* pauseLeaveMarker = nullptr;
        const char* pauseLeaveEntry = nullptr;
        /// The type of event that this way records as given up (`RejectedSpecialEventType`), where it leaves.
        const char* pauseLeaveRejected = "";
        /// The line under the pause screen's heading in place of the level's number; null for the number.
        const char* pauseLevelLine = nullptr;
    };

    /// The player's car and its cameras.
    struct Car {
        /// The camera starts at the side of any car; at the side of a bus; or where its rig puts it.
        bool sideCamera = false;
        bool busSideCamera = true;
        bool rigCamera = false;
    };

    /// The rules of the road and the level's help.
    struct Rules {
        /// The car starts at its save point.
        bool startsAtSavePoint = false;
        /// Played on the open world's map, it has the signals and the pedestrians of both towns.
        bool openWorldLights = true;
        /// Enough broken rules have the police pull the car over.
        bool pullOver = true;
    };

    /// The passengers.
    struct Passengers {
        Riders riders = Riders::Lesson;
        /// They set off 2 s rather than 0.5 s after the level starts.
        bool slow = false;
    };

    /// A banner of the home screen that offers it.
    struct Banner {
        /// The name the home uses for it; null when none offers it.
        const char* offer = nullptr;
        const char* tapEvent = "";
        const char* tapSource = "";
        const char* choiceSource = "";
        /// How the open world counts as unlocked when its drive is taken, if it says.
        const char* unlockMode = nullptr;
        /// Its tap reports the chapter's state.
        bool withState = false;
    };

    Play play = Play::Lesson;
    /// Its number where saved values, reports or the events' documents name it by one (`sPECIAL_EVENT_SUB_TYPE`);
    /// `NONE` for a kind that nothing numbers.
    SPECIAL_EVENT_SUB_TYPE event = SPECIAL_EVENT_SUB_TYPE::NONE;
    /// What it is known by: its key among the rows, the name its folder registers it under, and its name in logs.
    const char* name = "lesson";
    Map map = Map::Chapter;
    Light light = Light::Level;
    Analytics analytics;
    Ads ads;
    Results results;
    Hud hud;
    Car car;
    Rules rules;
    Passengers passengers;
    Banner banner;

    /// One level of its events as its document describes it: the scene it is played in, the vehicle it is driven
    /// in, and its light.
    struct LevelLook {
        std::string scene;
        std::string vehicle;
        LightMode light = LightMode::Day;
    };

    bool isEvent() const { return play == Play::Event; }
    /// What it does its own way; a lesson's when it has registered nothing.
    const EventKind& own() const;
};

/// What one kind of level does its own way, as the code that every kind shares asks it. Every answer is a
/// lesson's unless the kind overrides it, so a kind says only where it differs. The kinds register theirs with
/// `EventKinds` (game/events/core/event_kinds.hpp); what every kind has in the same shape stays in its row.
class EventKind {
public:
    virtual ~EventKind() = default;

    /// "event_level_status" of the pause screen's restart taps; nothing when they carry none.
    virtual std::optional<std::string> restartStatus() const { return std::nullopt; }
    /// The wheel's reports say whether the suspect was busted.
    virtual bool wheelReportsBust() const { return false; }
    /// The chase that ended last ended in a bust; false for a kind that chases nobody.
    virtual bool wasSuspectBusted() const { return false; }
    /// A run of levels (the combo's) may start any level of the kind's events, not only the first.
    virtual bool runStartsAnyLevel() const { return false; }
    /// For a kind that starts its own levels, the results' replay (false) or next (true): whether it started
    /// one. Nothing for a lesson's way.
    virtual std::optional<bool> replayOrNext(bool /*next*/) const { return std::nullopt; }
    /// The garage's way back into the event that was left for it, with the source that it reports: whether it
    /// started it. False leads to free drive.
    virtual bool returnFromGarage(const std::string& /*source*/) const { return false; }
    /// Whether the revive panel's repairs, by video and with the all-access pass, are the kind's own.
    virtual bool ownRepairByVideo() const { return false; }
    virtual bool ownRepairWithPass() const { return false; }
    /// Those repairs; only asked when they are its own.
    virtual void repairByVideo() const {}
    virtual void repairWithPass() const {}
    /// Reports a tap on its win screen's button of that name; a lesson's leaves the garage's door to report alone.
    virtual void reportGarageTap(const std::string& /*buttonName*/) const {}
    /// Its results' replay and next start their level with a source that ends in "_win" or "_lose".
    virtual bool startSourceNamesEnd() const { return false; }
    /// Reports a level given up from the pause screen, by the end reason, in place of the controls' report:
    /// whether it has such a report.
    virtual bool reportPauseEnd(const std::string& /*endReason*/) const { return false; }
    /// Reports the win screen's way back to the map, by the button that led to it.
    virtual void reportWayBack(const std::string& /*buttonName*/) const {}
    /// What comes before the map on that way back: whether it has taken over, calling `leave` once it is done.
    virtual bool beforeWayBack(const std::function<void()>& /*leave*/) const { return false; }
    /// Adds what the report of its panel of how stars are earned says of it.
    virtual void addStarsInfo(AnalyticsEvent& /*event*/) const {}
    /// The police car that the player drives in its levels, which stands for the current car while one runs: lent,
    /// never kept, its horn a siren. Null for the player's own car.
    virtual const char* policeCar() const { return nullptr; }
    /// That level of that event, as the kind's own document has it; nothing when the document lacks it or the
    /// kind's levels are not described so.
    virtual std::optional<LevelKind::LevelLook> levelLook(int /*eventId*/, int /*levelNo*/) const {
        return std::nullopt;
    }
    /// Whether its events hold that level, as the combo run's document is checked against them; a kind whose
    /// events come with a pack holds every level until the pack is in.
    virtual bool holdsLevel(int /*eventId*/, int /*levelNo*/) const { return false; }

    // Its reports.

    /// What its reports begin with in place of the level's name; empty for the name.
    virtual EventParameterList reportHead() const { return {}; }
    /// Its reports carry no passenger, and forget the last one's.
    virtual bool forgetsPassenger() const { return false; }
    /// It runs against a clock: reports carry the time rather than a destination.
    virtual bool timed() const { return false; }
    /// Quitting it from the pause screen reports the controls and the end of the level.
    virtual bool pauseQuitReports() const { return true; }
    /// What its taps on the indicators and the two view buttons carry after a "content_name" of their own, in
    /// place of the event block; empty: they carry the event block.
    virtual EventParameterList tapBlock() const { return {}; }
    /// What the indicators' and the front view's taps add after its tap block.
    virtual EventParameterList tapDetails() const { return {}; }
    /// What it adds to the end of a level.
    virtual EventParameterList endOfLevel() const { return {}; }
    /// The win screen's report of a car driven from its offer is left for the next event to send.
    virtual bool driveNowWaits() const { return false; }
    /// Its rear-view tap leads with the seasonal or combo event's name and ends at the button, with no source.
    virtual bool rearTapNamesEvent() const { return false; }
    /// The name of the level end's multiplier-wheel reports.
    virtual const char* wheelReport() const { return "display_interim_rightpanel"; }
    /// The stars that the report of its level's end gives: a lesson's, those that the level counted.
    virtual int reportedStars() const;

    // Its ads.

    /// The end screen's interstitial, and the results' rewarded multiplier video outside a combo, in place of the
    /// row's as its level ended; null for the row's.
    virtual const char* endScreenAd() const { return nullptr; }
    virtual const char* multiplierAd() const { return nullptr; }
    /// "ad_value" adds it ahead of the others, and still looks for them.
    virtual bool adValueAside() const { return false; }
    /// Whether the ad that a report of that form is about belongs to it: `itsOwn` says whether it is the event
    /// last started or the one that the ad was asked for in, `onSafari` whether the safari map is up. A kind that
    /// marks the ads of a level the player has left may claim them though it runs no more, using its mark up.
    virtual bool claimsAd(AdReport /*form*/, bool itsOwn, bool /*onSafari*/) const { return itsOwn; }
    /// The revive popup's interstitials before a replay and before the next level name their buttons so; null for
    /// the popup's own names. A next so named tells the ad's reports that it came from the revive. A replay so
    /// named takes its names only online; offline the names last given stand.
    virtual const char* reviveReplayAdButton() const { return nullptr; }
    virtual const char* reviveNextAdButton() const { return nullptr; }

    // The screens after its level.

    /// A lost level shows neither stars nor coins.
    virtual bool lossHidesScore() const { return false; }
    /// A damaged car's end counts as a revive screen.
    virtual bool wreckIsRevive() const { return false; }
    /// The revive popup has the safari's backdrop.
    virtual bool safariReviveBackdrop() const { return false; }
    /// Next leaves the bottom buttons usable.
    virtual bool nextKeepsButtons() const { return false; }
    /// The revive's replay and next take the open world up again.
    virtual bool replaysOpenWorld() const { return false; }
    /// The HUD's revive panel offers a level's ways on: its list of levels and skipping it. Cruising a map that
    /// has no levels of its own offers only home, the garage and the replay.
    virtual bool reviveOffersLevelWays() const { return true; }
    /// Its own panels on the results take the place of the level's reward, which counts as claimed, and of the
    /// bottom buttons.
    virtual bool ownResultPanels() const { return false; }
    /// The garage's way back to the map starts it again too.
    virtual bool returnsFromGarageToMap() const { return false; }
    /// Its win offer on the event panel reports the game-over screen shown.
    virtual bool winOfferReportsGameOver() const { return false; }
    /// The garage's door shows in the win screen's row.
    virtual bool wayBackGarage() const { return true; }

    // Its thumbnail in the menus.

    /// The mode menu, by the name of its type, whose slot of it opens its intro; null where only the fun levels'
    /// menu and the recommended popup offer it.
    virtual const char* modeMenu() const { return nullptr; }
    /// That intro, from the home, starts its level from the menu's source; over a level it lies above the menu,
    /// which stays for when it is put off. Without, the intro is opened the same way wherever the menu stands.
    virtual bool modeMenuIntroStaysOver() const { return false; }
    /// The recommended popup's slot of it opens the events' list rather than an intro.
    virtual bool recommendedOpensEventList() const { return false; }

    // The HUD and the pause screen.

    /// Its intro offers Later, and holds the orbital view, as a School lesson's does.
    virtual bool introLater() const { return false; }
    virtual bool introHoldsOrbitalView() const { return false; }
    /// The seat-belt warnings show.
    virtual bool seatBeltWarnings() const { return true; }
    /// The pause screen's heading, with the level's number under it; null for the chapter's.
    virtual const char* pauseTitle() const { return nullptr; }
    /// The pause screen offers a restart.
    virtual bool pauseRestarts() const { return true; }
    /// The pause screen leads back to its map's park, giving the event up, in the place of the way to the open
    /// world.
    virtual bool pauseBackToPark() const { return false; }
    /// The horn's button shows with the controls.
    virtual bool horn() const { return true; }
    /// Instructors' notices show.
    virtual bool notices() const { return true; }

    // The car and the rules of the road.

    /// The car's saved upgrades count.
    virtual bool carUpgrades() const { return false; }
    /// Broken rules are counted, and judged aloud.
    virtual bool countsRules() const { return false; }
    /// Its levels set the car back on the road by themselves when it leaves it.
    virtual bool automaticRespawn() const { return true; }
    /// A respawned car goes on the way it was driving.
    virtual bool respawnKeepsHeading() const { return false; }
    /// The parking assist hands the car back at every spot.
    virtual bool assistRestartsEveryTime() const { return false; }
    /// A red light run counts against the passengers' trip.
    virtual bool tripCounts() const { return false; }
    /// The small map shows with the controls, and a tap on it can lead the player: route navigation is made ready
    /// 2 s after the level starts.
    virtual bool routes() const { return true; }
    /// The map leads to the event's own stops: their mark only draws the way there (no trigger, ring or pin) and
    /// can't be cleared, the map's places mark nothing, and the map offers neither the city nor a drive.
    virtual bool mapLeadsToStops() const { return false; }

    // A map cruised at will.

    /// Free to go anywhere: the map's first drive starts at the map's own spawn point, and a drive started from the
    /// map only closes it.
    virtual bool roams() const { return false; }
    /// Seasonal collectibles may appear.
    virtual bool collectibles() const { return false; }
    /// The car sets off again from a stop with its health full.
    virtual bool refillsAtStops() const { return false; }
    /// The road marked on the map is kept for the next map's drive.
    virtual bool mapMarkCarries() const { return true; }
    /// The open world's ad breaks count down and show.
    virtual bool adBreaks() const { return false; }

    // The passengers.

    /// A school party: pupils turn to leave together, show at a door from further off, and walk to its end.
    virtual bool schoolParty() const { return false; }
    /// Boarding, they get in, and the camera watches them.
    virtual bool ridersGetIn() const { return true; }
    virtual bool cameraWatchesRiders() const { return true; }
    /// They set off only once the pages of the level's intro are closed, standing as the level shows them.
    virtual bool ridersWaitForPages() const { return false; }
    /// They walk to the car, and the compass arrow points on once they are in.
    virtual bool ridersBoard() const { return true; }
    virtual bool compassArrow() const { return true; }
    /// How those who wait turn to the car.
    virtual LevelKind::Facing ridersFacing() const { return LevelKind::Facing::None; }

    // Its reports' record, and the developer's panel.

    /// The event and level whose record its reports name: the zoo passenger's event and level, unless the kind
    /// keeps its own. `academyEvent` is the academy's event that the report is about.
    virtual std::pair<int, int> recordedLevel(int academyEvent) const;
    /// Starts one of its events from the developer's list of events, as its loader would for a player.
    virtual void startForDeveloper(int /*eventId*/, int /*levelNo*/) const {}
    /// A button of that list has shown, whatever kind it starts, for that level of its event.
    virtual void developerButtonShown(int /*levelNo*/) const {}
    /// The developer's unlock: every level of a kind that keeps its own progress open.
    virtual void unlockAllLevels() const {}
};

namespace detail {
/// What each row does its own way, by the row's name.
inline std::vector<std::pair<std::string_view, const EventKind*>>& ownKinds() {
    static std::vector<std::pair<std::string_view, const EventKind*>> all;
    return all;
}
} // namespace detail

/// Makes `kind` what the row of that name does its own way; null forgets it. `EventKinds` calls it.
inline void defineEventKind(std::string_view name, const EventKind* kind) {
    auto& all = detail::ownKinds();
    std::erase_if(all, [&](const auto& entry) { return entry.first == name; });
    if (kind) all.emplace_back(name, kind);
}

inline const EventKind& LevelKind::own() const {
    static const EventKind lesson;
    const std::string_view self(name);
    for (const auto& [owner, kind] : detail::ownKinds())
        if (owner == self) return *kind;
    return lesson;
}

/// The kinds of level there are. The game's folders register them as they start; until then there is only the
/// lesson's.
void defineLevelKinds(std::span<const LevelKind> kinds);
std::span<const LevelKind> levelKinds();
/// The row of that name; a lesson's when there is none.
const LevelKind& levelKind(std::string_view name);
/// The event that number stands for, as saved values and the events' documents give it; a lesson's for `NONE` or
/// a number that no row has.
const LevelKind& levelKind(SPECIAL_EVENT_SUB_TYPE event);
/// The kind being played, or last played.
const LevelKind& runningKind();

namespace ZivGameConstants {

/// The row of the event being played, null outside one, and the one that `CacheEventTypes` last kept. Their numbers
/// are `sPECIAL_EVENT_SUB_TYPE` and `PREV_SPECIAL_EVENT_SUB_TYPE`, which change with them.
inline const LevelKind* runningEvent = nullptr;
inline const LevelKind* previousEvent = nullptr;

inline bool IsAnyOfTheSpecialEventRunning() { return runningKind().isEvent(); }
/// Any event played on the safari map.
inline bool IsSafariEventRunning() { return runningKind().isEvent() && runningKind().map == LevelKind::Map::Safari; }
/// Any event played on the city map.
inline bool IsOpenOwrldEventRunning() { return runningKind().isEvent() && runningKind().map != LevelKind::Map::Safari; }
/// Whether seasonal collectibles may appear on the current map.
bool IsCollectableEventRunning();

/// Ends the running event; the running kind is then the map's own.
void ResetSpecialEventSubType();
/// Makes the event of that name the running kind, for its level about to load. A bonus level that the player left
/// for it is over, or the bonus level, which comes first, would be played in its place.
void StartSpecialEventKind(std::string_view name);
/// Makes that row's event the running one, and its number the sub-type, with nothing else; a row that is no event
/// ends the running one. `StartSpecialEventKind` and the resets go through it.
void SetRunningEvent(const LevelKind& kind);
inline void ResetSpecialEventFlags() { ResetSpecialEventSubType(); }
void ResetSpecialEventType();
/// Copies the type, the sub-type and the running event into their `PREV_` twins.
void CacheEventTypes();

} // namespace ZivGameConstants
} // namespace kb
