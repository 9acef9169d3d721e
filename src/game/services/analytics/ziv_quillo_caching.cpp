#include "game/services/analytics/ziv_quillo_caching.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/documents.hpp"
#include "game/data/saved.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/firebase_helper.hpp"
#include "game/services/promotion_pictures.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/preferences.hpp"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>

namespace kb {
namespace {

/// The slots that the results screen's rotation takes. A longer list is read only that far.
constexpr int kSlots = 20;
constexpr std::string_view kFilePrefix = "quilloImg_";

std::string fileOf(const CreativeSlot& slot, std::string_view extension) {
    return fmt::format("{}/{}{}.{}", platform::device().dataFolder(), kFilePrefix, slot.number, extension);
}

std::string fieldText(const Json& entry, std::string_view field) {
    return entry.has(field) ? textOf(entry[field]) : "";
}

/// Replaces the slot's file, of either kind: a video as it came, or a picture as a PNG. If that fails the slot is
/// left as it was.
bool storeCreative(const CreativeSlot& slot, const std::string& bytes, bool isVideo) {
    if (!writeFileAtomically(isVideo ? slot.videoPath() : slot.picturePath(), bytes)) return false;
    std::remove((isVideo ? slot.picturePath() : slot.videoPath()).c_str());
    return true;
}

void clear(const CreativeSlot& slot) {
    for (const std::string_view prefix : CreativeSlot::kKeyPrefixes)
        platform::preferences().deleteKey(slot.keyOf(prefix));
    std::remove(slot.picturePath().c_str());
    std::remove(slot.videoPath().c_str());
}

/// The slot's number in the name of a key or a file that begins with `prefix`.
std::optional<int> slotNumberIn(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::optional<std::int64_t> number = parseInteger(name.substr(0, name.find('.')));
    if (!number || *number < 0 || *number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*number);
}

/// Every slot from `first` on that holds anything, a saved text or a file, however high its number: an earlier build
/// kept as many slots as a list had members.
void clearSlotsFrom(int first) {
    std::set<int> held;
    for (int number = first; number < kSlots; ++number) held.insert(number);
    for (const auto& [key, value] : platform::preferences().all())
        for (const std::string_view prefix : CreativeSlot::kKeyPrefixes)
            if (const auto number = slotNumberIn(key, prefix)) held.insert(*number);
    std::error_code unreadable;
    for (std::filesystem::directory_iterator file(platform::device().dataFolder(), unreadable), end;
         !unreadable && file != end; file.increment(unreadable))
        if (const auto number = slotNumberIn(file->path().filename().string(), kFilePrefix)) held.insert(*number);
    for (const int number : held)
        if (number >= first) clear({number});
}

} // namespace

std::string CreativeSlot::picturePath() const { return fileOf(*this, "quillo"); }
std::string CreativeSlot::videoPath() const { return fileOf(*this, "mp4"); }

void ZivQuillocaching::onAwake() { claimPersistentInstance(quillo, this); }

void ZivQuillocaching::onStart() {
    FirebaseHelper::OnFirebaseInitedAction.whenOpen(this, [this] { CheckForQuillo(); });
}

void ZivQuillocaching::CheckForQuillo() { run(FatchDynamicquillo()); }

Routine ZivQuillocaching::FatchDynamicquillo() {
    while (!ZivGameConstants::isRemoteConfigDataReady || !platform::device().online()) co_await nextFrame();

    const Json list = parseOrAbsent(ZivGameConstants::Ingame_multi_promo, "ingame_multi_promo");
    if (!list.isObject()) co_return;
    const int entries = std::min(list.size(), kSlots);
    for (int number = 0; number < entries; ++number) {
        Routine caching = cache({number}, list[std::to_string(number + 1)], entries);
        co_await caching;
    }
    clearSlotsFrom(entries);
    store::save(); // so that the player hears of a disk that refuses it, as of any other save
}

Routine ZivQuillocaching::cache(CreativeSlot slot, Json entry, int entryCount) {
    platform::Preferences& saved = platform::preferences();
    const std::string imageUrl = fieldText(entry, "image_url");
    const std::string clickUrl = fieldText(entry, "click_url");
    if (!entry.has("image_url") || imageUrl == saved.getString(slot.imageUrlKey())) {
        quilloLoaded = true;
        co_return;
    }

    const platform::HttpRequest creative = platform::http().get(imageUrl);
    while (!creative.done()) co_await nextFrame();
    const platform::HttpRequest click = platform::http().get(clickUrl);
    while (!click.done()) co_await nextFrame();

    const bool isVideo = contains(imageUrl, ".mp4");
    std::optional<std::string> kept;
    if (creative.ok() && isVideo) kept = creative.body();
    if (creative.ok() && !isVideo) {
        Task<std::optional<std::string>> converting = promotionPng(creative.body());
        kept = co_await converting;
    }
    // The file comes first: once the address is saved, it is never fetched again.
    if (!kept || !storeCreative(slot, *kept, isVideo)) {
        Log::info("The creative {} could not be fetched and stored", imageUrl);
        co_return;
    }
    quilloLoaded = true;
    saved.setInt("quilloCount", entryCount);
    saved.setString(slot.imageUrlKey(), imageUrl);
    saved.setString(slot.clickUrlKey(), clickUrl);
    saved.setString(slot.campaignKey(), fieldText(entry, "campaign"));
}

} // namespace kb
