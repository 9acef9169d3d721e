#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_document.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/services/service_links.hpp"

#include <functional>
#include <optional>
#include <span>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kb {

class AnalyticsEvent;

/// One zoo job or tour: a passenger of the park taken from a start marker to one or two destinations. Jobs and tours
/// are the same record; what tells them apart is their row in `zooMissionKinds()`.
struct ZooMissionEventData : EventData {
    struct ZooMissionEventLevelData {
        int levelNo = 1;
        /// Its name in the reports.
        std::string levelName;
        /// The place named on the toast and in the reports.
        std::string destinationIconName;
        /// The passenger climbs out at the last stop before the win.
        bool hasExitAnimation = false;
        std::string carToLoad;
        /// The start marker's name, and the destinations' in the order they are visited: names of the park's places.
        std::string startPoint;
        std::vector<std::string> destinations;
        /// The destinations' names as the toast shows them: text keys.
        std::vector<std::string> destinationlocalisation;
        /// A picture resource; the car's portrait when the document names none.
        std::string carToLoadImage;
        /// Who may ride, by template name; the saved index picks one.
        std::vector<std::string> passengers;
        /// Index into the kind's three passenger types.
        int passengerType = 0;
        std::string eventDescriptionLocalisation;
        std::string eventDestinationLocalisation;
    };
    using Level = ZooMissionEventLevelData;

    int noOfLevelsInThisLevelType = 0;
    std::vector<Level> levels;

    const Level* GetSpecialEventIndex(int levelNo) const { return levelNumbered(levels, levelNo); }

    static const EventDocumentFormat<ZooMissionEventData> kDocument;
};

using ZooMissionCollection = EventDataCollection<ZooMissionEventData>;

/// What a job differs from a tour in.
struct ZooMissionKind {
    SPECIAL_EVENT_SUB_TYPE sub;
    /// The pack's document of its missions.
    const char* document;
    /// "safari_job", "safari_tours".
    const char* levelType;
    std::array<const char*, 3> passengerTypes;
    /// Lives, tuned.
    const Saved<int>* maxDamage;
    const IntList* rewards;
    /// The stars of a run whose health is somehow above the maximum.
    int starsAboveMaximum;
    /// The intro's heading, and what its report and the ads call the intro.
    const char* introTitle;
    /// The placements of its revive by video, alone and inside the combo event.
    const char* revivePlacement;
    const char* comboRevivePlacement;
    /// The source of its markers on the park.
    const char* markerSource;
    /// Why the drive under way ends, in the reports, when its intro's Play is taken from an event list.
    const char* playNowEndReason;
    /// Whether its intro's Play, served for a run of levels, gives the run's source as "source_type".
    bool runPlayNamesSourceType;

    /// The name of a passenger type of this kind; empty for an index outside the three.
    std::string passengerTypeName(int index) const;
};

/// Jobs first, then tours.
std::span<const ZooMissionKind> zooMissionKinds();
/// The kind's row; null for a sub-type that is neither a job nor a tour.
const ZooMissionKind* zooMissionKind(SPECIAL_EVENT_SUB_TYPE sub);
/// The running mission's row, or null.
const ZooMissionKind* runningZooMission();

/// Begins the "display_level_intro" of a park's intro that serves a run of levels (the combo's list), as the run's
/// row has it: the run's event, "content_name" "safari", the event's id as "level_no", the level type, the shown or
/// tapped button, and the run's source, which a Play gives as "source_type" when `playNamesSourceType`. The caller
/// adds what its kind reports besides and sends it.
void beginParkIntroRunReport(AnalyticsEvent& report, const char* levelType, int eventId, const std::string& buttonName,
                             bool playNamesSourceType);

/// Reads a document of missions, checked as every event document is and further: every field there, places that
/// `isPlace` knows, cars that `isCar` knows, one or two destinations each named on the toast, and passenger types
/// of the three. A wrong one throws an error that names the file and the field.
ZooMissionCollection readZooMissions(const Json& document, const std::function<bool(const std::string&)>& isPlace,
                                     const std::function<bool(const std::string&)>& isCar);
/// The kind of park mission whose tables a special event's sub-type plays by.
ZooPassengerTypes zooPassengerTypeOf(SPECIAL_EVENT_SUB_TYPE sub);
/// The missions of a kind, as the safari pack brought them; empty until it has.
const ZooMissionCollection& zooMissions(SPECIAL_EVENT_SUB_TYPE sub);
void provideZooMissions(SPECIAL_EVENT_SUB_TYPE sub, ZooMissionCollection missions);
/// That mission's level, or null, logged.
const ZooMissionEventData::Level* zooMissionLevel(SPECIAL_EVENT_SUB_TYPE sub, int eventId, int levelNo);
/// The running mission's level, or null.
const ZooMissionEventData::Level* runningZooMissionLevel();

/// The reports' record of a mission: its level 1.
std::optional<links::EventLevel> zooEventLevel(SPECIAL_EVENT_SUB_TYPE sub, int eventId);

/// The stars and coins of the running mission, from the level's health left and the kind's maximum.
class ZooMissionResult final : public IEventResult {
public:
    explicit ZooMissionResult(const ZooMissionKind& kind) : kind_(kind) {}

    int CalculateStars() override;
    int CalculateTotalReward(int starCount) override;
    int CalculateBaseReward(int starCount) override;
    /// The health lost on the way, never below 0.
    int healthLost() const;

