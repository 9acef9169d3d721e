#pragma once

#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/combo/milestones.hpp"

#include <vector>

namespace kb {

class ItemCollector;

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

/// What a milestone of the combo event gives, in one of four popups: what it will give, the crate reached to open,
/// what the opened crate or the grand prize pays with claim, double by video and let's drive, and the grand prize's
/// car already won. The list and the level each hold one; the star bar makes one current and fills it.
class ComboEventRewardUiHandler : public Component {
public:
    static inline Ref<ComboEventRewardUiHandler> instance;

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
    Routine DisableClaimPopupAfterDelay(int multiplier);
    Routine megaRewrdCollection(int blueprints);
    void report(const char* event, const std::string& buttonName) const;
    void reportClaim(const std::string& action, bool video) const;
    void holdLevel(bool held) const;
};

} // namespace kb
