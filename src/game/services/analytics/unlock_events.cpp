/*
 * Builds and sends the analytics events for unlocking an item and for attempting to. The public
 * functions chain calls on an AnalyticsEvent and finish with send, while the local helpers hold
 * the parts that several of them share. Unlocks and attempts are told apart by the event's name,
 * and partly by the names of their parameters. UnlockItemFirebaseEvent also passes cars and
 * chapters to AdjustEventHandler, and a chapter bought with coins sends two spending events before
 * its unlock.
 */
#include "game/services/analytics/unlock_events.hpp"

#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

constexpr const char* kUnlock = "unlock_item";
constexpr const char* kAttempt = "unlock_item_attempt";

// The part common to unlocks and attempts. "item_type" is added even when it is empty, unlike the
// others. The event comes back by reference so that the caller can go on with the chain.
AnalyticsEvent& addItem(AnalyticsEvent& event, const UnlockDetails& details) {
    return event.add("item_type", details.item_type)
        .addUnlessEmpty("source", details.source)
        .addUnlessEmpty("item_category", details.item_category)
        .addUnlessEmpty("item_name", details.item_name)
        .addUnlessEmpty("item_no", details.item_no)
        .addUnlessEmpty("type", details.type)
        .addIf(!details.iap.empty(), "iap", details.source)
        .addUnlessEmpty("count", details.count);
}

// For finished unlocks: `coins_spent` goes out here as "spend_type", whereas an attempt sends the
// same field as "coins_spent".
AnalyticsEvent& addUnlockedItem(AnalyticsEvent& event, const UnlockDetails& details) {
    return addItem(event, details)
        .addUnlessEmpty("spend_type", details.coins_spent)
        .addUnlessEmpty("color_no", details.color_no);
}

// Sends either form of a customisation option, as `name` says. `policeDecalIndex` is read only for
// police decals, so for other item types its value has no effect.
void sendOption(const char* name, const OptionDetails& option, int policeDecalIndex) {
    const int unlockedLevels = ScoreManager::GetUnlockedLevels();
    AnalyticsEvent event(name);
    // The level is one less than the number unlocked, but 1 stays 1: with 1 or 2 unlocked it
    // reports 1, and with 5 it reports 4.
    event.comboTag()
        .add("content_name", option.content_name)
        .add("level", unlockedLevels == 1 ? 1 : unlockedLevels - 1);
    event.source(option.source)
        .add("item_category", option.item_category)
        .add("item_name", option.item_name)
        .add("item_type", option.item_type);
    if (option.item_type == "police_decals")
        event.add("police_decals_name", toLower(links::policeDecalName(policeDecalIndex)));
    // `param` is itself the name of a parameter, chosen by the caller, and `param_no` is its
    // value.
    event.add("item_no", option.item_no).add(option.param, option.param_no);
    // `action` serves only as the switch between coins and videos; its own text is not sent. The
    // same `count` goes out as "count_coins" or as "count_video".
    if (option.action.empty())
        event.add("currency_type", "coins").add("count_coins", option.count).add("spend_type", option.spendType);
    else
        event.add("type", option.type).action("video").add("count_video", option.count);
    event.send();
}

// Gives the event back unsent, so that the callers can add their custom parameters after the
// common ones. An empty source is left out, but an empty name or category is still added.
AnalyticsEvent itemEvent(const char* name, const std::string& item, const std::string& category,
                         const std::string& source) {
    return AnalyticsEvent(name)
        .chapter()
        .add("item_name", item)
        .add("item_category", category)
        .addUnlessEmpty("source", source)
        .levelOrEvent();
}

} // namespace

void ZivFireBaseHelper::UnlockItemFirebaseEvent(const UnlockDetails& details, bool triggerEventParameters) {
    // Only "scratch_now" is renamed for owners of the pass; other actions are reported as they
    // came.
    const bool freeByPass = details.action == "scratch_now" && ZivGameConstants::AllAccessPassOwned;
    AnalyticsEvent event(kUnlock);
    // Has to come before the item's parameters are added, to keep the event block first.
    if (triggerEventParameters) event.eventBlock();
    addUnlockedItem(event.comboTag(), details)
        .addUnlessEmpty("action", freeByPass ? "scratch_now_all_access_pass" : details.action)
        .minimap()
        .levelOrOne()
        .add("last_chapter_played", toLower(ZivGameConstants::LastChapterPlayed))
        .chapter()
        .send();

    // These build on each other: a car with a non-empty `iap` reports both "unlock_car" and
    // "car_buy", and one without it only "unlock_car".
    if (details.item_type == "car") AdjustEventHandler::TrackEvent("unlock_car");
    if (details.item_type == "car" && !details.iap.empty()) AdjustEventHandler::TrackEvent("car_buy");
    if (details.item_type == "chapter") AdjustEventHandler::TrackEvent("unlock_chapter");
}

