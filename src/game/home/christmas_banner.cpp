/*
 * Both components read the number of hunts won once, as they wake, and dress or destroy themselves
 * by it, so a later win shows only at the next wake.
 */
#include "game/home/christmas_banner.hpp"

#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/christmas_progress.hpp"

#include <string>

namespace kb {

void ChristmasEventBanner::onAwake() {
    isEventCompleted = ChristmasKinds::completed() == ChristmasKinds::kCount;
    // Leaves before the panels are touched; without hideOnComplete the banner stays and shows the
    // unlocked one.
    if (hideOnComplete && isEventCompleted) return object().destroy();
    setActiveIfAny(unlockedPanel, isEventCompleted);
    setActiveIfAny(lockedPanel, !isEventCompleted);
    if (!isEventCompleted && rewardText) rewardText->setKey(rewardTextKey, {std::to_string(ChristmasKinds::kCount)});
}

void ChristmasEventProgress::onAwake() {
    const int won = ChristmasKinds::completed();
    if (won == ChristmasKinds::kCount) return object().destroy();
    // The cast keeps the fraction: 3 won of 10 gives 0.3, not 0.
    if (progressBar) progressBar->value = static_cast<float>(won) / ChristmasKinds::kCount;
    if (progressText)
        progressText->setKey(progressTextKey, {std::to_string(won), std::to_string(ChristmasKinds::kCount)});
}

} // namespace kb
