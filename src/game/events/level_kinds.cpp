/*
 * Describes the kinds of level in one constant table and hands that table to the rest of the game.
 * A row gathers what differs between kinds: map, light, analytics, ads, result screen, HUD, car,
 * rules and passengers. What a row leaves out keeps the default of its type, so a new field in
 * LevelKind reaches the existing rows through its default. The parameter lists stand before the
 * table because the rows refer to them by name, and several lists serve more than one field or
 * row. registerLevelKinds passes the table on first, then runs the kinds' own registrations, then
 * links the event records and the timed parking, while allLevelKinds offers the same table for
 * reading.
 */
#include "game/events/level_kinds.hpp"

#include "game/data/ad_placements.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/core/parking/timed_parking_flow.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/safari_map_data.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/open_world/bonus_levels/bonus_level_flow.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"

namespace kb {

// Each kind's folder registers what it does its own way. They are declared here rather than included, so that the
// list of the kinds names each once and includes none of them.
void registerBusParking();
// With no header between them, nothing compares this declaration with its definition while
// compiling. A definition that is renamed, moved out of namespace kb or given a parameter shows up
// only as an unresolved symbol at link time.
void registerDrivingRules();
// Stands for the Play::SafariMap row, the drive around the park itself, which sets no event. The
// tours, the jobs and the safari parking use the same map but are rows of Play::Event.
void registerSafariMap();
// Safari tours and safari jobs have a row each in the table but no registration of their own
// names. This one call stands for the pair, so the number of calls and the number of rows need not
// agree.
void registerZooMissions();
void registerSafariBusParking();
// The chase's row takes its parameters from kChaseBlock, which comes in with the includes and is
// not among the lists below. That one list serves as its block, its ad status and its ad value, so
// an edit to it changes all three reports.
void registerCopBust();
void registerPremiumTrip();
void registerStunts();
void registerSchoolTrip();
// A new kind with behaviour of its own needs three things here: a declaration like these, a row in
// kKinds and a call in registerLevelKinds. Leaving out the call still compiles and links, and the
// kind then has its row but none of its registered behaviour.
void registerChristmas();

namespace {

using namespace ZivGameConstants;
using enum EventParameter;
using Kind = LevelKind;
using Play = Kind::Play;
using Map = Kind::Map;
using Light = Kind::Light;
using Sub = SPECIAL_EVENT_SUB_TYPE;

// The analytics blocks, in the order their parameters are sent.

constexpr EventParameter kBusParkingBlock[] = {LevelType, TimeBonus, RecordTime, RecordName};
// The details of the city's parking are the two time figures of its block alone. The block spells
// them out again instead of building on this list, so a change to the times has to be made in
// both.
constexpr EventParameter kBusParkingTimes[] = {TimeBonus, RecordTime};
// Used for both the status and the value of an ad. The times are left out, so an ad is tied to the
// level but not to how the parking went.
constexpr EventParameter kBusParkingAds[] = {LevelType, RecordName};
// The coins go as ClosingCoinsText when the offer appears and as ClosingCoins once it is tapped.
// They are two different parameters, so the lists cannot be merged although the other six entries
// match in content and order.
constexpr EventParameter kBusParkingMultiplierShown[] = {ClosingCoinsText, ClosingBlueprints, ContentName, LevelType,
                                                         TimeBonus,        RecordTime,        RecordName};
// Serves the tap and the claim alike, as the row names it for both .tapped and .claimed. A
// parameter meant for only one of the two needs a list of its own first, as the school trip has.
constexpr EventParameter kBusParkingMultiplierTapped[] = {ClosingCoins, ClosingBlueprints, ContentName, LevelType,
                                                          TimeBonus,    RecordTime,        RecordName};
// Once the video has been watched the closing coins and blueprints are no longer sent, and the
// placement comes in at the end. The level's type, times and name stay, so the view can be matched
// to the offer.
constexpr EventParameter kBusParkingMultiplierWatched[] = {ContentName, LevelType,  TimeBonus,
                                                           RecordTime,  RecordName, Placement};

// Stunts report themselves through the Bonus parameters. The row names no lists for the multiplier
// or for driving on, though it does name a multiplier placement, so those lists stay at their
// defaults.
constexpr EventParameter kStuntBlock[] = {BonusName, BonusType, BonusLevel, SceneName, LevelType};
// Not a plain cut of the block: the level comes before the type here, and CollectItem appears in
// this list alone. Sorting it to match the block would change the order in which the parameters
// are sent.
constexpr EventParameter kStuntDetails[] = {BonusName, BonusLevel, BonusType, CollectItem};
// The level goes as StuntLevel here but as BonusLevel in the block and the details. Status and
// value share this list.
constexpr EventParameter kStuntAds[] = {LevelType, StuntLevel, BonusName};

// The block counts the riders as PassengersCount. PassengerCount is a separate parameter, used by
// the ad status and the drive-on list below, so the two spellings are not interchangeable:
// swapping one for the other compiles and changes what is reported.
constexpr EventParameter kSchoolTripBlock[] = {SceneName, Destination, PassengerType, PassengersCount,
                                               Stops,     ParkingSpot, TripEvent,     LevelType};
// Only what varies from trip to trip: the event on the way, the parking spot, the riders and the
// stops. The scene, the destination and the level type are left to the block.
constexpr EventParameter kSchoolTripDetails[] = {TripEvent, ParkingSpot, PassengersCount, Stops};
// Differs from the value list below in one entry, the third, which is PassengerCount here and
// PassengersCount there. Because of that entry the row needs two lists where most of the city's
// events give one list for both status and value.
constexpr EventParameter kSchoolTripStatus[] = {SceneName, LevelType, PassengerCount, Stops, ParkingSpot, TripEvent};
// A parameter added for the ads of a school trip usually belongs in the status list as well;
// nothing ties the two together, so each has to be edited by hand.
constexpr EventParameter kSchoolTripValue[] = {SceneName, LevelType, PassengersCount, Stops, ParkingSpot, TripEvent};
// The longest of the trip's lists, with fifteen entries. NoButton and TripBonus are sent only
// here, as the offer appears; the thirteen others come back in the tapped list, in another order.
constexpr EventParameter kSchoolTripMultiplierShown[] = {
    ClosingCoinsText, ClosingBlueprints, RideCar, CarCategory, Destination, SceneName, Stops,    ParkingSpot,
    PassengersCount,  TripEvent,         Won,     NoButton,    CharacterId, LevelType, TripBonus};
// Leads with LevelType, which the shown list sends next to last. The car goes as RideCar, the same
// parameter as when the offer appeared.
constexpr EventParameter kSchoolTripMultiplierTapped[] = {
    LevelType, ClosingCoinsText, ClosingBlueprints, RideCar, CarCategory, Destination, SceneName, TripEvent,
    Stops,     ParkingSpot,      PassengersCount,   Won,     CharacterId};
// The tapped list entry for entry, except that the fourth is CurrentCarName in place of RideCar.
// That single difference is why the claim does not reuse the list above, as it does for the
// parking and the academy.
constexpr EventParameter kSchoolTripMultiplierClaimed[] = {LevelType,      ClosingCoinsText, ClosingBlueprints,
                                                           CurrentCarName, CarCategory,      Destination,
                                                           SceneName,      TripEvent,        Stops,
                                                           ParkingSpot,    PassengersCount,  Won,
                                                           CharacterId};
// The one list with SchoolTripId. The car and the trip's event are dropped, and the riders go as
// PassengerCount, as in the ad status.
constexpr EventParameter kSchoolTripDriveNow[] = {
    ClosingCoinsText, ClosingBlueprints, LevelType, Destination, SceneName, PassengerCount, Stops,
    ParkingSpot,      SchoolTripId,      Won,       CharacterId};
// After Placement and VideoClaim come the same eight parameters as in the trip's block, in a
// different order. A parameter added to the block is not carried over to here by itself.
constexpr EventParameter kSchoolTripMultiplierWatched[] = {Placement,     VideoClaim, Destination, SceneName,
                                                           PassengerType, Stops,      ParkingSpot, PassengersCount,
                                                           TripEvent,     LevelType};

// A premium trip is told apart by its level alone, where the school trip sends its event, spot,
// stops and riders. The lists below follow the same pattern: PremiumTripLevel stands where the
// school trip's have those four.
constexpr EventParameter kPremiumTripBlock[] = {SceneName, LevelType, PremiumTripLevel};
// Ads name the level as RideLevel, not as the PremiumTripLevel of the block, and add RideName. The
// row uses the list for both status and value.
constexpr EventParameter kPremiumTripAds[] = {LevelType, RideLevel, RideName};
// LevelType is absent here, though the tapped and claimed lists both open with it. NoButton is
// sent only as the offer appears, as for a school trip.
constexpr EventParameter kPremiumTripMultiplierShown[] = {
    ClosingCoinsText, ClosingBlueprints, RideCar, CarCategory, Destination,
    SceneName,        PremiumTripLevel,  Won,     NoButton,    CharacterId};
// Nine of the ten entries of the shown list, without NoButton and with LevelType put in front,
// which makes ten again. Equal length therefore does not mean equal content when the two are
// compared.
constexpr EventParameter kPremiumTripMultiplierTapped[] = {
    LevelType,   ClosingCoinsText, ClosingBlueprints, RideCar, CarCategory,
    Destination, SceneName,        PremiumTripLevel,  Won,     CharacterId};
// Matches the tapped list but for CurrentCarName in the place of RideCar, the same exchange as
// between the school trip's two lists.
constexpr EventParameter kPremiumTripMultiplierClaimed[] = {LevelType,      ClosingCoinsText, ClosingBlueprints,
                                                            CurrentCarName, CarCategory,      Destination,
                                                            SceneName,      PremiumTripLevel, Won,
                                                            CharacterId};
// The claimed list without the two entries about the car, and with LevelType moved behind the
// balances. Unlike the school trip's it carries no id of the trip.
constexpr EventParameter kPremiumTripDriveNow[] = {ClosingCoinsText, ClosingBlueprints, LevelType, Destination,
                                                   SceneName,        PremiumTripLevel,  Won,       CharacterId};
// Adds PassengerType, which no other premium list sends, and leaves out the balances, the car and
// the result.
constexpr EventParameter kPremiumTripMultiplierWatched[] = {Placement,     VideoClaim,       Destination, SceneName,
                                                            PassengerType, PremiumTripLevel, LevelType};

// Shared by the rows of the tours and the jobs, as are the other zoo lists. An edit here reaches
// both kinds; what separates their reports is the value sent for LevelType, not the choice of
// parameters.
constexpr EventParameter kZooRideBlock[] = {RecordNumber, LevelType, RecordName};
// Extends the block by destination, gameplay and passenger type. Both rows use it for status and
// for value, so it stands behind four fields of the table.
constexpr EventParameter kZooRideAds[] = {RecordNumber, LevelType,  RecordDestination,
                                          Gameplay,     RecordName, RecordPassengerType};
// The placement is already sent as the offer appears. The city events that list their multiplier's
// parameters send it only once the video has been watched.
constexpr EventParameter kZooRideMultiplierShown[] = {Placement,         RecordNumber, ClosingCoins,
                                                      ClosingBlueprints, LevelType,    RecordDestination,
                                                      Gameplay,          RecordName,   RecordPassengerType};
// The shown list without Placement and with EarnedCoins put in before the record's name. It also
// serves the claim, through kZooRideMultiplier.
constexpr EventParameter kZooRideMultiplierTapped[] = {RecordNumber, ClosingCoins,      ClosingBlueprints,
                                                       LevelType,    RecordDestination, Gameplay,
                                                       EarnedCoins,  RecordName,        RecordPassengerType};
// Everything in the tapped list, plus the placement in front and the current car in the middle.
// Unlike the city events, a watched video here still reports the closing balances and the coins
// earned.
constexpr EventParameter kZooRideMultiplierWatched[] = {
    Placement,         RecordNumber, ClosingCoins, ClosingBlueprints, CurrentCarName,     LevelType,
    RecordDestination, Gameplay,     EarnedCoins,  RecordName,        RecordPassengerType};
// The shown list with its first entry, Placement, taken off; the other eight keep their order. No
// EarnedCoins is sent when driving on.
constexpr EventParameter kZooRideDriveNow[] = {RecordNumber,      ClosingCoins, ClosingBlueprints, LevelType,
                                               RecordDestination, Gameplay,     RecordName,        RecordPassengerType};
/// The results of a job or a tour report its level, the balances and the car.
constexpr Kind::Analytics::Multiplier kZooRideMultiplier{.shown = kZooRideMultiplierShown,
                                                         .tapped = kZooRideMultiplierTapped,
                                                         .claimed = kZooRideMultiplierTapped,
                                                         .watched = kZooRideMultiplierWatched};

// The safari's parking sends its bonus as SafariTimeBonus, where the city's sends TimeBonus. The
// record's number is added too, so the two kinds of parking cannot share lists even though both
// are timed.
constexpr EventParameter kSafariParkingBlock[] = {RecordNumber, LevelType, SafariTimeBonus, RecordTime, RecordName};
// The safari counterpart of kBusParkingTimes: same purpose, same order, but with the safari's own
// bonus parameter.
constexpr EventParameter kSafariParkingTimes[] = {SafariTimeBonus, RecordTime};
// The bonus goes as TimeBonus here, while the other safari parking lists that carry a bonus use
// SafariTimeBonus. Anything reading the ad status has to look under that name.
constexpr EventParameter kSafariParkingStatus[] = {RecordNumber, LevelType, TimeBonus,
                                                   RecordTime,   Gameplay,  RecordName};
// The value of an ad needs much less than its status: four of the six entries above are left out,
// and only the type and the record's name remain.
constexpr EventParameter kSafariParkingValue[] = {LevelType, RecordName};
// Built like the zoo lists, with the bonus and the time in place of the destination and the
// passenger type.
constexpr EventParameter kSafariParkingMultiplierShown[] = {Placement,         RecordNumber, ClosingCoins,
                                                            ClosingBlueprints, LevelType,    SafariTimeBonus,
                                                            RecordTime,        Gameplay,     RecordName};
// Loses the placement and gains EarnedCoins, just as a tour's or a job's tapped list does against
// its shown one.
constexpr EventParameter kSafariParkingMultiplierTapped[] = {RecordNumber, ClosingCoins,    ClosingBlueprints,
                                                             LevelType,    SafariTimeBonus, RecordTime,
                                                             Gameplay,     EarnedCoins,     RecordName};
// The tapped list without Gameplay. The zoo rides reuse their tapped list for the claim; this one
// missing entry is what calls for a separate list here.
constexpr EventParameter kSafariParkingMultiplierClaimed[] = {
    RecordNumber, ClosingCoins, ClosingBlueprints, LevelType, SafariTimeBonus, RecordTime, EarnedCoins, RecordName};
// Names the car but sends neither the closing balances nor the coins earned, unlike the watched
// list of the zoo rides, which has all of them.
constexpr EventParameter kSafariParkingMultiplierWatched[] = {Placement,       RecordNumber, CurrentCarName, LevelType,
                                                              SafariTimeBonus, RecordTime,   RecordName};
// The tapped list less EarnedCoins, in the same order. Like the zoo's list for driving on, it is
// also the shown list without its placement.
constexpr EventParameter kSafariParkingDriveNow[] = {RecordNumber,    ClosingCoins, ClosingBlueprints, LevelType,
                                                     SafariTimeBonus, RecordTime,   Gameplay,          RecordName};

// One list for the academy's block, its ad status and its ad value. A parameter added for the
// level's reports therefore goes out with the ads as well; to keep them apart, give the ads a list
// of their own.
constexpr EventParameter kAcademyBlock[] = {LevelType, AcademyLevel, RecordName};
// The same pattern as the city's parking: coins as text on showing, as ClosingCoins on tapping.
// AcademyLevel takes the place of the two times.
constexpr EventParameter kAcademyMultiplierShown[] = {ClosingCoinsText, ClosingBlueprints, ContentName,
                                                      LevelType,        AcademyLevel,      RecordName};
// Used for .tapped and for .claimed in the academy's row.
constexpr EventParameter kAcademyMultiplierTapped[] = {ClosingCoins, ClosingBlueprints, ContentName,
                                                       LevelType,    AcademyLevel,      RecordName};
// The same six parameters as the tapped list, with the content and the type moved ahead of the
// balances. Only the order sets them apart, so reusing one list for both would reorder a report.
constexpr EventParameter kAcademyDriveNow[] = {ContentName,       LevelType,    ClosingCoins,
                                               ClosingBlueprints, AcademyLevel, RecordName};
// Drops the balances and closes with the placement, as the city's parking does. The trips put
// theirs first.
constexpr EventParameter kAcademyMultiplierWatched[] = {ContentName, LevelType, AcademyLevel, RecordName, Placement};

/// The passengers of an event that brings its own.
constexpr Kind::Passengers kEventRiders{.riders = Kind::Riders::Event};
/// The HUD of a job or a tour on the safari map, whose pause and intro panel name the kind under the park's heading.
/// The park's loading reports the start, once the park is in.
constexpr Kind::Hud zooMissionHud(const char* pauseLine) {
    // One text serves twice, as the intro panel's heading and as the pause menu's line, so the two
    // cannot drift apart. The function passes the pointer on as it is; both calls in the table
    // give string literals, which live as long as the program. The fields have to be named in the
    // order in which Kind::Hud declares them, as C++20 requires of designated initializers, so a
    // new one cannot simply be added at the end.
    return {.intro = false,
            .introHeading = pauseLine,
            .introReportsStart = false,
            .ownMusic = true,
            .doubleDamage = false,
            .panelAfterInstructions = true,
            .pauseLevelLine = pauseLine};
}
/// A zoo job or tour: revived at the last save point, and never pulled over.
constexpr Kind::Rules kZooMissionRules{.startsAtSavePoint = true, .pullOver = false};
/// A bus starts where the camera rig puts it, as any other car does.
constexpr Kind::Car kNoBusSideView{.busSideCamera = false};

// In this order the ad reports look for the event that an ad belongs to.
const Kind kKinds[] = {
    {
        .play = Play::Event,
        .event = Sub::PREMIUM_TRIP,
        .name = "premium_trip",
        .map = Map::City,
        .light = Light::OpenWorld,
        .analytics = {.levelType = "ow_premium_trip",
                      .iconSource = "ow_premium_trip_event_icon",
                      .thumbnail = "premium_trip",
                      .settingsSource = "ow_premium_trip",
                      .block = kPremiumTripBlock,
                      .reviveSuffix = "_premium_trip",
                      .garageSuffix = "_premiumtrip",
                      .multiplier = {.shown = kPremiumTripMultiplierShown,
                                     .tapped = kPremiumTripMultiplierTapped,
                                     .claimed = kPremiumTripMultiplierClaimed,
                                     .watched = kPremiumTripMultiplierWatched,
                                     .claimCountsEarned = true},
                      .driveNow = kPremiumTripDriveNow},
        .ads = {.endScreen = PlacementId_int_ow_premium_ride_endscrn,
                .revive = PlacementId_int_ow_premium_revive,
                .testDrive = OW_PREMIUM_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_premium_trip_multiplier,
                .statusType = "ow_premium_trip",
                .valueType = "ow_premium_trip",
                .status = kPremiumTripAds,
                .value = kPremiumTripAds,
                .backToMapInterstitial = true,
                .wheel = nullptr,
                .wheelRetry = nullptr},
        .results = {.claimName = "premiumride_interim_next_claim",
                    .claimedName = "premiumride_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .settlesOwnCoins = true,
                    .revivePackSource = "premium_revive",
                    .wayBackPackSource = "ow_premium_trip_win"},
        .hud = {.intro = false,
                .doubleDamage = false,
                .pauseLeaveMarker = "pause_ow_premium_trip",
                .pauseLeaveEntry = "pause_back_to_ow_premium_trip",
                .pauseLeaveRejected = "busparking",
                .pauseLevelLine = "Openworld.PremiumRides.Header"},
        .car = {.rigCamera = true},
        .rules = {.pullOver = false},
        .passengers = kEventRiders,
        .banner = {"premium", "tap_feature_promo_ow_premium", "chapter_select", "feature_promo_ow_premium"},
    },
    {
        .play = Play::Event,
        .event = Sub::SCHOOL_TRIP,
        .name = "school_trip",
        .map = Map::City,
        .light = Light::OpenWorld,
        .analytics = {.levelType = "ow_school_trip",
                      .iconSource = "ow_school_trip_event_icon",
                      .thumbnail = "school_trip",
                      .settingsSource = "ow_school_trip",
                      .block = kSchoolTripBlock,
                      .details = kSchoolTripDetails,
                      .reviveSuffix = "_school_trip",
                      .garageSuffix = "_schooltrip",
                      .multiplier = {.shown = kSchoolTripMultiplierShown,
                                     .tapped = kSchoolTripMultiplierTapped,
                                     .claimed = kSchoolTripMultiplierClaimed,
                                     .watched = kSchoolTripMultiplierWatched,
                                     .claimCountsEarned = true},
                      .driveNow = kSchoolTripDriveNow},
        .ads = {.endScreen = PlacementId_int_ow_school_trip_endscrn,
                .revive = PlacementId_int_ow_shooltrip_revive,
                .testDrive = OW_SHOOLTRIP_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_school_trip_multiplier,
                .statusType = "ow_school_trip",
                .valueType = "ow_school_trip",
                .status = kSchoolTripStatus,
                .value = kSchoolTripValue,
                .backToMapInterstitial = true,
                .wheel = nullptr,
                .wheelRetry = nullptr},
        // The names are the other way round from every other event's.
        .results = {.claimName = "schooltrip_interim_next",
                    .claimedName = "schooltrip_interim_next_claim",
                    .coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .wayBackPackSource = "ow_school_trip_win"},
        .hud = {.intro = false, .doubleDamage = false, .pauseLevelLine = "schooltrip.multipleStops.title"},
        .car = {.rigCamera = true},
        .rules = {.pullOver = false},
        .passengers = {.riders = Kind::Riders::Event},
        .banner = {"school", "tap_feature_promo_ow_schooltrip", "chapter_select", "feature_promo_ow_schooltrip"},
    },
    {
        .play = Play::Event,
        .event = Sub::STUNT,
        .name = "stunt",
        .map = Map::City,
        .light = Light::OpenWorld,
        .analytics = {.levelType = "ow_fun_level",
                      .iconSource = "ow_fun_level_event_icon",
                      .thumbnail = "fun_levels",
                      .settingsSource = "fun_levels",
                      .block = kStuntBlock,
                      .details = kStuntDetails,
                      .reviveSuffix = "_fun_levels",
                      .garageSuffix = "_funlevels"},
        .ads = {.endScreen = PlacementId_int_ow_fun_level_endscrn,
                .revive = PlacementId_int_ow_fun_level_revive,
                .testDrive = OW_FUNLEVEL_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_fun_level_multiplier,
                .statusType = "ow_fun_level",
                .valueType = "ow_fun_level",
                .status = kStuntAds,
                .value = kStuntAds,
                .backToMapInterstitial = true,
                .wheel = nullptr,
                .wheelRetry = nullptr},
        .results = {.claimName = "funlevelwin_interim_next_claim",
                    .claimedName = "funlevelwin_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .settlesOwnCoins = true,
                    .listsOwnLevels = true,
                    .revivePackSource = "stunt_revive",
                    .wayBackPackSource = "ow_fun_level_win"},
        .hud = {.alwaysOnline = true,
                .intro = false,
                .doubleDamage = false,
                .compass = false,
                .pauseLeaveMarker = "pause_ow_fun_level",
                .pauseLeaveEntry = "pause_back_to_ow_fun_level",
                .pauseLeaveRejected = "busparking",
                .pauseLevelLine = "Openworld.FunLevels.Header"},
        .car = {.busSideCamera = false, .rigCamera = true},
        .rules = {.startsAtSavePoint = true, .openWorldLights = false, .pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
        .banner = {"stunt", "tap_feature_promo_ow", "interim", "interim", "feature_promo_ow", true},
    },
    {
        .play = Play::Event,
        .event = Sub::COPBUST,
        .name = "cop_bust",
        .map = Map::City,
        .light = Light::Loader,
        .analytics = {.levelType = "cop_bust", .iconSource = "cop_bust_event_icon", .block = kChaseBlock},
        .ads = {.endScreen = int_copbust_lose,
                .revive = int_copbust_lose,
                .multiplier = PlacementId_copbust_lose_multiplier,
                .statusType = "cop_bust",
                .valueType = "cop_bust",
                .status = kChaseBlock,
                .value = kChaseBlock,
                .wheel = nullptr,
                .wheelRetry = nullptr},
        .results = {.coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .listsOwnLevels = true,
                    .wayBackPackSource = "copbust_end_screen"},
        .hud = {.intro = false,
                .introHeading = "CopBust.Title",
                .compass = false,
                .pauseLeaveMarker = "pause_ow_cop_bust",
                .pauseLeaveEntry = "pause_back_to_ow_cop_bust",
                .pauseLeaveRejected = "busparking"},
        .car = {.busSideCamera = false},
        .rules = {.pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
    },
    {
        .play = Play::Event,
        .event = Sub::BUS_PARKING,
        .name = "bus_parking",
        .map = Map::City,
        .light = Light::Level,
        .analytics = {.levelType = "ow_schlbus_prkng",
                      .iconSource = "ow_school_busparking_event_icon",
                      .thumbnail = "school_bus_parking",
                      .block = kBusParkingBlock,
                      .details = kBusParkingTimes,
                      .reviveSuffix = "_bus_parking",
                      .garageSuffix = "_busparking",
                      .multiplier = {.shown = kBusParkingMultiplierShown,
                                     .tapped = kBusParkingMultiplierTapped,
                                     .claimed = kBusParkingMultiplierTapped,
                                     .watched = kBusParkingMultiplierWatched,
                                     .claimCountsEarned = true}},
        .ads = {.endScreen = PlacementId_int_ow_schlbus_prkng_endscr,
                .revive = PlacementId_int_ow_schlbus_prkng_revive,
                .testDrive = OW_SCHLBUS_PRKNG_REVIVE_TSTDRV,
                .multiplier = PlacementId_ow_schlbus_prkng_rwdmltpr,
                .statusType = "ow_bus_prkng",
                .valueType = "ow_bus_parking",
                .status = kBusParkingAds,
                .value = kBusParkingAds,
                .backToMapInterstitial = true},
        .results = {.claimName = "busparking_interim_next_claim",
                    .claimedName = "busparking_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .settlesOwnCoins = true,
                    .listsOwnLevels = true,
                    .revivePackSource = "busparking_revive",
                    .wayBackPackSource = "ow_bus_parking_win"},
        .hud = {.alwaysOnline = true,
                .intro = false,
                .introHeading = "BusParking.Intro.Title",
                // Its own "start_level" reports the event, in place of a lesson's or a drive of the map's.
                .introReportsStart = false,
                .compass = false,
                .pauseLeaveMarker = "pause_ow_bus_parking",
                .pauseLeaveEntry = "pause_back_to_ow_bus_parking"},
        .car = {.sideCamera = true, .busSideCamera = false},
        .rules = {.startsAtSavePoint = true, .openWorldLights = false, .pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
    },
    {
        .play = Play::Event,
        .event = Sub::DRIVING_RULES,
        .name = "driving_rules",
        .map = Map::City,
        .light = Light::OpenWorld,
        .analytics = {.levelType = "academy",
                      .iconSource = "academy_event_icon",
                      .thumbnail = "academy",
                      .block = kAcademyBlock,
                      .reviveSuffix = "_academy",
                      .garageSuffix = "_academy",
                      .multiplier = {.shown = kAcademyMultiplierShown,
                                     .tapped = kAcademyMultiplierTapped,
                                     .claimed = kAcademyMultiplierTapped,
                                     .watched = kAcademyMultiplierWatched,
                                     .claimCountsEarned = true},
                      .driveNow = kAcademyDriveNow},
        .ads = {.endScreen = PlacementId_int_academy_endscr,
                .revive = PlacementId_int_academy_revive,
                .testDrive = ACADEMY_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_Driving_academy_rwdmltpr,
                .statusType = "academy",
                .valueType = "academy",
                .status = kAcademyBlock,
                .value = kAcademyBlock,
                .backToMapInterstitial = true},
        .results = {.claimName = "drivingrules_interim_next_claim",
                    .claimedName = "drivingrules_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .settlesOwnCoins = true,
                    .listsOwnLevels = true,
                    .revivePackSource = "drivingrules_revive",
                    .wayBackPackSource = "academy_win"},
        .hud = {.alwaysOnline = true, .introReportsStart = false, .ownMusic = true},
        .car = {.sideCamera = true, .busSideCamera = false},
        .rules = {.startsAtSavePoint = true, .pullOver = false},
        .passengers = {.riders = Kind::Riders::Event, .slow = true},
    },
    {
        .play = Play::Event,
        .event = Sub::SAFARI_TOURS,
        .name = "safari_tours",
        .map = Map::Safari,
        .light = Light::Day,
        .analytics = {.levelType = "safari_tours",
                      .iconSource = "safari_tours_event_icon",
                      .thumbnail = "safari_tours",
                      .block = kZooRideBlock,
                      .reviveSuffix = "_safari_tours",
                      .garageSuffix = "_safaritours",
                      .backToCitySource = "safari_tour_back_to_city",
                      .multiplier = kZooRideMultiplier,
                      .driveNow = kZooRideDriveNow,
                      .startNamesRecord = true},
        .ads = {.endScreen = PlacementId_int_safari_tour_endscrn,
                .revive = PlacementId_int_safari_tour_revive,
                .testDrive = SAFARI_TOUR_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_safari_tour_rwd_mltpr_endscr,
                .comboMultiplier = "rv_saftour_PAE_mltpr_endscrn",
                .statusType = "safari_tours",
                .valueType = "safari_tours",
                .status = kZooRideAds,
                .value = kZooRideAds,
                .backToMapInterstitial = true,
                .comboEndScreen = "int_saftour_PAE_endscrn",
                .comboRevive = "int_saftour_PAE_revive"},
        .results = {.claimName = "safaritour_interim_next_claim",
                    .claimedName = "safaritour_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .reviveFigure = 0,
                    .wayBackPackSource = "safari_tours_win"},
        .hud = zooMissionHud("Safari.Tours.Title"),
        .car = {.sideCamera = true, .busSideCamera = false},
        .rules = kZooMissionRules,
        .passengers = {.riders = Kind::Riders::Event, .slow = true},
    },
    {
        .play = Play::Event,
        .event = Sub::SAFARI_JOB,
        .name = "safari_job",
        .map = Map::Safari,
        .light = Light::Day,
        .analytics = {.levelType = "safari_job",
                      .iconSource = "safari_job_event_icon",
                      .thumbnail = "safari_job",
                      .block = kZooRideBlock,
                      .reviveSuffix = "_safari_jobs",
                      .garageSuffix = "_safarijobs",
                      .backToCitySource = "safari_job_back_to_city",
                      .multiplier = kZooRideMultiplier,
                      .driveNow = kZooRideDriveNow,
                      .startNamesRecord = true},
        .ads = {.endScreen = PlacementId_int_safari_job_endscrn,
                .revive = PlacementId_int_safari_job_revive,
                .testDrive = SAFARI_JOB_REVIVE_TESTDRIVE,
                .multiplier = PlacementId_safari_job_rwd_mltpr_endscr,
                .comboMultiplier = "rv_safjob_PAE_mltpr_endscrn",
                .statusType = "safari_job",
                .valueType = "safari_job",
                .status = kZooRideAds,
                .value = kZooRideAds,
                .backToMapInterstitial = true,
                .comboEndScreen = "int_safjob_PAE_endscrn",
                .comboRevive = "int_safjob_PAE_revive"},
        .results = {.claimName = "safarijobs_interim_next_claim",
                    .claimedName = "safarijobs_interim_next",
                    .coins = Kind::Coins::Event,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .reviveFigure = 1,
                    .wayBackPackSource = "safari_job_win"},
        .hud = zooMissionHud("Safari.Jobs.Title"),
        .car = {.sideCamera = true, .busSideCamera = false},
        .rules = kZooMissionRules,
        .passengers = {.riders = Kind::Riders::Event, .slow = true},
    },
    {
        .play = Play::Event,
        .event = Sub::SAFARI_BUS_PARKING,
        .name = "safari_bus_parking",
        .map = Map::Safari,
        .light = Light::Level,
        .analytics = {.levelType = "safari_bus_parking",
                      .iconSource = "safari_bus_parking_event_icon",
                      .thumbnail = "safari_bus_parking",
                      .block = kSafariParkingBlock,
                      .details = kSafariParkingTimes,
                      .reviveSuffix = "_safari_bus_parking",
                      .garageSuffix = "_safaribusparking",
                      .backToCitySource = "safari_busparking_back_to_city",
                      .multiplier = {.shown = kSafariParkingMultiplierShown,
                                     .tapped = kSafariParkingMultiplierTapped,
                                     .claimed = kSafariParkingMultiplierClaimed,
                                     .watched = kSafariParkingMultiplierWatched},
                      .driveNow = kSafariParkingDriveNow,
                      .startNamesRecord = true},
        .ads = {.endScreen = PlacementId_int_safari_busparking_endscrn,
                .revive = PlacementId_int_safari_busparking_revive,
                .testDrive = SAFARI_BUSPRKNG_REVIVE_TESTDRV,
                .multiplier = PlacementId_safari_busparking_rwd_mltpr_endscr,
                .comboMultiplier = "rv_safbusparking_PAE_mltpr_endscrn",
                .statusType = "safari_bus_parking",
                .valueType = "safari_bus_parking",
                .status = kSafariParkingStatus,
                .value = kSafariParkingValue,
                .backToMapInterstitial = true,
                .comboEndScreen = "int_safbusparking_PAE_endscrn",
                .comboRevive = "int_safbusparking_PAE_revive"},
        .results = {.coins = Kind::Coins::Event,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .reviveFigure = 0,
                    .wayBackPackSource = "safari_bus_parking_win"},
        // The park's loading reports the start, once the park is in.
        .hud = {.intro = false,
                .introHeading = "SafariBusParking.Intro.Title",
                .introReportsStart = false,
                .ownMusic = true,
                .doubleDamage = false,
                .panelAfterInstructions = true,
                .pauseLevelLine = "SafariBusParking.Intro.Title"},
        .car = {.sideCamera = true, .busSideCamera = false},
        // A repair sets the bus down at its last save point, as a job's or a tour's.
        .rules = {.startsAtSavePoint = true, .pullOver = false},
        .passengers = kEventRiders,
    },
    {
        .play = Play::Event,
        .event = Sub::CHRISTMAS,
        .name = "christmas",
        .map = Map::City,
        .light = Light::OpenWorld,
        .analytics = {.settingsSource = "ow_christmas_levels"},
        .results = {.coins = Kind::Coins::Event,
                    .ratedAsLesson = false,
                    .ratedAsEvent = true,
                    .fixItHeading = true,
                    .settlesOwnCoins = true,
                    .wayBackPackSource = "ow_christmas_win"},
        .hud = {.alwaysOnline = true,
                .intro = false,
                .doubleDamage = false,
                .compass = false,
                .pauseLeaveMarker = "pause_ow_fun_level",
                .pauseLeaveEntry = "pause_back_to_ow_fun_level"},
        .car = kNoBusSideView,
        .rules = {.openWorldLights = false, .pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
        .banner = {"christmas", "tap_feature_promo_ow_christmas", "chapter_select", "feature_promo_ow_christmas"},
    },
    // Outside an event and free drive, the garage opened from the revive panel reports the park's source.
    {.play = Play::Lesson, .analytics = {.garageSuffix = "_safari"}},
    {
        .play = Play::BonusLevel,
        .name = "bonus_level",
        .analytics = {.garageSuffix = "_safari"},
        .ads = {.wheel = "rv_multipier_bonus_level", .wheelRetry = "rv_multiplier_try_again_bonus"},
        .results = {.coins = Kind::Coins::BonusLevel, .ratedAsLesson = false},
        .hud = {.alwaysOnline = true, .intro = false, .doubleDamage = false, .compass = false},
        .car = kNoBusSideView,
        .rules = {.pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
    },
    {
        .play = Play::FreeDrive,
        .name = "free_drive",
        .map = Map::City,
        .light = Light::Chosen,
        .analytics = {.reviveSuffix = "_ow_cruise", .garageSuffix = "_ow"},
        .ads = {.revive = PlacementId_int_ow_revive, .testDrive = OW_REVIVE_TESTDRIVE},
        .hud =
            {.intro = false, .ownMusic = true, .doubleDamage = false, .panelAfterInstructions = true, .compass = false},
        .car = {.busSideCamera = false},
        .passengers = {.riders = Kind::Riders::None},
    },
    {
        .play = Play::SafariMap,
        .name = "safari_map",
        .map = Map::Safari,
        .light = Light::Day,
        .analytics = {.reviveSuffix = "_safari_cruise", .garageSuffix = "_safari"},
        .ads = {.revive = PlacementId_int_safari_revive, .testDrive = SAFARI_REVIVE_TESTDRIVE},
        .hud = {.intro = false, .ownMusic = true, .doubleDamage = false, .panelAfterInstructions = true},
        .car = kNoBusSideView,
        .rules = {.pullOver = false},
        .passengers = {.riders = Kind::Riders::None},
    },
};

} // namespace

// The view covers the static table itself and copies nothing, so it can be kept for the whole run,
// and its length follows the number of rows. Callers that search it meet the ten events first,
// then the lesson, the bonus level, free drive and the safari map. The table is const but not
// declared constexpr, so code that runs before main in another source file should not count on its
// being filled.
std::span<const LevelKind> allLevelKinds() { return kKinds; }

// The one place where the kinds are put to work. It takes no arguments and reports no failure, and
// it keeps to three stages: the table, the kinds' own registrations, then the links that span
// several kinds.
void registerLevelKinds() {
    // Goes first, so that the registrations below run with the table already handed over. The
    // array has static storage, so it stays valid afterwards however it is held.
    defineLevelKinds(kKinds);
    // This and the bonus levels are declared by included headers, unlike the calls after them,
    // whose declarations stand at the top. The plain lesson has a row in the table but no call in
    // this list.
    registerFreeDrive();
    registerBonusLevels();
    // The call covers the city's parking only; the safari's parking has a row, lists and a
    // registration of its own further down.
    registerBusParking();
    // The academy's row sets its event to DRIVING_RULES, and IsDrivingRulesEvent compares the
    // running kind's event with that same value. Changing the event in the row would make the
    // check fail during an academy level, without any error.
    registerDrivingRules();
    registerSafariMap();
    // The tours' and the jobs' rows share kZooMissionRules, kZooRideMultiplier and zooMissionHud
    // as well as their lists. A change meant for one of them has to be written into its row, since
    // an edit to a shared constant moves both.
    registerZooMissions();
    // This kind's row writes out its rules instead of using kZooMissionRules, though the values
    // are the same today. A change to the shared rules of the zoo missions therefore does not
    // reach the safari's parking.
    registerSafariBusParking();
    registerCopBust();
    registerPremiumTrip();
    // The rows of stunts, parking in the city and the Christmas levels switch the open world's
    // lights off. The light of a stunt is still Light::OpenWorld, so the two settings are separate
    // and one does not imply the other.
    registerStunts();
    registerSchoolTrip();
    // The Christmas row sets no ads at all and, of its analytics, only the settings source, so the
    // rest comes from the defaults. Its pause menu uses the same leave marker and entry as the
    // stunts, so leaving either from there is reported under the same names.
    registerChristmas();
    // Comes after the last kind's registration, so whatever the kinds set up for themselves is in
    // place by then. A new kind's call belongs above this line.
    linkEventRecords();
    // Timed parking is common to the city's and the safari's parking, and both have registered by
    // this point.
    linkTimedParking();
}

} // namespace kb
