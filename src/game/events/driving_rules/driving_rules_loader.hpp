#pragma once

#include "engine/render/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/links.hpp"
#include "game/events/core/levels_progression.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"

#include <functional>
#include <string>

namespace kb {

/// The academy's stars and coins, from the lives lost and the rules broken. Stateless: it reads the level and the
/// tuning when asked.
class DrivingRulesEventResult {
public:
    /// How a drive ended: the health left of the full health, and the rules broken.
    struct Outcome {
        int health = 0, fullHealth = 0, rulesBroken = 0;
    };
    /// The running level's.
    static Outcome outcome();
    static int stars(const Outcome& drive);
    static int total(int starCount, const Outcome& drive);

    /// Three for a clean drive; one past either threshold; else two. Also kept as the run's stars of the event.
    static int CalculateStars();
    static int CalculateBaseReward(int starCount);
    static int LostRewardBecauseOfDamage();
    static int LostRewardBecauseOfRules();
    /// The base less both losses, never below 0. Also kept as the run's coins of the event.
    static int CalculateTotalReward(int starCount);
};

/// The academy's levels and what the player has done in them, for the whole run of the game.
class DrivingRulesEventRegisterManager {
public:
    static DrivingRulesEventRegisterManager& Instance();

    const DrivingRulesEventDataCollection& DrivingRuleEventData() const { return collection_; }
    LevelsProgression& progression() { return progression_; }

    int GetMaxLevels() const { return static_cast<int>(collection_.LevelsData().size()); }
    void IncrementLevelPlayed() { progression_.IncreaseLevelsPlayed(); }
    int GetLevelsPlayed() const { return progression_.GetLevelsPlayed(); }
    bool IsWelcomPopupShown() const { return progression_.IsWelcomPopupShown(); }
    void WelcomPopupShown() { progression_.WelcomPopupShown(); }
    int GetStarsEarnedForLevel(int levelNumber) const { return progression_.GetStarsEarnedForLevel(levelNumber); }
    void AddStarsForLevel(int levelNumber, int stars) { progression_.AddStarsForLevel(levelNumber, stars); }
    void UnlockAll() { progression_.UnlockAllLevels(); }
    /// Reads the record again, as after the saved values changed under it.
    void reload();

    /// Once an install, as the academy is first opened: drops the progress keys of the old stunt levels.
    static void migrateStuntKeys();

private:
    DrivingRulesEventRegisterManager();

    const DrivingRulesEventDataCollection& collection_;
    LevelsProgression progression_;
};

/// Starts an academy level: puts the player in a bus the academy allows, writes the run's state, and loads the map
/// and the level behind the loading screen. It holds no scene, so that it outlives the loads it starts.
class DrivingRulesEventLoader {
public:
    /// False if nothing was started: offline without the all-access pass (the level list's notice shows), or an
    /// event or level that the collection lacks, which is logged.
    static bool LoadEvent(int eventId, int levelNo, const std::string& source);
    /// Makes the current vehicle one that the academy allows: the one the player kept for it when unlocked, or
    /// the default bus. A test drive in another vehicle ends.
    static void ResetVehicleToBus();

    static inline const DrivingRulesEventData* DrivingRulesEventControlData = nullptr;
};

/// The picture of a rule's sign by its name ("stop", "seat_belt"), as the scenes paint it; null for no such sign.
inline Link<TexturePtr(const std::string&)> academyRuleIcon{"academyRuleIcon"};

/// Opens the academy's level list, alone, saying where from.
void LoadDrivingRulesScene(const std::string& source);
/// The same, from wherever the player is: a drive left for the list from an event list or an event button is
/// reported as given up, and the list's back leads back to free drive.
void ShowDrivingRulesLevelSelect(const std::string& source);

} // namespace kb
