/*
 * Defines the ad service's shared strings, which all start empty.
 */
#include "game/data/ad_state.hpp"

namespace kb::ZivGameConstants {

std::string advertising_ID;
std::string interestitialAdSource;
std::string intPlacementIDForGetAdStatus;

} // namespace kb::ZivGameConstants
