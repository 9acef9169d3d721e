#pragma once

#include "engine/core/json.hpp"
#include "game/data/game_enums.hpp"
#include "game/events/core/milestones.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// Where the combo's progression and its served rewards keep their milestones.
inline constexpr MilestoneEventKeys kComboMilestoneKeys{.name = "combo",
                                                        .keyPrefix = "ComboEvent",
                                                        .requiredField = "starsRequired",
                                                        .paymentTypeField = "comboRewardType"};

/// One level of the combo run: an event of another kind, started by that kind's loader.
struct ComboLevelData {
    /// `CUSTOM_OPEN_WORLD_EVENT` for a city event, `CUSTOM_SAFARI_EVENT` for a safari one.
    SPECIAL_EVENT_TYPE eventType = SPECIAL_EVENT_TYPE::NONE;
    SPECIAL_EVENT_SUB_TYPE subEventType = SPECIAL_EVENT_SUB_TYPE::NONE;
    /// The picture of its button on the level list.
    std::string levelIcon;
    /// The id of the event in its kind's own document.
    int levelToLoad = 0;
    /// The level within it; trips only, the other kinds start their level 1.
    int subLevelToLoad = 1;
};

/// The reward popups' text keys.
struct ComboEventLocalisationData {
    std::vector<std::string> distanceLocalisation;
    std::string goldenInfoCrateTittleKey;
    std::string silverInfoCrateTittleKey;
    std::string supremeInfoCrateTittleKey;
    std::string vehicleInfoCrateTittleKey;
    std::string vehicleInfoCratewinPhrase1Key;
    std::string vehicleInfoCratewinPhrase2Key;
    std::string letsplay;
    std::string letsDrive;
    std::string continuePlaying;
    std::string silverAndGoldAndVehicleOpen_claimCrateTittleKey;
    std::string silverOpenCrateWinmsgKey;
    std::string goldOpenCrateWinmsgKey;
    std::string supremeOpenCrateWinmsgKey;
    std::string vehicleClaimCrateWinmsgKey;
    std::string vehicleAlreadyOwnTittleKey;

    /// Every key, for the check that each has its texts.
    std::vector<const std::string*> keys() const;
};

/// Whether a kind's document has that event, and for trips that level.
using ComboEventExists = std::function<bool(SPECIAL_EVENT_SUB_TYPE kind, int eventId, int levelNo)>;
using IsCatalogueCar = std::function<bool(const std::string& car)>;

/// The combo event: its levels in play order (level n is entry n - 1), its star milestones (the last names the
/// mega reward) and its texts. The served rewards document overwrites the id, the type and the milestones.
struct ComboEventData {
    static constexpr const char* kAssetName = "events/ComboEventData.json";

    int eventId = 0;
    /// What `sPECIAL_EVENT_TYPE` holds while a combo level runs, by which every screen knows one.
    SPECIAL_EVENT_TYPE comboEventType = SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT;
    std::string eventName;
    std::string vehicleToRewardIcon;
    std::vector<ComboLevelData> levelData;
    MilestoneList rewardData;
    ComboEventLocalisationData localisationData;

    /// Reads and checks the asset: at least one level, each a kind the run starts and an event that `exists`,
    /// milestones with a silver and a gold crate, vehicles that `isCar` knows. A wrong one throws a
    /// `DocumentError` naming the file and the field.
    static ComboEventData read(const Json& asset, const ComboEventExists& exists, const IsCatalogueCar& isCar);

    /// Applies a served rewards document whole, or, logged, not at all: a text that is not an object, arrays
    /// longer than the asset's, a crate type outside the four, no silver or gold left, a type that is not a
    /// city or safari one, a car outside the catalogue. The empty text changes nothing. False when refused.
    bool SetRewardsJson(const std::string& text, const IsCatalogueCar& isCar);
};

/// Whether the run can start that pair of type and kind.
bool isComboLevelKind(SPECIAL_EVENT_TYPE type, SPECIAL_EVENT_SUB_TYPE kind);

} // namespace kb