    /// The rules, from the health left and the kind's maximum: 1 and 2 give as many stars, anything else 3, but
    /// health above the maximum gives the kind's own; the fare for the stars less 20 a life lost, and at least 10.
    static int stars(const ZooMissionKind& kind, int health, int maximum);
    static int baseReward(const ZooMissionKind& kind, int stars);
    static int total(const ZooMissionKind& kind, int stars, int livesLost);

private:
    const ZooMissionKind& kind_;
};

/// One run of a job or a tour; `Sub` keeps the two kinds' registrations apart.
template <SPECIAL_EVENT_SUB_TYPE Sub> class ZooMissionEventManager final : public EventManagerOf<ZooMissionEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Starts a job or a tour on the safari park, by day.
class ZooMissionLoader {
public:
    /// Offline without the pass, or for an id or level the kind lacks, nothing changes and it says false.
    static bool LoadEvent(SPECIAL_EVENT_SUB_TYPE sub, int eventId, int levelNo, const std::string& source);
};

/// Saved per passenger type and mission: offered or won ("completed" on arrival, then 1).
SavedAt<int> zooMissionPlayedKey(const std::string& passengerType, int eventId);
/// The index of the passenger who rides a mission, shared by jobs and tours.
SavedAt<int> zooMissionPassengerKey(int eventId, int levelNo);
/// Who rides this start of the level: the one after the last to ride, round the level's passengers, from the first
/// when none has ridden or the saved index names none of them. The index is saved.
std::string nextZooPassenger(int eventId, const ZooMissionEventData::Level& level);

namespace ZivGameConstants {

inline bool isZooJobsMission() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB; }
inline bool isZooTourMission() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS; }

// Coins for one, two and three stars of a job and of a tour.
inline const IntList ZooJobsRewards = {100, 175, 250};
inline const IntList ZooTourRewards = {100, 175, 250};
// Hits that a job's and a tour's bus survive.
inline constexpr Saved<int> Jobs_Mission_Damage{"Jobs_Mission_Damage", 3, tuned::kHits, Flush::Later};
inline constexpr Saved<int> Tours_Mission_Damage{"Tours_Mission_Damage", 3, tuned::kHits, Flush::Later};
// Coins that the tours and jobs pay at most and at least, and by the level of each kind of passenger, kept as tuned.
inline constexpr Saved<int> Tour_Max_Reward{"Tour_Max_Reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Tour_Min_Reward{"Tour_Min_Reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Jobs_Max_Reward{"Jobs_Max_Reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Jobs_Min_Reward{"Jobs_Min_Reward", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Stdt_lvl_1_Reward{"Safari_Stdt_lvl_1_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Stdt_lvl_2_Reward{"Safari_Stdt_lvl_2_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Stdt_lvl_3_Reward{"Safari_Stdt_lvl_3_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Stdt_lvl_4_Reward{"Safari_Stdt_lvl_4_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_trst_lvl_1_Reward{"Safari_trst_lvl_1_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_trst_lvl_2_Reward{"Safari_trst_lvl_2_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_trst_lvl_3_Reward{"Safari_trst_lvl_3_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_teach_lvl_1_Reward{"Safari_teach_lvl_1_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_teach_lvl_2_Reward{"Safari_teach_lvl_2_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_teach_lvl_3_Reward{"Safari_teach_lvl_3_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_ZooKp_lvl_1_Reward{"Safari_ZooKp_lvl_1_reward", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_ZooKp_lvl_2_Reward{"Safari_ZooKp_lvl_2_reward", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_vet_lvl_1_Reward{"Safari_vet_lvl_1_reward", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_vet_lvl_2_Reward{"Safari_vet_lvl_2_reward", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Rangr_lvl_1_Reward{"Safari_Rangr_lvl_1_reward", 600, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Safari_Rangr_lvl_2_Reward{"Safari_Rangr_lvl_2_reward", 600, tuned::kAmount, Flush::Later};

// The tours' and jobs' ad placements: their end and revive screens, the results' multipliers, the losses' repairs, the
// revive's test drives, and the revives of a mission left for the map.
inline constexpr auto PlacementId_int_safari_tour_endscrn = "int_safari_tour_endscrn";
inline constexpr auto PlacementId_int_safari_job_endscrn = "int_safari_job_endscrn";
inline constexpr auto PlacementId_int_safari_tour_revive = "int_safari_tour_revive";
inline constexpr auto PlacementId_int_safari_job_revive = "int_safari_job_revive";
inline constexpr auto PlacementId_safari_tour_rwd_mltpr_endscr = "safari_tour_rwd_mltpr_endscr";
inline constexpr auto PlacementId_safari_job_rwd_mltpr_endscr = "safari_job_rwd_mltpr_endscr";
inline constexpr auto PlacementId_safari_tour_fix_now_lose = "safari_tour_fix_now_lose";
inline constexpr auto PlacementId_safari_job_fix_now_lose = "safari_job_fix_now_lose";
inline constexpr auto SAFARI_JOB_REVIVE_TESTDRIVE = "safari_job_revive_testdrive";
inline constexpr auto SAFARI_TOUR_REVIVE_TESTDRIVE = "safari_tour_revive_testdrive";
inline constexpr auto PlacementId_int_bck_to_animal_revive_wldsf = "int_safari_DAE_revive";
inline constexpr auto PlacementId_revive_wildlife_safari = "revive_wildlife_safari";
inline constexpr auto PlacementId_testdrive_wildlife_safari = "testdrive_wildlife_safari";
inline constexpr auto PlacementId_revive_minimap_wldlf_safari = "revive_minimap_wldlf_safari";
inline constexpr auto PlacementId_testdrive_minimap_wldlf_safari = "rv_safari_DAE_revive_testdrive";

} // namespace ZivGameConstants
} // namespace kb
