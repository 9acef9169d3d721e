#pragma once

#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/milestones.hpp"

#include <string>
#include <vector>

namespace kb {

class ItemCollector;
inline namespace CrateSystem {
enum class CRATE_TYPE_TO_RETURN;
}

/// The four popups of a milestone, and which of their widgets each shows.
enum class PopupType { INFO, OPEN, CLAIM, ALREADY_WON };
enum class InfoPopupSubType { CRATE, VEHICLE, NONE };
enum class OpenPopupSubType { CRATE, NONE };
enum class ClaimPopupSubType { CRATE, VEHICLE, NONE };
enum class AlreadyWonPopupSubType { VEHICLE, NONE };

/// A row of the visibility table: the widgets shown for one combination of the selectors.
struct UiReferencesForEnabling {
    PopupType popupType = PopupType::INFO;
    InfoPopupSubType infoPopupSubType = InfoPopupSubType::NONE;
    OpenPopupSubType openPopupSubType = OpenPopupSubType::NONE;
    ClaimPopupSubType claimPopupSubType = ClaimPopupSubType::NONE;
    AlreadyWonPopupSubType alreadyWonPopupSubType = AlreadyWonPopupSubType::NONE;
    std::vector<Ref<Object>> Uis;
};

/// A line of coins or of blueprints: its count, and the object shown or hidden with it.
struct RewardLine {
    Ref<ui::Text> value;
    Ref<Object> line;
};

/// The widgets of one popup that show what a milestone pays: coins, blueprints, and the plus between them.
struct RewardLines {
    RewardLine coins;
    RewardLine blueprints;
    Ref<Object> plus;
};

struct InfoPopupUis {
    RewardLines lines;
    Ref<ui::Text> starValue, tittle;
    Ref<ui::Image> crate;
    RewardLine megaRbp;
    Ref<ui::Image> vehcileImage;
    Ref<ui::Text> winMsg1, winMsg2, winMsgStarCount, greenButtonText;
    /// Silver, gold, supreme.
    std::vector<TexturePtr> crateSprites;
    Ref<Object> winMsgParentForVehicle;
};

struct AlreadyWonPopupUis {
    Ref<ui::Text> tittle, winMsg, greenButtonText;
    Ref<ui::Image> vehcileImage;
};

struct OpenPopupUis {
    Ref<ui::Text> tittle1, tittle2, winMsg;
    Ref<ui::Image> crate;
};

struct ClaimPopupUis {
    Ref<Object> coinAnimationPos, rbpAnimationPos, rbpAnimationMegaPos;
    Ref<ui::Text> tittle1, tittle2, winMsg, greenButtonText;
    RewardLines lines;
    RewardLine megaRbp;
    Ref<ui::Image> vehcileImage;
    Ref<ui::Button> claimButton, doubleButton;
    Ref<Object> coinHud, rbpHud, laterButton;
};

/// The words of a milestone's popups, which each event's data names alike.
struct MilestonePopupKeys {
    std::string silverInfoCrateTittleKey, goldenInfoCrateTittleKey, supremeInfoCrateTittleKey;
    std::string vehicleInfoCrateTittleKey, vehicleInfoCratewinPhrase1Key, vehicleInfoCratewinPhrase2Key;
    std::string letsplay, letsDrive, continuePlaying, vehicleAlreadyOwnTittleKey;
    std::string silverAndGoldAndVehicleOpen_claimCrateTittleKey;
    std::string silverOpenCrateWinmsgKey, goldOpenCrateWinmsgKey, supremeOpenCrateWinmsgKey;
    std::string vehicleClaimCrateWinmsgKey;

