#pragma once

#include "game/services/analytics/analytics_event.hpp"

// The "unlock_item" and "unlock_item_attempt" events, in the forms that the screens send them.
namespace kb {

/// Texts left empty are left out of the event.
struct UnlockDetails {
    std::string action;
    std::string item_type;
    std::string source;
    std::string item_category;
    std::string item_name;
    std::string item_no;
    std::string color_no;
    std::string type;
    std::string count;
    /// When it is not empty, "iap" is reported, with the value of `source`.
    std::string iap;
    std::string coins_spent;
    /// For an attempt only.
    std::string popup;
};

/// A customisation option, paid for with videos if `action` is not empty, and otherwise with coins.
struct OptionDetails {
    std::string param;
    int param_no = 0;
    std::string content_name;
    std::string item_type;
    std::string source;
    std::string item_category;
    std::string item_name;
    int item_no = 0;
    std::string type;
    int count = 0;
    std::string action;
    std::string spendType;
};

namespace ZivFireBaseHelper {

/// With `triggerEventParameters` the event block comes first. Also reports cars and chapters for attribution.
void UnlockItemFirebaseEvent(const UnlockDetails& details, bool triggerEventParameters = false);
void UnlockItemChapterUnlockFirebaseEvent(const UnlockDetails& details);
/// A chapter bought with coins from the home: the coins spent, the currency spent and the chapter's unlock.
void ChapterBoughtWithCoinsEvents(int price, const std::string& spendType);
void UnlockItemAttemptFirebaseEvent(const UnlockDetails& details,
                                    const std::string& event_name = "unlock_item_attempt");
void SelectCustomizationOptionEvent(const OptionDetails& option);
void SelectCustomizationOptionItemAttempEvent(const OptionDetails& option);

} // namespace ZivFireBaseHelper

namespace ZivFirebaseEventsManager {

enum class UnlockStage { Attempt, Unlock, Both };

void UnlockItem(const std::string& itemName, const std::string& itemCategory, const std::string& source,
                const AnalyticsParameters& customParameters = {});
void UnlockItemAttempt(const std::string& itemName, const std::string& itemCategory, const std::string& source,
                       const AnalyticsParameters& customParameters = {});
void UnlockItemEventCustom(const AnalyticsParameters& customParameters, UnlockStage isAttemptOrUnlockOrBoth);

} // namespace ZivFirebaseEventsManager
} // namespace kb
