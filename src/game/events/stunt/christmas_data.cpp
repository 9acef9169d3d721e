/*
 * Reads the Christmas hunts from a JSON asset and looks up kinds and levels in them. The lookups
 * return pointers into the collection rather than copies: those taken from shipped stay valid
 * while the program runs, but those from a collection made with read last only as long as that
 * collection.
 */
#include "game/events/stunt/christmas_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/text_values.hpp"

#include <algorithm>

namespace kb {

const ChristmasEventData::ChristmasEventLevelData* ChristmasEventData::level(int levelNo) const {
    const auto found = std::ranges::find(christmasEventLevelDatas, levelNo, &ChristmasEventLevelData::levelNo);
    return found == christmasEventLevelDatas.end() ? nullptr : &*found;
}

ChristmasEventlDataCollection ChristmasEventlDataCollection::read(const Json& document) {
    // A top-level field other than this one makes the document invalid instead of being ignored.
    document.allowOnly({"_levelsData"});
    ChristmasEventlDataCollection collection;
    collection.levels_ = readCollectibleKinds(document["_levelsData"], &ChristmasEventData::christmasEventLevelDatas);
    return collection;
}

const ChristmasEventlDataCollection& ChristmasEventlDataCollection::shipped() {
    // A function's static is built at the first call, so the asset is not read before it is first
    // asked for.
    static const ChristmasEventlDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

const ChristmasEventData* ChristmasEventlDataCollection::GetData(int id) const {
    const auto found = std::ranges::find(levels_, id, &ChristmasEventData::eventId);
    if (found != levels_.end()) return &*found;
    Log::warn("There is no Christmas hunt with the id {}", id);
    return nullptr;
}

std::optional<int> ChristmasEventlDataCollection::GetLevelEventId(std::string_view kindName) const {
    const std::optional<ChristmasLevelType> type = parseEnum<ChristmasLevelType>(std::string(kindName));
    // A name that does not parse becomes the end iterator, so a misspelt name and a kind absent
    // from the document both give nullopt, without the warning that GetData logs.
    const auto found = type ? std::ranges::find(levels_, *type, &ChristmasEventData::levelType) : levels_.end();
    if (found == levels_.end()) return std::nullopt;
    return found->eventId;
}

void registerChristmasTuning() {
    remoteKeys::addToGeneral("NotEnoughCoinsRvAmount", {{"ChristmasEventMaxPoints", parseWideInt,
                                                         ZivGameConstants::ChristmasSpecialEventMaxPoints}});
}

} // namespace kb
