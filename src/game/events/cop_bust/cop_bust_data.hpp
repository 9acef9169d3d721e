#pragma once

#include "game/data/event_parameter.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"
#include "game/events/core/event_base.hpp"

#include <array>
#include <string>
#include <vector>

namespace kb {

class Json;

namespace CopBust {
/// How a chase ended.
enum class CoPBustEndType { NONE = 0, BUSTED = 1, ESCAPED = 2 };
} // namespace CopBust

// The chases' order and the player's place in it, their tuning, placements and keys.
namespace ZivGameConstants {

extern const IntList CopBustLevelsOrder;
/// Wraps to 1 past the last chase.
extern const Property<int> NextCopBustLevel;
/// Videos that a lost chase may be continued for; remote tuning replaces it for the run.
inline int CopBustAdsCountForContinue = 1;

inline constexpr auto int_copbust_lose = "copbust_lose";
inline constexpr auto int_copbust_win = "copbust_win";
inline constexpr auto PlacementId_copbust_win_multiplier = "multiplier_copbust_win";
inline constexpr auto PlacementId_copbust_lose_multiplier = "multiplier_copbust_lose";

inline constexpr auto LAYERNAME_CopBusting = "CopBusting";
inline constexpr auto KEY_CONTINUEFROMCOPBUST = "cop_bust_AdsRemaining";

} // namespace ZivGameConstants

/// "level_no" of the chases' reports: the chase under way.
inline constexpr EventParameter ChaseLevel = kindEventParameter(0);
/// The block of its reports, which begin with the chase.
inline constexpr EventParameter kChaseBlock[] = {EventParameter::LevelType, ChaseLevel};

/// Adds the chase's remote keys to the shared tuning.
void registerCopBustData();

/// One chase: where it is played, the suspect's health and cars, and the police car that the player drives.
struct CopBustEventData : EventData {
    static constexpr auto AIVehicleIndexKeyPrefix = "CB_AIVehicleIndex_";
    /// Coins by stars less one: an escape pays the first, a bust the last.
    static constexpr std::array<int, 3> RewardCoins{150, 0, 300};

    MapConfig map = MapConfig::OpenWorld;
    /// The chase's scene, loaded over the map.
    std::string sceneName;
    /// Where it is, shown as it stands: a street's name.
    std::string description;
    std::string intoTextKey;
    int aiHealth = 2;
    /// The suspects' cars, by their catalogue ids; the chase takes them in turn.
    std::vector<std::string> aiVehicles;
    std::string playerCarName;

    const std::string& PlayerCarName() const { return playerCarName; }
    const std::string& SceneName() const { return sceneName; }
    int AIHealth() const { return aiHealth; }
    MapConfig Map() const { return map; }
    const std::string& IntroKey() const { return intoTextKey; }
    const std::string& Description() const { return description; }

    /// The suspect's car for this start, and the next one saved for the next start of this chase.
    std::string GetNextAIVehicle() const;
};

/// Every chase, as shipped in "CopBust_Data".
class CopBustEventDataCollection {
public:
    static constexpr auto kAssetName = "events/CopBust_Data.json";

    /// Reads and checks a document; a wrong one throws an error that names the file and the field.
    static CopBustEventDataCollection read(const Json& document);
    static const CopBustEventDataCollection& shipped();

    const std::vector<CopBustEventData>& LevelsData() const { return levels_; }
    /// The chase with that id; null, and a warning, if there is none.
    const CopBustEventData* GetData(int eventid) const;

private:
    std::vector<CopBustEventData> levels_;
};

} // namespace kb
