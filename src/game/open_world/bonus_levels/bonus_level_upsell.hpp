#pragma once

#include "game/services/analytics/analytics_event.hpp"

#include <optional>
#include <string>

namespace kb {

/// The level end's offer of a bonus level or a fun level, shown or tapped.
struct BonusLevelUpsell {
    /// The combo or seasonal event's name leads while one runs.
    bool comboTag = true;
    /// "shown", or "tap" with the button's name.
    std::string action = "shown";
    std::string button;
    std::string bonusName;
    /// A fun level's type; a bonus level has none.
    std::optional<std::string> bonusType;
    int bonusLevel = 1;
};

/// "display_levelend_upsell_bonus_level" as far as the level offered: the event's name, "content_name" (the chapter's
/// name as it is), "event_level_type" "bonus_level", "level" (the unlocked levels less one), "action", "button_name"
/// unless there is none, "text", "bonus_name", "bonus_type" where there is one, and "bonus_level". The caller adds
/// what follows and the source, and sends it.
AnalyticsEvent bonusLevelUpsellReport(const BonusLevelUpsell& upsell);

} // namespace kb