    template <class Words> static MilestonePopupKeys of(const Words& words) {
        return {words.silverInfoCrateTittleKey,
                words.goldenInfoCrateTittleKey,
                words.supremeInfoCrateTittleKey,
                words.vehicleInfoCrateTittleKey,
                words.vehicleInfoCratewinPhrase1Key,
                words.vehicleInfoCratewinPhrase2Key,
                words.letsplay,
                words.letsDrive,
                words.continuePlaying,
                words.vehicleAlreadyOwnTittleKey,
                words.silverAndGoldAndVehicleOpen_claimCrateTittleKey,
                words.silverOpenCrateWinmsgKey,
                words.goldOpenCrateWinmsgKey,
                words.supremeOpenCrateWinmsgKey,
                words.vehicleClaimCrateWinmsgKey};
    }
};

class ComboEventRewardUiHandler;

/// What the events whose milestones the reward popups pay differ in: where their milestones, claims and car come
/// from, how they are reported, and the few steps one takes that the other does not.
struct MilestonePopupEvent {
    /// The popups of this event that the entry calls reach.
    Ref<ComboEventRewardUiHandler>* current;
    /// Null while the event's manager is missing.
    const MilestoneList* (*milestones)();
    MilestonePopupKeys (*keys)();
    bool (*isClaimed)(RewardCrateType type);
    void (*claim)(RewardCrateType type);
    bool (*carOwned)();
    MegaRewardCar (*car)();
    /// The event's bar, after a claim.
    void (*refreshBar)();
    std::string (*eventName)();
    /// The reports' "content_name".
    std::string (*contentName)();
    /// What a doubled claim's "unlock_item_attempt" counts as "count_coins".
    int (*attemptCount)(RewardCrateType type);
    /// Starts the running level again in the won car, which is now the current one.
    void (*driveInLevel)();
    /// The dress of the crates that the popups open.
    CRATE_TYPE_TO_RETURN dress;
    /// Set when the player chooses to drive the won car.
    bool* letsDriveFlag = nullptr;
    /// Before the garage opens on the won car.
    void (*beforeGarage)() = nullptr;
    /// Hides the event's bar in a level, once its supreme prize is claimed or its grand prize's blueprints are paid.
    void (*hideBar)() = nullptr;
    /// The grand prize's info title and claim message name its blueprints.
    bool blueprintsInGrandWords = false;
    /// The grand prize's claim is left by let's drive or later alone, each also reported as a congratulation.
    bool congratulations = false;
    /// The driving controls go as a crate is offered and come back with its contents, whatever else is open.
    bool drivingUiWithCrate = false;
    /// Let's drive acts once for a popup.
    bool drivesOnce = false;
    /// The close of a crate to open reports the claim popup's event.
    bool openCloseReportsClaim = false;
};

/// What a milestone of the combo event gives, in one of four popups: what it will give, the crate reached to open,
/// what the opened crate or the grand prize pays with claim, double by video and let's drive, and the grand prize's
/// car already won. The list and the level each hold one; the star bar makes one current and fills it. The seasonal
/// event's popups are the same, served by its row (`serve`).
class ComboEventRewardUiHandler : public Component {
public:
    static inline Ref<ComboEventRewardUiHandler> instance;
    /// The event that popups pay the milestones of unless they serve another: the combo event's, once it is linked.
    static inline const MilestonePopupEvent* unserved = nullptr;

    /// The event whose milestones these popups pay.
    const MilestonePopupEvent* event = unserved;
    /// The reports' "source".
    std::string source = "event_level_select_screen";

    std::vector<UiReferencesForEnabling> uiReferencesForEnabling;
    InfoPopupUis infoPopupUis;
    AlreadyWonPopupUis alreadyWonPopupUis;
    OpenPopupUis openPopupUis;
    ClaimPopupUis claimPopupUis;
    Ref<ui::Button> greenActionButton;
    Ref<ui::Button> closeButton;
    Ref<ItemCollector> itemCollector, rbpCollector;
    /// The milestone that opening and claiming act on.
    RewardCrateType rewardToClaim = RewardCrateType::SILVER;
    RewardCrateType currentCrateOpened = RewardCrateType::SILVER;
    /// The grand prize's car, as the popups show it.
    TexturePtr vehicleToRewardIcon;

    static void SetInstanceForRewardUI(Object& popup);
    /// Makes these popups the given event's, and its current ones.
    void serve(const MilestonePopupEvent& served);
    /// A milestone just reached: its crate to open, or the grand prize claimed and shown, owned or not.
    void ClaimRewardUI(RewardCrateType type);
    /// Whether a popup is up.
    bool isUIActive() const;
    void EnableRequiredUis(PopupType popupType, InfoPopupSubType info, OpenPopupSubType open, ClaimPopupSubType claim,
                           AlreadyWonPopupSubType alreadyWon);
    void AssignTheDatForForInfoUi(RewardCrateType type);
    void AssignTheDatForForOpenUi(RewardCrateType type);
    void AssignDataForForClaimUi(RewardCrateType type);

    void TapToOpenCrate();
    void ClaimTheCoins();
    void DoubleClaimTheCoins();
    void DriveTheCar();
    void DisableUI();
    /// Claim and double again, after a video that did not pay.
    void restoreClaim();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void bindClose(std::function<void()> action);
    void bindGreen(std::function<void()> action);
    void bindLater(std::function<void()> action);
    void showLines(const RewardLines& lines, const Milestone& milestone);
    void showMegaBlueprints(RewardLine line, RewardLines* plusOf);
    void crateOpened();
    void flyIn(const Milestone& milestone);
    /// Claims the milestone and pays its prize, `multiplier` times over, in one save.
    void claimAndPay(int multiplier);
    /// Claims the milestone and owes its prize, `multiplier` times over: false if it was claimed already.
    bool claimAndOwe(int multiplier);
    /// Pays what the claim owes, in one save.
    static void payClaimOwed();
    /// A doubling video has claimed the milestone, and its close is to pay it.
    bool doubleOwed_ = false;
    Routine DisableClaimPopupAfterDelay();
    /// Flies in the grand prize's blueprints, paid with its claim.
    Routine megaRewrdCollection();
    void congratulate(const std::string& buttonName) const;
    const Milestone* milestoneOf(RewardCrateType type) const;
    bool driveTheCarCalled = false;
    void report(const char* event, const std::string& buttonName) const;
    void reportClaim(const std::string& action, bool video) const;
    void holdLevel(bool held) const;
};

} // namespace kb
