/*
 * Reports the app's start to analytics, then puts tuning values in place in two layers: shipped
 * chapter prices first, a downloaded JSON document over them. The download runs as a routine, so
 * the game goes on with the shipped prices until the answer arrives. Values that the document
 * lacks or that can't be used are passed over one by one, so one bad entry doesn't spoil the rest.
 */
#include "game/data/ziv_dynamic.hpp"

#include "engine/core/scene.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/documents.hpp"
#include "game/data/links.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/text_values.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "platform/http.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

void resetChapterPrices() {
    for (const ChapterConfig* chapter : ChapterConfig::all()) keys::chapterPrice(chapter->mode) = chapter->UnlockCoins;
}

/// Replaces the entries that `source` has readable values for, and numbers in `range`; the list keeps its length.
template <class T>
void overlay(std::vector<T>& list, const Json& source, std::optional<T> (*parse)(const std::string&),
             std::optional<Range<int>> range = std::nullopt) {
    // The loop runs over the built-in list, so extra entries in the document are ignored. For
    // amounts, {100, 200, 300} overlaid with 150 and -5 becomes {150, 200, 300}: -5 is out of
    // range and the third entry is missing.
    for (int i = 0; i < std::ssize(list); ++i) {
        if (!source[i]) continue;
        const std::optional<T> value = parse(textOf(source[i]));
        // The range is one of whole numbers, so the check is compiled only for lists of `int`; a
        // list of texts has no such comparison.
        if constexpr (std::same_as<T, int>) {
            if (value && range && !range->holds(*value)) continue;
        }
        if (value) list[i] = *value;
    }
}

} // namespace

void ZivDynamic::onAwake() { claimPersistentInstance(instance, this); }

void ZivDynamic::onStart() {
    // None of these events is sent here: each goes out when the next one is begun.
    ++session_count;
    links::setUserProperty("session_count", std::to_string(session_count));
    links::logEventParameter("app_open", "tap", "tap", false);
    ++session_count;
    links::logEventParameter("session_count", "Count", session_count.get(), false);
    links::logEventParameter("install_day", "Day_Count", DateMaster::returnDays(), false);
    links::logEventParameter("gameplay", "gplay_count", gameplay_count.get(), false);

    // The defaults must come before the download is started, or they could overwrite what it
    // brings.
    LoadDefaultValues();
    run(LoadDynamicData());
}

void ZivDynamic::LoadDefaultValues() {
    resetChapterPrices();
    // Must follow the reset, which writes a price for each configured chapter and would replace
    // this one.
    keys::chapterPrice(GameMode::FREE_DRIVE) = UnlockFreeDrive_Coins;
}

Routine ZivDynamic::LoadDynamicData() {
    // Without a connection the routine ends here and the values stay as they are; it does not try
    // again.
    if (!isInternetAvailable()) co_return;
    const platform::HttpRequest request = platform::http().get(dynamicDataLink);
    co_await request.finished();
    if (request.ok()) applyDocument(request.body());
}

void ZivDynamic::applyDocument(const std::string& text) {
    const Json result = parseOrAbsent(text, "dynamic values")["result"];
    // Returns before anything is changed, so a document without a "result" object leaves the
    // present prices alone.
    if (!result.isObject()) return;
    // Prices from an earlier document are dropped before the rows are applied; a later reset would
    // wipe out any price that a row had just set.
    resetChapterPrices();

    const Json extras = result["extras"];
    for (const TuningRow& row : remoteKeys::dynamicExtras()) {
        // A row whose key is not in the document is not applied, so its value stays.
        if (extras.has(row.key())) row.apply(textOf(extras[row.key()]));
    }
    overlay(InterimScreenAnalyticsUpsellOrder, extras["interim_screen_upsell_order"], parseText);
    // Assigned after the overlay, so that it takes the merged list and not the built-in one.
    GetInterimScreenAnalyticsUpsellOrder = InterimScreenAnalyticsUpsellOrder;
    overlay(Rewards, result["prizes"]["rewards"], parseInt, tuned::kAmount);
    overlay(DoubleCoinsIncrement, result["prizes"]["doublecoins_increment"], parseInt, tuned::kAmount);
    overlay(PopularCars, extras["popular_cars"], parseText);
}

} // namespace kb
