/*
 * Keeps the player's place in the order of chases, registers a remote setting and reads the chases
 * from a JSON asset. shipped() parses the asset once, on first use, through read, which checks a
 * level before adding it, and GetData finds one by id. GetNextAIVehicle steps through a chase's
 * cars by an index stored under that chase's id.
 */
#include "game/events/cop_bust/cop_bust_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/saved.hpp"
#include "game/data/text_values.hpp"
#include "game/data/tuned_ranges.hpp"

#include <fmt/format.h>

namespace kb {

namespace ZivGameConstants {
namespace {
constexpr Saved<int> kNextChase{"nextCopBustLevel", 1, Flush::Later};
} // namespace

const IntList CopBustLevelsOrder = {1, 2, 3, 4, 5};

// A stored level outside the order reads as its first.
constinit const Property<int> NextCopBustLevel{
    [] {
        // With five levels, a stored 0 or 6 reads as 1. The setter wraps only at the top, so
        // moving on from level 5 stores 1.
        const int level = kNextChase;
        return level < 1 || level > std::ssize(CopBustLevelsOrder) ? 1 : level;
    },
    [](int level) { kNextChase = level > std::ssize(CopBustLevelsOrder) ? 1 : level; }};

} // namespace ZivGameConstants

void registerCopBustData() {
    using namespace ZivGameConstants;
    remoteKeys::addToGeneral("special_offer_counter",
                             {{"copbust_continue_adcount", parseWideInt, CopBustAdsCountForContinue, tuned::kVideos}});
}

// Each call moves the rotation on, so ask once per chase. With three cars and a stored 2, it
// returns the third and stores 0.
std::string CopBustEventData::GetNextAIVehicle() const {
    if (aiVehicles.empty()) return {};
    const std::string key = fmt::format("{}{}", AIVehicleIndexKeyPrefix, eventId);
    const auto count = static_cast<int>(aiVehicles.size());
    int index = store::read<int>(key, 0);
    // The list may have become shorter since the index was stored.
    if (index < 0 || index >= count) index = 0;
    store::write<int>(key, (index + 1) % count, Flush::Now);
    return aiVehicles[static_cast<size_t>(index)];
}

CopBustEventDataCollection CopBustEventDataCollection::read(const Json& document) {
    // Unknown keys are refused, so a misspelt field is not silently ignored.
    document.allowOnly({"_levelsData"});
    CopBustEventDataCollection collection;
    for (const Json& level : document["_levelsData"].items()) {
        level.allowOnly(
            {"eventId", "map", "sceneName", "description", "intoTextKey", "aiHealth", "aiVehicles", "playerCarName"});
        CopBustEventData data;
        data.eventId = level["eventId"].asInt();
        if (data.eventId < 1) level["eventId"].fail("ids start at 1");
        // GetData returns the first match, so a second level with the same id could not be
        // reached.
        if (std::ranges::find(collection.levels_, data.eventId, &CopBustEventData::eventId) != collection.levels_.end())
            level["eventId"].fail("another chase has this id");
        const std::optional<MapConfig> map = parseEnum<MapConfig>(level["map"].asText());
        if (!map) level["map"].fail("is not one of the names it may be");
        // Relies on fail not returning, as an empty map must not be dereferenced.
        data.map = *map;
        data.sceneName = level["sceneName"].asText();
        data.description = level["description"].asText();
        data.intoTextKey = level["intoTextKey"].asText();
        data.aiHealth = level["aiHealth"].asInt();
        if (data.aiHealth < 1) level["aiHealth"].fail("a suspect has at least 1 health");
        for (const Json& car : level["aiVehicles"].items()) data.aiVehicles.push_back(car.asText());
        if (data.aiVehicles.empty()) level["aiVehicles"].fail("a chase has at least one suspect's car");
        data.playerCarName = level["playerCarName"].asText();
        collection.levels_.push_back(std::move(data));
    }
    return collection;
}

const CopBustEventDataCollection& CopBustEventDataCollection::shipped() {
    static const CopBustEventDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

// Null for an unknown id. The pointer refers into the collection and lives no longer than it does.
const CopBustEventData* CopBustEventDataCollection::GetData(int eventid) const {
    const auto found = std::ranges::find(levels_, eventid, &CopBustEventData::eventId);
    if (found != levels_.end()) return &*found;
    Log::warn("There is no chase {}", eventid);
    return nullptr;
}

} // namespace kb
