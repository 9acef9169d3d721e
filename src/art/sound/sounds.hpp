#pragma once

#include <array>
#include <string_view>

/// The resource names of the game's `AudioClip`s: `source.clip = AudioClip::named(sounds::kTap)`.
/// The playlist's music is "Track_1" to "Track_7".
namespace kb::art::sounds {

/// The three loops of an engine. `low` (coasting) and `high` (under load) are tuned for pitches of 1 to 2.5.
struct EngineSet {
    std::string_view idle;
    std::string_view low;
    std::string_view high;
};
inline constexpr EngineSet kBusEngine{"Sound/BusIdle", "Sound/BusLow", "Sound/BusHigh"};
inline constexpr EngineSet kCarEngine{"Sound/CarIdle", "Sound/CarLow", "Sound/CarHigh"};
inline constexpr EngineSet kSportEngine{"Sound/SportIdle", "Sound/SportLow", "Sound/SportHigh"};

// Vehicles and the street.
inline constexpr std::string_view kGearUp = "Sound/GearUp";
inline constexpr std::string_view kGearDown = "Sound/GearDown";
inline constexpr std::string_view kAirBrake = "Sound/AirBrake";
inline constexpr std::string_view kBusDoorOpen = "Sound/BusDoorOpen";
inline constexpr std::string_view kBusDoorClose = "Sound/BusDoorClose";
inline constexpr std::string_view kCarDoorOpen = "Sound/CarDoorOpen";
inline constexpr std::string_view kCarDoorClose = "Sound/CarDoorClose";
inline constexpr std::string_view kIndicatorTick = "Sound/IndicatorTick";
inline constexpr std::string_view kCarHorn = "Sound/CarHorn";
inline constexpr std::string_view kBusHorn = "Sound/BusHorn";
inline constexpr std::string_view kCrash = "Sound/Crash";
inline constexpr std::string_view kPropHit = "Sound/PropHit";
inline constexpr std::string_view kSirenRise = "Sound/SirenRise";
inline constexpr std::string_view kBeltChime = "Sound/BeltChime";
inline constexpr std::string_view kBeltClick = "Sound/BeltClick";

// Loops.
inline constexpr std::string_view kSiren = "Sound/Siren";
inline constexpr std::string_view kSkid = "Sound/Skid";
inline constexpr std::string_view kGravel = "Sound/Gravel";
inline constexpr std::string_view kCrossingBell = "Sound/CrossingBell";

// The police: radio lines over the pull-over, the chase's calls and chatter, and its two endings.
inline constexpr std::array<std::string_view, 3> kPoliceRadio{"Sound/PoliceRadio1", "Sound/PoliceRadio2",
                                                              "Sound/PoliceRadio3"};
inline constexpr std::array<std::string_view, 2> kChaseStart{"Sound/ChaseStart1", "Sound/ChaseStart2"};
inline constexpr std::array<std::string_view, 4> kChaseChatter{"Sound/ChaseChatter1", "Sound/ChaseChatter2",
                                                               "Sound/ChaseChatter3", "Sound/ChaseChatter4"};
inline constexpr std::array<std::string_view, 2> kBustedTracks{"Music/Busted1", "Music/Busted2"};
inline constexpr std::array<std::string_view, 2> kEscapedTracks{"Music/Escaped1", "Music/Escaped2"};

// Screens.
inline constexpr std::string_view kTap = "Sound/Tap";
inline constexpr std::string_view kCoin = "Sound/Coin";
inline constexpr std::string_view kCoinSplash = "Sound/CoinSplash";
inline constexpr std::string_view kCoinsCounted = "Sound/CoinsCounted";
inline constexpr std::string_view kStar = "Sound/Star";
inline constexpr std::string_view kWin = "Sound/Win";
inline constexpr std::string_view kLose = "Sound/Lose";
inline constexpr std::string_view kNotice = "Sound/Notice";
inline constexpr std::string_view kWarning = "Sound/Warning";
inline constexpr std::string_view kLocked = "Sound/Locked";
/// A destination set on the map.
inline constexpr std::string_view kMapMark = "Sound/MapMark";
/// A crate's lid thrown open.
inline constexpr std::string_view kCrateOpen = "Sound/CrateOpen";
/// A coin rubbed over a card, a short loop.
inline constexpr std::string_view kScratch = "Sound/Scratch";

// Music.
inline constexpr std::string_view kMenuMusic = "Music/Menu";
inline constexpr std::array<std::string_view, 2> kMapMusic{"Music/Town", "Music/Evening"};

} // namespace kb::art::sounds

namespace kb::art {

/// Adds every sound to the resources. None is synthesised until it is heard.
void registerSounds();

} // namespace kb::art
