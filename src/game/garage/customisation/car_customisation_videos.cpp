/*
 * Turns rewarded videos into unlocked options on a car. The public methods pack the request into a
 * VideoFlow and hand it to watchVideo, which works out the ad placement and the labels for
 * analytics, then asks for the ad with callbacks that hold a copy of the flow. A paid video
 * reaches videoWatched or neonSpectrumVideoWatched, which lower a saved counter and, once it runs
 * out, unlock, put on and select the option. A video that can't be shown goes to
 * reportMissingVideo. The counter outlives the request, so the videos of one option can be spread
 * over many visits.
 */
#include "engine/core/strings.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/garage_links.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/unlock_events.hpp"

namespace kb {

using Kind = CustomiseOptions;
using namespace ZivGameConstants;

/// One video asked for an option, and what it reports.
struct CarCustomisation::VideoFlow {
    // A reference, copied along with the flow into the ad callbacks, so the row must outlive the
    // ad.
    const OptionKind& row;
    // Counted from zero. The reports add one, so option 0 goes out as 1.
    int number = 0;
    /// The neon spectrum counts its videos apart, and reports itself otherwise.
    bool isNeonSpectrum = false;
    // This and the two texts below stay empty in a caller's flow; watchVideo fills them in.
    std::string placement;
    std::string source;
    /// The placement as it is reported.
    std::string location;
};

namespace {

// Null while no panel is up, so each use tests it. It is looked up afresh because the panel can go
// away between asking for a video and being paid for it.
CustomisationPanel* panel() { return CustomisationPanel::instance.get(); }

std::string chapterName() { return toLower(GetCurrentChapterName()); }

} // namespace

void CarCustomisation::WatchVideoToSetOption(int number, CustomiseOptions kind) {
    // Colours take their own way round because the factory colour needs no video. A kind without a
    // row asks for nothing.
    if (kind == Kind::COLORS) return WatchVideoToSetColor(number);
    if (const OptionKind* row = optionKind(kind)) watchVideo({.row = *row, .number = number});
}

void CarCustomisation::WatchVideoToSetColor(int number) {
    // The factory colour costs nothing.
    if (number == 0) {
        // Number 0 goes straight on the car and becomes the selected colour, with no ad, no
        // counter and no report.
        SetColorMaterial(0);
        selectedColorNumber = 0;
        return;
    }
    // The row is dereferenced untested here and in the methods below, so optionKind must know each
    // of the kinds they name.
    watchVideo({.row = *optionKind(Kind::COLORS), .number = number});
}

void CarCustomisation::WatchVideoToSetDecal(int number) {
    watchVideo({.row = *optionKind(Kind::DECALS), .number = number});
}
void CarCustomisation::WatchVideoToSetRims(int number) {
    watchVideo({.row = *optionKind(Kind::RIMS), .number = number});
}
void CarCustomisation::WatchVideoToSetSpoiler(int number) {
    watchVideo({.row = *optionKind(Kind::SPOILERS), .number = number});
}
void CarCustomisation::WatchVideoToSetNeon(int number) {
    watchVideo({.row = *optionKind(Kind::NEONS), .number = number});
}
void CarCustomisation::WatchVideoToSetPoliceDecal(int number) {
    watchVideo({.row = *optionKind(Kind::POLICE_DECAL), .number = number});
}

void CarCustomisation::UnlockNeonSpectrumByVideo() {
    // It borrows the neon row for its placement and source, and the flag sends the paid video to
    // the handler that keeps the spectrum's separate count.
    watchVideo({.row = *optionKind(Kind::NEONS), .number = neonSpectrumNumber(), .isNeonSpectrum = true});
}

void CarCustomisation::watchVideo(const VideoFlow& asked) {
    // Copied because the texts are filled in below, and because the callbacks need a flow that
    // lives on after the caller's is gone.
    VideoFlow flow = asked;
    const OptionKind& row = flow.row;
    const bool atLevelEnd = links::isLevelEndScreenUp();
    // The suffix needs both a row that has such a placement and the level's end screen. A row
    // without one keeps its plain placement there too.
    flow.placement = std::string(row.placement) + (row.hasLevelEndPlacement && atLevelEnd ? "_levelend" : "");
    flow.source = sourceText(row.videoSource, true);
    switch (row.videoSource) {
    case OptionSource::ByScene:
        // For these rows the location follows the source text, not the placement: "levelend" gives
        // the placement with its suffix, "catalogue" the bare placement, and another source an
        // empty text. Other rows report the placement exactly as it was asked for.
        flow.location = flow.source == "levelend"    ? std::string(row.placement) + "_levelend"
                        : flow.source == "catalogue" ? std::string(row.placement)
                                                     : "";
        break;
    default: flow.location = flow.placement;
    }

    // The callbacks run later, when the car may be gone, so each tests this reference before
    // touching it.
    const Ref<CarCustomisation> self = this;
    RewardedVideo request{.placement = flow.placement,
                          .onWatched =
                              [self, flow](AdsType watched) {
                                  if (!self) return;
                                  // Must come before videoWatched, which would count the video
                                  // against an ordinary neon option and its price.
                                  if (flow.isNeonSpectrum) return self->neonSpectrumVideoWatched(watched);
                                  self->videoWatched(flow, watched);
                              },
                          .onNoVideo =
                              [self, flow] {
                                  if (self) self->reportMissingVideo(flow, false);
                              },
                          .onOffline =
                              [self, flow] {
                                  if (self) self->reportMissingVideo(flow, true);
                              }};
    // The palette has to go back to the neon that was selected before when the spectrum's video
    // pays nothing. Other options leave this callback unset.
    if (flow.isNeonSpectrum)
        request.onUnpaid = [self] {
            if (self && panel()) panel()->SelectNeonOption(self->selectedNeonNumber);
        };
    requestRewardedVideo(this, std::move(request));
}

// Takes one paid video off the option's count. While some are left it reports the attempt and
// refreshes the price; the last one unlocks the option, puts it on and reports the purchase.
void CarCustomisation::videoWatched(const VideoFlow& flow, AdsType watched) {
    const OptionKind& row = flow.row;
    const int number = flow.number;
    const bool isColor = row.kind == Kind::COLORS;
    // The colour spectrum is numbered as one more colour after those of the palette, so it shares
    // the colour row and is told apart by its number.
    const bool isColorSpectrum = isColor && number == colorSpectrumNumber();
    // An option without a price falls back on the video count of a default CustomOptionPricing.
    const int videosNeeded = priceOf(thisCar, row.kind, number).value_or(CustomOptionPricing{}).VideoAds;

    // An absent counter reads as the full price, so the first video needs no set-up. With a price
    // of 3, the videos leave 2, then 1, then 0, and the third one unlocks.
    const SavedAt<int> videosLeft =
        customisationKeys::videosLeft(row.videoName, number, thisCar._CarName, videosNeeded);
    // Counted before the counter drops, so the last argument is the number of videos watched
    // before this one: 0 for the first, 2 for the third of 3. Moving it below the subtraction
    // would shift it by one.
    const VideoTally tally = VideoTally::count(customisationKeys::adFillKey(thisCar._CarName, row.adFillName, number),
                                               watched, videosNeeded - videosLeft);
    // The object is const but the assignment changes the saved value, which is read back on the
    // next line.
    videosLeft -= 1;
    const int left = videosLeft;

    // Ordinary colours report their whole price on each attempt, the colour spectrum the videos
    // watched so far, and other kinds 1. A spectrum that costs 5 with 3 left reports 2.
    const int attemptCount = !isColor ? 1 : isColorSpectrum ? videosNeeded - left : videosNeeded;
    ZivFireBaseHelper::SelectCustomizationOptionItemAttempEvent({.param = std::string(row.attemptParameter),
                                                                 .param_no = number + 1,
                                                                 .content_name = chapterName(),
                                                                 .item_type = std::string(row.attemptItemType),
                                                                 .source = flow.source,
                                                                 .item_category = CurrentCarCategory.get(),
                                                                 .item_name = thisCar._CarName,
                                                                 .item_no = thisCar._CarNumbInGarage,
                                                                 .type = flow.location,
                                                                 .count = attemptCount,
                                                                 .action = "video"});
    // Not paid in full yet. The spectrum shows its count in a popup, the other options on their
    // badge, and nothing below may run.
    if (left >= 1) {
        if (panel() && isColorSpectrum) panel()->updateSpectrumPopupTexts(Kind::COLORS);
        if (panel() && !isColorSpectrum) panel()->updateCustomisationPricing(number, row.kind);
        return;
    }

    if (panel()) {
        panel()->hideGarageCustomisationPriceOptions(row.kind);
        if (isColor) panel()->hidePriceInfoOption(Kind::COLORS, number);
        if (isColorSpectrum) panel()->ShowSpectrumPriceInfo(Kind::COLORS);
    }
    // The unlock comes first, then the option goes on the car and becomes the selected one, and
    // the event comes last, so its listeners find the new state in place.
    UnlockOption(number, row.kind, PriceOptions::VIDEO, 1);
    (this->*row.put)(number);
    this->*row.selected = number;
    (this->*row.selectedEvent).raise();
    // The spectrum has no fixed colour: it starts from firstSpectrumColor, and the picker then
    // picks again at its handle before the panel is told of the purchase.
    if (isColorSpectrum) {
        if (instance) instance->ColorChangeInSpectrum(firstSpectrumColor());
        if (panel()) {
            panel()->SetCurrentPostionColor(Kind::COLORS);
            panel()->ColorSpectrumPurchased();
        }
    }

    // AsAsked repeats the source noted when the video was asked for. Other rows work it out again
    // now, when the screen may have changed.
    const std::string source =
        row.unlockSource == OptionSource::AsAsked ? flow.source : sourceText(row.unlockSource, true);
    AnalyticsEvent("unlock_item")
        .comboTag()
        .add("count_rv", tally.videos)
        .add("count_interstitials_ads", tally.interstitials)
        .leavePending();
    ZivFireBaseHelper::SelectCustomizationOptionEvent({.param = std::string(row.parameter),
                                                       .param_no = number + 1,
                                                       .content_name = chapterName(),
                                                       .item_type = std::string(row.itemType),
                                                       .source = source,
                                                       .item_category = CurrentCarCategory.get(),
                                                       .item_name = thisCar._CarName,
                                                       .item_no = thisCar._CarNumbInGarage,
                                                       .type = flow.location,
                                                       .count = isColor ? videosNeeded : 1,
                                                       .action = tally.action()});
}

// The neon spectrum's counterpart of videoWatched, with its own price, counter and event fields. A
// video that leaves some to watch ends after the attempt report; the last one also unlocks the
// spectrum and opens its panel.
void CarCustomisation::neonSpectrumVideoWatched(AdsType watched) {
    const int number = neonSpectrumNumber();
    // The price comes from the record on show, or from the car's own when no panel is up.
    const _DynamicCarProperties& shown = panel() ? panel()->CurrentCar() : thisCar;
    const int videosNeeded = shown._NeonSpectrumPricing.VideoAds;
    // This counter is filed under the asset name, while the tally below and the reports use the
    // catalogue name, so the two can't be swapped.
    const SavedAt<int> videosLeft = customisationKeys::neonSpectrumVideosLeft(shown._CarAssetName, videosNeeded);
    const VideoTally tally = VideoTally::count(customisationKeys::neonSpectrumAdFillKey(thisCar._CarName), watched,
                                               videosNeeded - videosLeft);
    videosLeft -= 1;
    const int left = videosLeft;

    // Fills in the fields that both attempt reports share and hands the event back, so that the
    // caller can still add to it before leaving it pending.
    const auto report = [&](AnalyticsEvent event, const std::string& chapter, int level, int count) {
        event.add("content_name", chapter)
            .add("level", level)
            .source("catalogue")
            .add("item_category", CurrentCarCategory.get())
            .add("item_name", thisCar._CarName)
            .add("item_no", thisCar._CarNumbInGarage)
            .action("video")
            .add("item_type", "neonlight")
            .add("neon_no", 5)
            .add("type", "neonlight_video")
            .add("count_video", count)
            .add("spend_type", "video");
        return event;
    };
    if (left >= 1) {
        if (panel()) panel()->updateSpectrumPopupTexts(Kind::NEONS);
        // A part payment reports the current chapter and level with the videos watched so far: 1
        // after the first of 5.
        report(AnalyticsEvent("unlock_item_attempt").comboTag(), chapterName(), currentLevelNo, videosNeeded - left)
            .leavePending();
        return;
    }

    if (panel()) {
        panel()->ShowSpectrumPriceInfo(Kind::NEONS);
        panel()->ShowNeonSpectrumPanel();
    }
    UnlockOption(number, Kind::NEONS, PriceOptions::VIDEO, 1);
    SetNeonLights(number);
    selectedNeonNumber = number;
    NeonSelected.raise();
    // Comes after SetNeonLights, which puts the spectrum option on; this gives its lights their
    // first colour.
    if (instance) instance->SetNeonSpectrumLights(firstSpectrumColor(), number);
    if (panel()) {
        panel()->SetCurrentPostionColor(Kind::NEONS);
        panel()->CallUpdateUIForPurcahse();
    }

    // The final attempt reports the last chapter and level played, not the current ones, and the
    // full price as its count.
    AnalyticsEvent attempt = report(AnalyticsEvent("unlock_item_attempt").comboTag(), LastChapterPlayedByUser.get(),
                                    LastLevelPlayedByUser, videosNeeded);
    // One of two running totals grows, by whether the tally holds an interstitial. The increment
    // comes first, so the reported total includes this purchase.
    if (tally.interstitials < 1)
        attempt.add("count_rv", ++RvCount);
    else
        attempt.add("count_interstitials_ads", ++InterstiatialRvCount);
    attempt.leavePending();

    // The source is worked out anew at the moment of unlocking. The attempts above report
    // "catalogue" whatever the screen.
    const std::string source = sourceText(OptionSource::ByScene, true);
    const std::string location = source == "levelend"    ? "neon_video_levelend"
                                 : source == "catalogue" ? "neonlight_video"
                                                         : "";
    AnalyticsEvent("unlock_item")
        .comboTag()
        .add("count_rv", tally.videos)
        .add("count_interstitials_ads", tally.interstitials)
        .leavePending();
    ZivFireBaseHelper::SelectCustomizationOptionEvent({.param = "neon_no",
                                                       .param_no = 5,
                                                       .content_name = chapterName(),
                                                       .item_type = "neonlight",
                                                       .source = source,
                                                       .item_category = CurrentCarCategory.get(),
                                                       .item_name = thisCar._CarName,
                                                       .item_no = thisCar._CarNumbInGarage,
                                                       .type = location,
                                                       .count = videosNeeded,
                                                       .action = tally.action()});
}

// Shared by the two failures: no ad to show, and no connection. It changes no counter, so the
// player still owes the same number of videos.
void CarCustomisation::reportMissingVideo(const VideoFlow& flow, bool offline) const {
    const _DynamicCarProperties& shown = panel() ? panel()->CurrentCar() : thisCar;
    AnalyticsEvent event(offline ? "display_no_internet" : "display_no_ads");
    event.add("content_name", chapterName())
        .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
        .add("car_name", shown._CarName)
        .add("item_no", shown._CarNumbInGarage);
    if (offline) event.add("popup", "no_internet");
    // The field's name is built from the row's word, so the option number lands in a different
    // field for each word.
    event.add(std::string(flow.row.noVideoWord) + "_no", flow.number + 1).send();
}

} // namespace kb
