#include "game/data/ad_placements.hpp"

#include "game/data/links.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"

namespace kb::ZivGameConstants {
namespace {

struct Placements {
    const char* endScreen = PlacementId_int_school_duty_endscrn;
    const char* revive = PlacementId_int_school_duty_revive;
    const char* testDrive = SCHOOLDUTY_REVIVE_TESTDRIVE;
};

Placements placementsOf(GameMode mode) {
    switch (mode) {
    case GameMode::FREE_DRIVE: return {.revive = PlacementId_int_ow_revive, .testDrive = OW_REVIVE_TESTDRIVE};
    case GameMode::Safari: return {.revive = PlacementId_int_safari_revive, .testDrive = SAFARI_REVIVE_TESTDRIVE};
    default: return {};
    }
}

Placements currentPlacements() {
    using enum SPECIAL_EVENT_SUB_TYPE;
    switch (sPECIAL_EVENT_SUB_TYPE) {
    case NONE: return placementsOf(gameMode);
    case BUS_PARKING:
        return {PlacementId_int_ow_schlbus_prkng_endscr, PlacementId_int_ow_schlbus_prkng_revive,
                OW_SCHLBUS_PRKNG_REVIVE_TSTDRV};
    case STUNT:
        return {PlacementId_int_ow_fun_level_endscrn, PlacementId_int_ow_fun_level_revive,
                OW_FUNLEVEL_REVIVE_TESTDRIVE};
    case SCHOOL_TRIP:
        return {PlacementId_int_ow_school_trip_endscrn, PlacementId_int_ow_shooltrip_revive,
                OW_SHOOLTRIP_REVIVE_TESTDRIVE};
    case PREMIUM_TRIP:
        return {PlacementId_int_ow_premium_ride_endscrn, PlacementId_int_ow_premium_revive,
                OW_PREMIUM_REVIVE_TESTDRIVE};
    case SAFARI_JOB:
        return {PlacementId_int_safari_job_endscrn, PlacementId_int_safari_job_revive, SAFARI_JOB_REVIVE_TESTDRIVE};
    case SAFARI_TOURS:
        return {PlacementId_int_safari_tour_endscrn, PlacementId_int_safari_tour_revive, SAFARI_TOUR_REVIVE_TESTDRIVE};
    case SAFARI_BUS_PARKING:
        return {PlacementId_int_safari_busparking_endscrn, PlacementId_int_safari_busparking_revive,
                SAFARI_BUSPRKNG_REVIVE_TESTDRV};
    case DRIVING_RULES:
        return {PlacementId_int_academy_endscr, PlacementId_int_academy_revive, ACADEMY_REVIVE_TESTDRIVE};
    case COPBUST:
        return {.endScreen = links::wasSuspectBusted() ? int_copbust_win : int_copbust_lose,
                .revive = int_copbust_lose};
    default: return {};
    }
}

} // namespace

std::string PlacementId_Rewards_Video;

std::string GetInterstitialPlacementIdEndScreen() { return currentPlacements().endScreen; }

std::string GetInterstitialPlacementIdRevive() { return currentPlacements().revive; }

std::string GetTestDrivelPlacementIdRevive() { return currentPlacements().testDrive; }

} // namespace kb::ZivGameConstants
