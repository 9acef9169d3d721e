#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/milestones.hpp"

#include <optional>

namespace kb {

/// A milestone on the collectibles bar: what it takes, its crate's icon, and a tick once claimed.
class SeasonalEventMilestoneUI : public Component {
public:
    Ref<ui::Image> rewardIcon;
    Ref<ui::Text> targetText;
    std::optional<RewardCrateType> reward;
    Ref<Object> claimedImage;

    /// Silver stands a third of the way along a bar `width` wide, gold two thirds; the grand prize keeps its place.
    void setData(const Milestone& milestone, int total, float width, bool claimed);
    bool IsMegaRewardAlreadyOwned() const;
    /// A tap on the marker: the grand prize once won, a crate reached and not opened, or what it will give.
    void showRewardInfoPopup();
};

/// The seasonal event's bar in a drive and on the full-screen minimap: collectibles picked up towards the grand prize
/// in thirds, its silver, gold and grand milestones, and a counter. It counts each credited pick-up, and in a drive
/// ("SeasonalEventProgressBarIngame") offers the first milestone reached and not claimed once the controls show.
class SeasonalEventProgressBar : public Component {
public:
    static constexpr auto kInGameName = "SeasonalEventProgressBarIngame";
    /// Raised by the reward popups after a claim.
    static inline Event<> UpdateUI;

    Ref<ui::Text> count;
    Ref<ui::ProgressBar> slider;
    /// Its width places the markers.
    Ref<Object> sliderRect;
    Ref<SeasonalEventMilestoneUI> silverMilestone, goldMilestone, grandPrizeMilestone;
    bool isCheckedrewardOnce = false;

    /// An Android screen whose longer side is at least 800 pixels and whose diagonal is at least 6.5 inches.
    static bool IsTablet(int width, int height, float dpi, bool android);

    void UpdateProgress();
    void UpdateUIClaimUIImage();
    void updateActualProgressBar();
    void checkMilestonesAndClaim(bool checkForEnd = false);
    void claimReward(const Milestone& reward);
    void DisplayCollectibleProgressBarActionTap();
    /// A tap on the bar, in a drive or over its map: the event's intro, told that the bar opened it.
    void OpenIntroScreen();

private:
    void onEnable() override;
    void onDisable() override;
    void updateUI(int total);
    void showCount();
    void callcheckMilestonesAndClaim();
    float barWidth() const;
};

} // namespace kb
