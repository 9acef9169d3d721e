/*
 * Turns an upsell's details into one analytics event, adding the optional parts only where they
 * apply.
 */
#include "game/open_world/bonus_levels/bonus_level_upsell.hpp"

#include "game/data/analytics_labels.hpp"
#include "game/data/score_manager.hpp"

namespace kb {

AnalyticsEvent bonusLevelUpsellReport(const BonusLevelUpsell& upsell) {
    AnalyticsEvent event("display_levelend_upsell_bonus_level");
    if (upsell.comboTag) event.comboTag();
    event.add("content_name", ZivGameConstants::GetCurrentChapterName())
        .add("event_level_type", "bonus_level")
        .add("level", ScoreManager::GetUnlockedLevels() - 1)
        .action(upsell.action)
        .button(upsell.button)
        .add("text", "Bonus_Level_Gameover")
        .add("bonus_name", upsell.bonusName);
    // An empty optional leaves the field out altogether, while an optional that holds an empty
    // string is still passed on.
    if (upsell.bonusType) event.add("bonus_type", *upsell.bonusType);
    event.add("bonus_level", upsell.bonusLevel);
    return event;
}

} // namespace kb
