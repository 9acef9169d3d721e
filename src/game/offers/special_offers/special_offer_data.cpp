/*
 * Turns the special-offer JSON into plain structs and answers questions of time about an offer. An
 * object passes from parse to read, which sends each entry of the list through readOffer; a
 * DocumentError thrown on the way comes back to parse, which logs it and gives no document. A
 * missing or mistyped field falls back to empty or zero, while a coin amount out of range refuses
 * the document whole. Time left is counted on the clock of the free gift when that system exists.
 */
#include "game/offers/special_offers/special_offer_data.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/data/documents.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace kb {
namespace {

// A number in place of a text reads as empty too, so users of these fields test for emptiness.
std::string text(const Json& fields, std::string_view name) {
    const Json value = fields[name];
    return value.isText() ? value.asText() : "";
}

int integer(const Json& fields, std::string_view name) {
    const Json value = fields[name];
    if (!value.isNumber()) return 0;
    const double number = value.asDouble();
    constexpr double kLargest = std::numeric_limits<int>::max();
    // The range is tested before the cast, since casting a double that no int can hold is
    // undefined. So 2.9 gives 2, and 3000000000 gives 0.
    return std::isfinite(number) && std::abs(number) <= kLargest ? static_cast<int>(number) : 0;
}

/// Coins that a sum could hold: an offer that says more is no offer the game could mean.
int coins(const Json& fields, std::string_view name) {
    const Json value = fields[name];
    if (!value.isNumber()) return 0;
    const double amount = value.asDouble();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(amount >= tuned::kAmount.least && amount <= tuned::kAmount.most))
        value.fail(fmt::format("expected a number from {} to {}", tuned::kAmount.least, tuned::kAmount.most));
    return static_cast<int>(amount);
}

float real(const Json& fields, std::string_view name) {
    const Json value = fields[name];
    const double number = value.isNumber() ? value.asDouble() : 0;
    return std::isfinite(number) ? static_cast<float>(number) : 0;
}

Offer readOffer(const Json& fields) {
    Offer offer;
    // A creative whose URL is missing still takes its place as an empty entry: the indexes below
    // count positions in this list, and dropping one would shift those after it.
    if (fields["creative_list"].isArray())
        for (const Json& creative : fields["creative_list"].items(SpecialOfferData::kMostCreatives))
            offer.creative_list.push_back({.creative_url = text(creative, "creative_url")});
    offer.offer_type = text(fields, "offer_type");
    offer.original_iap_id = text(fields, "original_iap_id");
    offer.offer_iap_id = text(fields, "offer_iap_id");
    offer.offer_coins = coins(fields, "offer_coins");
    offer.original_coins = coins(fields, "original_coins");
    offer.original_value = text(fields, "original_value");
    offer.offer_percentage = integer(fields, "offer_percentage");
    offer.end_time = text(fields, "end_time");
    offer.special_offer_creative_index = integer(fields, "special_offer_creative_index");
    offer.home_creative_index = integer(fields, "home_creative_index");
    offer.store_creative_index = integer(fields, "store_creative_index");
    offer.endscreen_creative_index = integer(fields, "endscreen_creative_index");
    offer.not_enough_coins_popup_item_creative_index = integer(fields, "not_enough_coins_popup_item_creative_index");
    offer.not_enough_coins_popup_content_creative_index =
        integer(fields, "not_enough_coins_popup_content_creative_index");
    offer.offer_iap_name = text(fields, "offer_iap_name");
    offer.offer_benefit_tag_text_key = text(fields, "offer_benefit_tag_text_key");
    offer.benefit_creative_index = integer(fields, "benefit_creative_index");
    offer.background_creative_index = integer(fields, "background_creative_index");
    offer.bottom_panel_creative_index = integer(fields, "bottom_panel_creative_index");
    offer.timer_creative_index = integer(fields, "timer_creative_index");
    offer.fullScreen_benefit_index = integer(fields, "fullScreen_benefit_index");
    offer.banner_tag_text_key = text(fields, "banner_tag_text_key");
    return offer;
}

} // namespace

Clock::TimePoint offerClockNow() { return RewardSystem::instance ? RewardSystem::instance->now : Clock::utcNow(); }

std::optional<Clock::TimePoint> Offer::getEndDate() const { return RewardTimes::parse(end_time); }

std::chrono::milliseconds Offer::GetTimeLeft() const {
    const std::optional<Clock::TimePoint> end = getEndDate();
    // An unreadable end gives one millisecond below zero, which isCurrent treats like an end
    // already past.
    return end ? *end - offerClockNow() : std::chrono::milliseconds(-1);
}

// While end times are ignored the end is not even parsed, so an offer with an unreadable end is
// current too.
bool Offer::isCurrent() const { return SpecialOffer::IgnoreOfferEndTime || GetTimeLeft().count() > 0; }

bool Offer::isExclusive() const { return offer_type == "exclusive"; }

std::chrono::milliseconds SpecialOfferData::getFrequency() const {
    // An hour is 3,600,000 milliseconds, so 0.5 gives 1,800,000. A negative frequency counts as 0,
    // no wait at all.
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::max(popup_frequency, 0.0f) * 3'600'000.0));
}

std::optional<SpecialOfferData> SpecialOfferData::parse(const std::string& text, const std::string& name) {
    const Json document = parseOrAbsent(text, name);
    // Valid JSON of another kind, such as a list, is turned away here without a warning from this
    // function.
    if (!document.isObject()) return std::nullopt;
    try {
        return read(document);
    } catch (const DocumentError& error) {
        Log::warn("{}", error.what());
        return std::nullopt;
    }
}

SpecialOfferData SpecialOfferData::read(const Json& document) {
    SpecialOfferData data;
    data.popup_frequency = real(document, "popup_frequency");
    data.store_special_offer_button_creative_url = text(document, "store_special_offer_button_creative_url");
    data.home_special_offer_button_creative_url = text(document, "home_special_offer_button_creative_url");
    data.fullScreenBG_url = text(document, "fullScreenBG_url");
    data.bottomBanner_url = text(document, "bottomBanner_url");
    data.timerImage_url = text(document, "timerImage_url");
    if (document["offer_list"].isArray())
        for (const Json& offer : document["offer_list"].items(kMostOffers))
            if (offer.isObject()) data.offer_list.push_back(readOffer(offer));
    return data;
}

} // namespace kb
