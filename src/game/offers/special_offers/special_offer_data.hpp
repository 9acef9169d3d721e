#pragma once

#include "engine/core/time.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kb {

class Json;

struct CreativeData {
    std::string creative_url;
};

/// One offer of the document. A field that is missing or of the wrong kind keeps its default.
struct Offer {
    std::vector<CreativeData> creative_list;
    /// "discount", "bonus" or "exclusive"; cards show anything else as a bonus.
    std::string offer_type;
    /// The product of the regular pack that the offer stands against.
    std::string original_iap_id;
    /// The product of the offer's own pack, by which every screen names the offer.
    std::string offer_iap_id;
    int offer_coins = 0;
    int original_coins = 0;
    std::string original_value;
    int offer_percentage = 0;
    std::string end_time;
    // Creative indexes count from 1 in `creative_list`; 0 names none.
    int special_offer_creative_index = 0;
    int home_creative_index = 0;
    int store_creative_index = 0;
    int endscreen_creative_index = 0;
    int not_enough_coins_popup_item_creative_index = 0;
    int not_enough_coins_popup_content_creative_index = 0;
    /// An offer without a name gets no pictures and makes no offer available by itself.
    std::string offer_iap_name;
    std::string offer_benefit_tag_text_key;
    int benefit_creative_index = 0;
    int background_creative_index = 0;
    int bottom_panel_creative_index = 0;
    int timer_creative_index = 0;
    int fullScreen_benefit_index = 0;
    std::string banner_tag_text_key;

    /// None for an end that can't be read, which counts as ended.
    std::optional<Clock::TimePoint> getEndDate() const;
    /// Negative once it has ended.
    std::chrono::milliseconds GetTimeLeft() const;
    /// Its time left is above zero, or end times are ignored.
    bool isCurrent() const;
    bool isExclusive() const;
};

/// The special-offer document.
struct SpecialOfferData {
    /// Each offer keeps its pictures: a longer list is refused whole, as is an offer of more coins than a sum holds.
    static constexpr int kMostOffers = 32;
    static constexpr int kMostCreatives = 32;

    /// Hours between two openings of the automatic offer popup.
    float popup_frequency = 0;
    std::string store_special_offer_button_creative_url;
    std::string home_special_offer_button_creative_url;
    std::string fullScreenBG_url, bottomBanner_url, timerImage_url;
    /// The order of list screens and the numbering of the kept pictures.
    std::vector<Offer> offer_list;

    std::chrono::milliseconds getFrequency() const;

    /// None for a text that is no JSON object, or one that the game could not offer.
    static std::optional<SpecialOfferData> parse(const std::string& text, const std::string& name);
    /// Throws a `DocumentError` naming the field of what `parse` refuses.
    static SpecialOfferData read(const Json& document);
};

/// The clock of the offers, the free gift's.
Clock::TimePoint offerClockNow();

} // namespace kb
