#pragma once

#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/milestones.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kb {

class ComboEventProgressionUIManager;

/// A milestone on the star bar: the stars it takes, its crate's icon, and a tick once claimed. Tapped, it opens what
/// the milestone stands at: the grand prize's car already won, the crate to open, or what the milestone gives.
class ComboEventMilestoneUI : public Component {
public:
    Ref<ui::Image> rewardIcon;
    Ref<ui::Text> targetText;
    Ref<Object> claimedImage;
    /// The bar it stands on, which opens its popup.
    Ref<ComboEventProgressionUIManager> bar;
    std::optional<RewardCrateType> reward;
    bool isRewardClaimed = false;

    void setData(const Milestone& milestone, bool claimed);
    void showRewardInfoPopup();

private:
    void onUpdate() override;
};

/// The combo event's star bar: from no stars to the grand prize in thirds, the silver, gold and grand milestones on
/// it, and a counter. Opened after a level that won new stars it counts them up, then offers the first milestone
/// reached and not claimed. On the list it shows the event's details, or their end once the grand prize is claimed;
/// in a level ("ProgressionUnitIngame") it is the way to the list.
class ComboEventProgressionUIManager : public Component {
public:
    static constexpr float kCountUpSeconds = 1;
    static inline Ref<ComboEventProgressionUIManager> instance;

    bool isIngameProgressbarUImanager = false;
    Ref<ui::ProgressBar> progressbar;
    /// The prompt to collect stars, while none is earned.
    Ref<Object> collectText;
    Ref<ui::Text> maxStarsToCollect;
    Ref<ComboEventMilestoneUI> silverMilestone, goldMilestone, grandPrizeMilestone;
    Ref<Object> handle;
    Ref<Object> eventDetails, eventCompletedDetails;
    /// Its reward popup: the list's, or the level's.
    Ref<Object> rewardPopup;
    bool isProgressionStarsAdded = false;
    int totalStars = 0;

    void updateUI();
    /// After a claim: the ticks, and the end of the event once the grand prize is claimed.
    void updateCrateUiInProgressBar();
    void updateActualProgressBar(int stars);
    void animateTotalStars(int gain);
    void checkMilestonesAndClaim();
    void claimReward(const Milestone& reward);
    /// Over the level, once the new stars are shown.
    void OpenLevelSelect();
    /// Makes its popup the current one and shows it.
    void openRewardPopup();

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;
    void fillMilestones(bool ticksOnly);
    void showCount(int stars, bool settled);

    /// In a combo level, the list's pictures that the run handed on.
    std::vector<TexturePtr> listPictures_;
};

} // namespace kb
