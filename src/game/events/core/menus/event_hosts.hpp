#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/links.hpp"

#include <string>

namespace kb {

/// The screens in which the events' menus open, and the doors that the home screen lends them.
namespace EventHosts {

/// Asked in this order; the first that is up decides.
enum class Host { None, Home, LevelSelect, Garage, Level };

/// The source that the home's recommended popup hands to what its thumbnails open.
inline constexpr auto kRecommendedSource = "recommendation_popup";

Host current();
inline bool isHome() { return current() == Host::Home; }

// Assigned by the home screen while it is up.
inline Link<void(const std::string& source)> openOpenWorld{"EventHosts::openOpenWorld"};
/// Free drive in that light, as the home's own doors start it, reported as started from `source`.
inline Link<void(FreeDriveModes light, const std::string& source)> startFreeDrive{"EventHosts::startFreeDrive"};
inline Link<void()> openGarage{"EventHosts::openGarage"};
/// The safari park, as the home's own safari button opens it.
inline Link<void(const std::string& source)> openSafari{"EventHosts::openSafari"};
/// The home's own School chapter button, with its daily-reward turn and its report.
inline Link<void()> openSchoolChapter{"EventHosts::openSchoolChapter"};
/// The arrival popups start again, as after any screen over the home closes.
inline Link<void()> restartArrivalPopups{"EventHosts::restartArrivalPopups"};
/// The academy's list, as the home's own academy button opens it.
inline Link<void()> openAcademy{"EventHosts::openAcademy"};
/// The seasonal event's intro over the home or the level list, reported as opened from `source`.
inline Link<void(const std::string& source)> openSeasonalIntro{"EventHosts::openSeasonalIntro"};
/// Bus parking's mode menu.
inline Link<void(const std::string& source)> openBusParkingMenu{"EventHosts::openBusParkingMenu"};

} // namespace EventHosts

} // namespace kb
