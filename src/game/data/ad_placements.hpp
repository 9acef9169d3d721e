/*
 * Lists the ad placement ids as constants, grouped into interstitials, rewarded videos and
 * test-drive offers. One writable string carries the placement of the next rewarded video, and
 * three functions choose an id by the running level kind. The constants are plain character
 * pointers, so compare their text through a string type: == between two of them compares
 * addresses.
 */
#pragma once

#include <string>

namespace kb::ZivGameConstants {

// Interstitials.

inline constexpr auto PlacementId_int_ow_ingame_safari = "int_ow_ingame_safari";
// The automatic ads have separate ids for safari and ow, apart from the ordinary ingame ids of
// both.
inline constexpr auto PlacementId_safari_cruise_auto_ads = "int_safari_ingame_auto_ads";
inline constexpr auto PlacementId_ow_cruise_auto_ads = "int_ow_ingame_auto_ads";
// Each of the four chapter groups that start here has an ingame, an end screen, a feature promo
// and a revive id.
inline constexpr auto PlacementId_int_school_duty_ingame = "int_schoolduty_ingame";
inline constexpr auto PlacementId_int_school_duty_endscrn = "int_schoolduty_endscrn";
inline constexpr auto PlacementId_int_school_duty_feature_promo = "int_schoolduty_feature_promo";
inline constexpr auto PlacementId_int_school_duty_revive = "int_schoolduty_revive";
inline constexpr auto PlacementId_int_field_trip_ingame = "int_fieldtrips_ingame";
inline constexpr auto PlacementId_int_field_trip_endscrn = "int_fieldtrips_endscrn";
inline constexpr auto PlacementId_int_field_trip_feature_promo = "int_fieldtrips_feature_promo";
inline constexpr auto PlacementId_int_field_trip_revive = "int_fieldtrips_revive";
inline constexpr auto PlacementId_int_drive_teacher_ingame = "int_driveteachers_ingame";
inline constexpr auto PlacementId_int_drive_teacher_endscrn = "int_driveteachers_endscrn";
// Breaks the pattern of its group: the text starts with int_teachers, not int_driveteachers, so
// ids cannot be built from a common chapter prefix.
inline constexpr auto PlacementId_int_drive_teacher_feature_promo = "int_teachers_feature_promo";
inline constexpr auto PlacementId_int_drive_teacher_revive = "int_driveteachers_revive";
inline constexpr auto PlacementId_int_vip_spcl_ingame = "int_vipspecials_ingame";
inline constexpr auto PlacementId_int_vip_spcl_endscrn = "int_vipspecials_endscrn";
inline constexpr auto PlacementId_int_vip_spcl_feature_promo = "int_vipspecials_feature_promo";
inline constexpr auto PlacementId_int_vip_spcl_revive = "int_vipspecials_revive";
inline constexpr auto PlacementId_int_ow_revive = "int_ow_revive";
inline constexpr auto PlacementId_int_int_ow_ingame = "int_ow_ingame";
// The bonus level has only ingame and end screen ids, with no revive or feature promo beside them.
inline constexpr auto PlacementId_int_bonus_level_ingame = "int_bonus_level_ingame";
inline constexpr auto PlacementId_int_bonus_level_endscrn = "int_bonus_level_endscrn";
inline constexpr auto PlacementId_int_home_entry_pass_timer = "int_home_entry_pass_timer";
inline constexpr auto PlacementId_int_scratchcard_collect_coins = "int_scratchcard_collect_coins";
inline constexpr auto PlacementId_int_freecrate_collect_coins = "int_freecrate_collect_coins";
inline constexpr auto PlacementId_int_vipcrate_collect_coins = "int_vipcrate_collect_coins";

// Rewarded videos.

inline constexpr auto PlacementId_field_collect_no_coins = "field_collect_no_coins";
inline constexpr auto PlacementId_teacher_collect_no_coins = "teacher_collect_no_coins";
inline constexpr auto PlacementId_vip_collect_no_coins = "vip_collect_no_coins";
inline constexpr auto PlacementId_garage_car_no_coins = "garage_car_unlock_no_coins";
// The text shares no word with the constant's name, so a search for one will not find the other.
inline constexpr auto PlacementId_rbp_no_coins = "insufficient_currency_store";
inline constexpr auto PlacementId_garage_color_no_coins = "garage_color_no_coins";
// The spectrum has its own id, separate from the plain colours; the neon pair below is split in
// the same way.
inline constexpr auto PlacementId_garage_color_spectrum_no_coins = "garage_color_spectrum_no_coins";
inline constexpr auto PlacementId_garage_neon_no_coins = "garage_neon_no_coins";
inline constexpr auto PlacementId_garage_neon_spectrum_no_coins = "garage_neon_spectrum_no_coins";
inline constexpr auto PlacementId_garage_decal_no_coins = "garage_decal_no_coins";
inline constexpr auto PlacementId_garage_police_decal_no_coins = "garage_police_decals_no_coins";
inline constexpr auto PlacementId_garage_rims_no_coins = "garage_rims_no_coins";
inline constexpr auto PlacementId_garage_spoiler_no_coins = "garage_spolier_no_coins";
// Here too the name and the text differ: the id speaks of a chapter car unlock.
inline constexpr auto PlacementId_Interim_vehicle_upsell = "chapter_car_unlock_no_coins";
inline constexpr auto PlacementId_Endscreen_car_upsell_NoCoins = "endscreen_car_unlock_no_coins";

// Test-drive offers on the revive screens.

inline constexpr auto SCHOOLDUTY_REVIVE_TESTDRIVE = "school_duty_revive_testdrive";
inline constexpr auto OW_REVIVE_TESTDRIVE = "ow_revive_testdrive";

// An empty name asks the ad service for its default placement.

/// Screens write the placement of the rewarded video that they are about to ask for.
extern std::string PlacementId_Rewards_Video;
inline constexpr auto PlacementId_Intrestitial = "";
inline constexpr auto PlacementId_car_customization_decal_video = "";
inline constexpr auto PlacementId_car_customization_neon_video = "";
inline constexpr auto PlacementId_car_customization_rim_video = "";
inline constexpr auto PlacementId_car_customization_spoiler_video = "";

// The placement that suits the current game mode or the running special event.

std::string GetInterstitialPlacementIdEndScreen();
// Reads the kind's ad table directly, without the override that the end screen allows.
std::string GetInterstitialPlacementIdRevive();
std::string GetTestDrivelPlacementIdRevive();

} // namespace kb::ZivGameConstants
