/*
 * Downloads the home screen's tiles for other games and opens the one that is tapped.
 * FetchAlsoPlay goes through the slots in turn, and download stores a tile's picture as a file and
 * its texts under numbered keys. AlsoPlaySlot::open later reads those keys, so the two sides meet
 * only in saved data. The picture's address is written last and marks the tile as done.
 */
#include "game/home/also_play.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/promotion_pictures.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The document's keys for the tiles, in slot order: slot 1 is at index 0.
constexpr std::string_view kSlotNames[AlsoPlaySlot::kCount] = {"one", "two", "three", "four", "five", "six"};

/// A path is on the game's own server.
bool isWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://") || address.starts_with('/');
}

// A value that is missing or not text becomes empty, which isWebAddress refuses, so such a tile is
// skipped.
std::string textOf(const Json& value) { return value.isText() ? value.asText() : std::string(); }

Json promotionDocument() {
    try {
        return Json::parse(More_games, "more_games");
    } catch (const DocumentError& error) {
        Log::warn("{}", error.what());
        return {};
    }
}

SavedAt<std::string> slotText(std::string_view what, int number, const std::string& whenAbsent = {}) {
    // Slot 3 with "click_url" gives the key "also_play_click_url_3".
    return SavedAt<std::string>{fmt::format("also_play_{}_{}", what, number), whenAbsent};
}

} // namespace

std::string AlsoPlaySlot::picturePath() const {
    return fmt::format("{}/alsoPlayImg_{}.alsoplay", platform::device().dataFolder(), number);
}

SavedAt<std::string> AlsoPlaySlot::imageUrl() const { return slotText("image_url", number); }

SavedAt<std::string> AlsoPlaySlot::clickUrl(const std::string& whenAbsent) const {
    return slotText("click_url", number, whenAbsent);
}

SavedAt<std::string> AlsoPlaySlot::campaign() const { return slotText("campaign", number); }

void AlsoPlaySlot::open(const std::string& fallbackUrl) const {
    const std::string address = clickUrl(fallbackUrl);
    // download saves the click address unchecked, so the check is made here. A refused address is
    // neither opened nor reported as a tap.
    if (!isWebAddress(address) && !address.starts_with(platform::Device::kStoreLink))
        return Log::warn("Tile {} leads to neither the web nor the store: {}", number, address);
    platform::device().openLink(address);

    AnalyticsEvent event("tap_promotions");
    // Slots 1 to 5 carry the combo tag; slot 6 goes without it.
    if (number < kCount) event.comboTag();
    event.chapter()
        .level()
        .add("session", SessionCounter.get())
        .add("slot", number)
        .add("campaign", campaign().get())
        .action("tap")
        .add("compaign_type", "more_games")
        .send();
}

void DynamicAlsoPlay::onAwake() { claimPersistentInstance(alsoPlay, this); }

void DynamicAlsoPlay::FetchAlsoPlay() {
    if (isInternetAvailable()) run(downloadAll());
}

Routine DynamicAlsoPlay::downloadAll() {
    const Json document = promotionDocument();
    for (int number = 1; number <= AlsoPlaySlot::kCount; ++number) {
        const AlsoPlaySlot slot{number};
        const Json tile = document[kSlotNames[number - 1]];
        // Awaited inside the loop, so one tile is fetched at a time, and a tile that fails does
        // not stop those after it.
        co_await download(slot, tile);
    }
}

Routine DynamicAlsoPlay::download(AlsoPlaySlot slot, Json tile) {
    const std::string address = textOf(tile["image_url"]);
    // An unchanged picture address ends the work here, so the click address and campaign are
    // renewed only together with a new picture.
    if (!isWebAddress(address) || slot.imageUrl() == address) co_return;
    const platform::HttpRequest request = platform::http().get(address);
    co_await request.finished();
    if (!request.ok()) co_return;

    Task<std::optional<std::string>> converting = promotionPng(request.body());
    const std::optional<std::string> picture = co_await converting;
    if (!picture || !writeFileAtomically(slot.picturePath(), *picture)) co_return;
    slot.clickUrl().setUnsaved(textOf(tile["click_url"]));
    slot.campaign().setUnsaved(textOf(tile["campaign"]));
    // Written after everything else: if the request, the conversion or the file fails, the old
    // address stays and the next fetch tries again.
    slot.imageUrl() = address;
}

} // namespace kb
