#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "kits/tween/tween.hpp"

#include <optional>
#include <vector>

namespace kb {

/// The progress of the reward car that the current play earns, filled by the stars flown into it. Unlocks the car
/// when the stars suffice and opens the reward popups.
class SpecialEventVehicleRewardProgressionBar : public Component {
public:
    /// Shows the School reward whatever is being played.
    bool forceShow = false;
    /// Shows the reward of this play whatever is being played, as a menu of that play does.
    std::optional<SpecialEventRewardCriteria> shownPlay;
    /// The pool of flying stars.
    std::vector<Ref<Object>> starsToFly;
    Ref<ui::Image> bgImage;
    Ref<ui::Image> fillImage;
    Ref<Object> starImage;
    Ref<ui::Text> starCountText;
    Ref<ui::Text> starMaxCountText;
    Ref<ui::ProgressBar> progressfillImage;
    Ref<ui::Text> progressPercentageText;
    /// The fill shown at no progress.
    float fillImageStartValue = 0.1f;
    /// Where the info popup was opened from, for reports.
    std::string clickSource;

    /// A star flies from there into every bar that shows.
    static void AnimateProgressBar(Vec3 from);
    void OnProgressBarClicked();
    void CheckProgressionAndOpenRewardUI();

    const SpecialEventVehicleReward& reward() const { return specialEventVehicleReward; }

private:
    static inline Event<Vec3> animateStarProgressbar;

    SpecialEventRewardCriteria rewardCriteria;
    SpecialEventVehicleReward specialEventVehicleReward;
    bool isStarAddingAnimationStarted = false;
    /// The running fill.
    Tween fillTween;
    int counter = 0;

    void onEnable() override;
    void onDisable() override;
    void show();
    void AnimateTotalStars(Vec3 from);
    Routine flyStar(Vec3 from);
    void showStars(float count);
    void showShare(float fill);
};

} // namespace kb