// A shorter form than UnlockItemFirebaseEvent: it has no combo tag, minimap or last chapter, and
// reports nothing to AdjustEventHandler.
void ZivFireBaseHelper::UnlockItemChapterUnlockFirebaseEvent(const UnlockDetails& details) {
    AnalyticsEvent event(kUnlock);
    addUnlockedItem(event, details).addUnlessEmpty("action", details.action).levelOrOne().chapter().send();
}

void ZivFireBaseHelper::ChapterBoughtWithCoinsEvents(int price, const std::string& spendType) {
    // Shared by both spending events, so that their source and amount agree.
    const AnalyticsParameters spend{{"coin_source", spendType}, {"coins", price}};
    AnalyticsEvent("total_spent_coins").chapter().level().add(spend).send();
    AnalyticsEvent("spend_virtual_currency")
        .chapter()
        .level()
        .add("item_name", "chapter")
        .add("virtual_currency_name", "coin")
        .add(spend)
        .send();
    // The price, a number above, is text here: 500 becomes "500". `spendType`, sent above as
    // "coin_source", now goes out as "spend_type". Designated initialisers must follow the order
    // in which UnlockDetails declares its fields.
    UnlockItemChapterUnlockFirebaseEvent({.item_type = "chapter",
                                          .source = "home",
                                          .item_name = ZivGameConstants::currentContentName(),
                                          .type = "chapter_coins",
                                          .count = std::to_string(price),
                                          .coins_spent = spendType});
}

// The caller may give another event name; the parameters stay the same. `popup` is reported here
// and not by the unlock functions.
void ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(const UnlockDetails& details, const std::string& event_name) {
    AnalyticsEvent event(event_name);
    addItem(event.comboTag(), details)
        .addUnlessEmpty("coins_spent", details.coins_spent)
        .addUnlessEmpty("popup", details.popup)
        .addUnlessEmpty("color_no", details.color_no)
        .minimap()
        .action(details.action)
        .levelOrOne()
        .chapter()
        .send();
}

// The decal index counts from 0 where `param_no` counts from 1: option 3 looks up index 2.
void ZivFireBaseHelper::SelectCustomizationOptionEvent(const OptionDetails& option) {
    sendOption(kUnlock, option, option.param_no - 1);
}

void ZivFireBaseHelper::SelectCustomizationOptionItemAttempEvent(const OptionDetails& option) {
    sendOption(kAttempt, option, option.item_no);
}

void ZivFirebaseEventsManager::UnlockItem(const std::string& itemName, const std::string& itemCategory,
                                          const std::string& source, const AnalyticsParameters& customParameters) {
    itemEvent(kUnlock, itemName, itemCategory, source).add(customParameters).send();
}

void ZivFirebaseEventsManager::UnlockItemAttempt(const std::string& itemName, const std::string& itemCategory,
                                                 const std::string& source,
                                                 const AnalyticsParameters& customParameters) {
    itemEvent(kAttempt, itemName, itemCategory, source).add(customParameters).send();
}

void ZivFirebaseEventsManager::UnlockItemEventCustom(const AnalyticsParameters& customParameters,
                                                     UnlockStage isAttemptOrUnlockOrBoth) {
    // Builds a new event on each call, so Both sends two separate events with the same custom
    // parameters.
    const auto send = [&](const char* name) {
        AnalyticsEvent(name).eventBlock().chapter().level().add(customParameters).theme().send();
    };
    // Each test rules out only the opposite stage, which lets Both pass the two of them, with the
    // attempt sent first.
    if (isAttemptOrUnlockOrBoth != UnlockStage::Unlock) send(kAttempt);
    if (isAttemptOrUnlockOrBoth != UnlockStage::Attempt) send(kUnlock);
}

} // namespace kb
