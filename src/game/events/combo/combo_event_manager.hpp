#pragma once

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/fwd.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_offers.hpp"
#include "game/events/combo/combo_event_data.hpp"
#include "game/events/core/milestones.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

class SpecialEventSelectionScreen;

/// Stars gained in the last combo level, which the progress bar counts up and then clears. A stored value
/// outside what one level gains reads as none.
inline constexpr Saved<int> ComboEventScore{"ComboEventScore", 0, Range<int>{0, 3}, Flush::Later};

/// The player's way through the current combo run: levels played (level n is open once n - 1 are), the best
/// stars of each, and what every milestone event keeps. Saved at every change.
class ComboEventProgression : public MilestoneProgress {
public:
    ComboEventProgression() : MilestoneProgress(kComboMilestoneKeys) {}

    int levelsPlayed = 0;
    std::vector<int> starsEarned;

    /// Loads the run of `data`, starting it again first when the saved id is another. A saved list of stars is
    /// fitted to the levels (padded with 0, or cut), stars to 0..3 and the levels played to the levels.
    void TryLoadingProgression(const ComboEventData& data);
    void SaveProgression() const;
    /// The zero list for that many levels: "0,0,0".
    static std::string zeroStars(int levels);

    void IncreaseLevelsPlayed();
    void UnlockAllLevels();
};

/// Runs the combo event from start-up to exit: its data and the served rewards, the progression, the stars the
/// win screens report, and the answers the level list, the bar and the reward popups ask for.
class ComboEventManager : public Component {
public:
    static inline Ref<ComboEventManager> instance;

    /// The combo level last started, from 1, for which the win screens report their stars.
    int levelNumberBeingPlayed = 0;
    /// The list's pictures of the levels, from the list that starts a level until that level's star panel takes them
    /// over: those drawn outlast the level's loading screen, and the list opens over the level without drawing them
    /// again beside it.
    std::vector<TexturePtr> listPictures;
    ComboEventData comboEventData;
    ComboEventProgression progression;

    SPECIAL_EVENT_TYPE ComboEventType() const { return comboEventData.comboEventType; }
    int GetMaxLevels() const { return static_cast<int>(comboEventData.levelData.size()); }
    /// Null, logged, for a number outside the run.
    const ComboLevelData* GetLevel(int levelNumber) const;
    int GetStarsEarnedForLevel(int levelNumber) const;
    std::string GetLevelIcon(int levelNumber) const;
    /// The kind's name in the player's language: "Bus parking".
    std::string GetLevelTypeText(int levelNumber) const;
    int GetTotalStarsEarned() const;
    int GetMaxStars() const { return comboEventData.rewardData.GetMaxRequired(); }
    const MilestoneList& GetComboEventRewards() const { return comboEventData.rewardData; }
    int GetLevelsPlayed() const { return progression.levelsPlayed; }
    bool isLevelOpen(int levelNumber) const { return progression.levelsPlayed >= levelNumber - 1; }

    bool isRewardClaimedForRewardType(RewardCrateType type) const { return progression.isClaimed(type); }
    bool isRewardPopupShown(RewardCrateType type) const { return progression.isShown(type); }
    bool IsActualMegaRewardClaimed() const;
    void RewardPopupShown(RewardCrateType type);
    void RewardClaimed(RewardCrateType type);
    MegaRewardCar megaRewardCar() const { return comboEventData.rewardData.megaRewardCar(); }
    bool isMegaRewardVehicleIsOwned() const;

    /// Records a finished combo level: a level with no stars yet counts as played, and a better result keeps its
    /// stars and leaves the gain in `ComboEventScore` for the bar.
    void AddStarsForLevel(int levelNumber, int starsEarned);
    /// Every level open, for the developers' panel.
    void UnlockAllLevels();
    /// The event's name while a combo level or its list is up (or, with `considerFrom`, just left for the open
    /// world); else empty.
    std::string GetComboEventName(bool considerFrom) const;
    /// Applies a served rewards document to the running data, whole or not at all. A refused one is not kept in
    /// place of the copy last applied, which would otherwise fail at the next start and start the run again.
    void applyRewards(const std::string& json);
    /// The list has been opened once.
    void SetFtueShown();

    /// Opens the list in `mode`: at once with the safari pack on the device, else once it has downloaded, the
    /// safari bus given then. Every way into the run comes here. `chooseVehicle`, when set, picks the car in place
    /// of that and may keep the list shut by answering false, which after a download also leaves the pack
    /// unrecorded; it hears whether the pack was just downloaded.
    static void LoadComboEventLevelSelect(const std::string& source, LoadMode mode,
                                          std::function<bool(bool downloaded)> chooseVehicle = {},
                                          std::function<void()> downloadEnded = {});
    /// The list as the events' panel opens it for the host that is up, which its back button returns to: the safari
    /// map on the device and a safari vehicle chosen first, the panel's back doing nothing while the map downloads.
    static void OpenFromEventSelection(SpecialEventSelectionScreen& panel);
    /// The list's own choice of car: the safari bus to a player without it, or after the park's pack was updated.
    /// Always answers true.
    static bool giveSafariBus(bool downloaded);
    /// Offers combo level `levelNo` on its kind's intro, whose Play starts it under the combo's type; Later goes
    /// back to the list when `loadLevelSelectOnLaterButton`, else just closes the intro.
    void StartLevel(int levelNo, bool loadLevelSelectOnLaterButton);
    /// An intro opened by `StartLevel` serves the run no more.
    static void endIntroHost();
    /// An intro of one of the run's kinds is up.
    static bool isIntroUp();

    /// The asset, read and checked once.
    static const ComboEventData& shipped();

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
    /// A won event is a combo level's when it runs under the combo's type.
    void levelWon(int stars);

    AppliedRewards appliedRewards_{ZivGameConstants::ComboRewardEventData};
};

/// The combo manager's links: the served rewards, the running event's name and the way back to its list.
void linkComboEvent();
/// Whether the list is up, for the screens beneath.
void linkComboLevelSelect();
/// Makes the milestone popups that serve no other event the combo event's.
void linkComboMilestonePopups();

} // namespace kb
