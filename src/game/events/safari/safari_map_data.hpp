#pragma once

namespace kb::ZivGameConstants {

// The safari map's ad placements: the revive's interstitial and test drive, and the revive of other play in the park.
inline constexpr auto PlacementId_int_safari_revive = "int_safari_revive";
inline constexpr auto SAFARI_REVIVE_TESTDRIVE = "safari_revive_testdrive";
inline constexpr auto PlacementId_int_bck_to_safari_revive_wldsf = "int_bck_to_safari_revive_wldsf";

} // namespace kb::ZivGameConstants
