#pragma once

#include "game/events/core/milestone_popups.hpp"

namespace kb {

/// The seasonal event's milestone popups: the reward popups, served by the seasonal event's row. One copy, in the
/// in-level UI, which the bar's markers and the pick-ups open.
struct SeasonalEventRewardUIHandler {
    static inline Ref<ComboEventRewardUiHandler> instance;
    static const MilestonePopupEvent kEvent;
    /// What its reports name as their "source".
    static constexpr auto kSource = "ingame";

    /// A milestone just reached: its crate to open, or the grand prize claimed and shown.
    static void ClaimRewardUI(RewardCrateType type);
    static bool isUIActive();
    /// The reports' name of the milestone now shown: "GOLD_crate_unlocked"; empty without the popups.
    static std::string crateLabel();
};

/// The reward popups' part of the seasonal event's links.
void linkSeasonalRewardPopups();

} // namespace kb
