/*
 * Turns the fun levels' JSON into kinds, levels and star rewards, then answers questions about
 * them. Reading checks the records as it goes and throws at the first wrong field, so no half-read
 * collection is returned. The star progression works differently: its total, generation and flag
 * live in the preference store, so methods of a const object still change them. LoadProgression
 * has to run before a new generation's first stars are saved, because saving marks that generation
 * as seen and the old handed-out flag would then count again.
 */
#include "game/events/stunt/stunt_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/data/constants.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/saved.hpp"
#include "game/data/text_values.hpp"

#include <algorithm>

namespace kb {
namespace {

// The progression's saved values. Stars below 0, which nothing writes, read 0.
const Saved<int> kStarsSaved{"stuntcollectedstars", 0};
// The eventID under which stars were last saved; 0 until then, so data numbered 1 or more begins
// as a new generation.
const Saved<int> kGeneration{"stuntEventID", 0};
const Saved<int> kRewardPopupShown{"rewardPopupShown", 0};

template <class E> E enumField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    return *value;
}

} // namespace

StuntSpecialEventData::SpecialStundEventLevelData readCollectibleLevel(const Json& kind, const Json& level) {
    level.allowOnly({"levelNo", "specialEventLevelName", "maximumPointsToEarn", "tokenCoinsIfNothingCollected",
                     "mapConfig", "levelToLoad", "carNameToLoad", "carNo", "levelNameLocalisarionKey",
                     "introTextLocalisationKey"});
    const auto either = [&](const char* field) { return level[field].asText(kind[field].asText()); };
    StuntSpecialEventData::SpecialStundEventLevelData read{
        .collectibleSound = kind["collectibleSound"].asText(),
        .levelNo = level["levelNo"].asInt(),
        .specialEventLevelName = level["specialEventLevelName"].asText(),
        .collectibleName = kind["collectibleName"].asText(),
        .maximumPointsToEarn = level["maximumPointsToEarn"].asInt(),
        .tokenCoinsIfNothingCollected = level["tokenCoinsIfNothingCollected"].asInt(0),
        .graphicToDisplayInGameOverRightPanel = kind["picture"].asText(),
        .graphicToDisplayInInterim = kind["picture"].asText(),
        .graphicToDisplayInLevelEnd = kind["picture"].asText(),
        .mapConfig = enumField<MapConfig>(level["mapConfig"]),
        .levelToLoad = level["levelToLoad"].asText(),
        .carNameToLoad = level["carNameToLoad"].asText(),
        .levelendUpsellLocalisationKey = kind["levelendUpsellLocalisationKey"].asText(),
        .levelNameLocalisarionKey = either("levelNameLocalisarionKey"),
        .introTextLocalisationKey = either("introTextLocalisationKey"),
        .carNo = level["carNo"].asInt(0)};
    read.carIcon = "CarsImage/" + read.carNameToLoad;
    // OpenWorld is a valid MapConfig name, so enumField lets it through and it has to be refused
    // here.
    if (read.mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("a level of items is played in one town");
    // With a maximum of 0, GetStarsEarned would give three stars for 0 items, since 0 is not below
    // 0.
    if (read.maximumPointsToEarn < 1) level["maximumPointsToEarn"].fail("a level of items has an item or more");
    return read;
}

namespace {

// The entries keep the document's order, which decides the car when several vehicles are named.
StuntEventReward readReward(const Json& entry) {
    entry.allowOnly({"crateType", "rewards"});
    StuntEventReward reward{.crateType = enumField<StuntEventReward::RewardCrateType>(entry["crateType"])};
    for (const Json& each : entry["rewards"].items()) {
        each.allowOnly({"comboRewardType", "carToReward"});
        reward.rewards.push_back(
            {.comboRewardType = enumField<StuntEventReward::StuntRewardType>(each["comboRewardType"]),
             .carToReward = each["carToReward"].asText("")});
    }
    return reward;
}

} // namespace

int StuntEventReward::StarsRequired() { return ZivGameConstants::StuntLevelMaxStars; }

std::string StuntEventReward::GetGrandRewardCarName() const {
    // Searched from the back: for VEHICLE "a", VEHICLE "b", COINS the answer is "b".
    for (auto each = rewards.rbegin(); each != rewards.rend(); ++each)
        if (each->comboRewardType == StuntRewardType::VEHICLE && !each->carToReward.empty()) return each->carToReward;
    return ZivGameConstants::StuntLevelWinCarName;
}

// The result points into this kind's own list, so it lasts as long as the kind does and the list
// is unchanged. A draw alters the bag even on a const kind, and callers that use the shipped
// collection share that bag.
const StuntSpecialEventData::SpecialStundEventLevelData*
StuntSpecialEventData::GetSpecialEventIndex(int levelNo, bool considerNew) const {
    const auto numbered = [this](int number) -> const SpecialStundEventLevelData* {
        const auto found = std::ranges::find(specialStundEventLevelDatas, number, &SpecialStundEventLevelData::levelNo);
        return found == specialStundEventLevelDatas.end() ? nullptr : &*found;
    };
    if (!considerNew) return numbered(levelNo);
    if (specialStundEventLevelDatas.empty()) return nullptr;
    // Refilled only once it has run out: levels 1, 2 and 3 each come up once in three draws, but
    // the last of one round can be the first of the next.
    if (levelIDs.empty())
        for (const SpecialStundEventLevelData& level : specialStundEventLevelDatas) levelIDs.push_back(level.levelNo);
    const auto drawn = levelIDs.begin() + rng().range(0, static_cast<int>(levelIDs.size()));
    // Copied before the erase, which invalidates the iterator.
    const int number = *drawn;
    levelIDs.erase(drawn);
    return numbered(number);
}

// Only a higher eventID counts as new. With 2 saved, 3 starts afresh, while 2 or 1 goes on with
// the saved stars.
bool StuntEventData::isNewGeneration() const { return kGeneration.get() < eventID; }

void StuntEventData::LoadProgression() const {
    if (isNewGeneration()) kRewardPopupShown = 0;
}

// Both values belong together: in a new generation, stars saved without the generation would go on
// reading as defaultStars.
void StuntEventData::SaveProgression(int stars) const {
    kStarsSaved = stars;
    kGeneration = eventID;
}

// The read comes before the save, so a new generation's first addition builds on its default: with
// 3 default stars, adding 2 saves 5 and drops the former total. Nothing caps the saved sum.
void StuntEventData::AddCurrentStars(int starCount) const { SaveProgression(collectedStars() + starCount); }

int StuntEventData::collectedStars() const {
    if (isNewGeneration()) return defaultStars;
    // With no stars saved yet, defaultStars is read instead of the 0 that kStarsSaved declares.
    return std::max(0, store::read<int>(kStarsSaved.key(), defaultStars));
}

// The cap applies to the reading alone: 160 saved stars read as 150 at a goal of 150, and would
// count in full if the goal were raised.
int StuntEventData::GetCollectedStars() const {
    return GetGrandReward() ? std::min(collectedStars(), StuntEventReward::StarsRequired()) : collectedStars();
}

const StuntEventReward* StuntEventData::GetGrandReward() const {
    const auto grand =
        std::ranges::find(rewards, StuntEventReward::RewardCrateType::GRAND, &StuntEventReward::crateType);
    return grand == rewards.end() ? nullptr : &*grand;
}

std::string StuntEventData::GetGrandRewardCarName() const {
    const StuntEventReward* grand = GetGrandReward();
    return grand ? grand->GetGrandRewardCarName() : std::string(ZivGameConstants::StuntLevelWinCarName);
}

bool StuntEventData::isRewardPopupShown() const { return !isNewGeneration() && kRewardPopupShown == 1; }

void StuntEventData::RewardPopupShown() { kRewardPopupShown = 1; }

StuntSpecialEventlDataCollection StuntSpecialEventlDataCollection::read(const Json& document) {
    document.allowOnly({"stuntEventData", "_levelsData"});
    StuntSpecialEventlDataCollection collection;
    const Json progression = document["stuntEventData"];
    progression.allowOnly({"eventID", "defaultStars", "rewards"});
    collection.stuntEventData.eventID = progression["eventID"].asInt();
    collection.stuntEventData.defaultStars = progression["defaultStars"].asInt(3);
    for (const Json& entry : progression["rewards"].items())
        collection.stuntEventData.rewards.push_back(readReward(entry));
    if (!collection.stuntEventData.GetGrandReward())
        progression["rewards"].fail("the progression needs a GRAND reward");

    collection.levels_ =
        readCollectibleKinds(document["_levelsData"], &StuntSpecialEventData::specialStundEventLevelDatas);
    return collection;
}

const StuntSpecialEventlDataCollection& StuntSpecialEventlDataCollection::shipped() {
    // Built at the first call and kept to the end of the program, so pointers from GetData stay
    // valid. If reading throws, the next call tries again.
    static const StuntSpecialEventlDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

const StuntSpecialEventData* StuntSpecialEventlDataCollection::GetData(int id) const {
    const auto found = std::ranges::find(levels_, id, &StuntSpecialEventData::eventId);
    return found == levels_.end() ? nullptr : &*found;
}

// Ids are checked for repeats while reading but types are not: the first kind in document order
// wins.
std::optional<int> StuntSpecialEventlDataCollection::GetEventId(StuntLevelType type) const {
    const auto found = std::ranges::find(levels_, type, &StuntSpecialEventData::levelType);
    if (found == levels_.end()) return std::nullopt;
    return found->eventId;
}

void registerStuntTuning() {
    using namespace ZivGameConstants;
    remoteKeys::addToGeneral(remoteKeys::Place::before("SpecialEventMarkerReAppearTime"),
                             {
                                 {"FriedChickenEventMaxPoints", parseWideInt, FriedChickenEventMaxPoints},
                                 {"BurgersMaxPoints", parseWideInt, BurgersMaxPoints},
                                 {"DonutsMaxPoints", parseWideInt, DonutsMaxPoints},
                                 {"PizzaSliceMaxPoints", parseWideInt, PizzaSliceMaxPoints},
                                 {"FriesMaxPoints", parseWideInt, FriesMaxPoints},
                                 {"MedalMaxPoints", parseWideInt, MedalMaxPoints},
                                 {"IceCreamMaxPoints", parseWideInt, IceCreamMaxPoints},
                                 {"TacosMaxPoints", parseWideInt, TacosMaxPoints},
                                 {"HotDogMaxPoints", parseWideInt, HotDogMaxPoints},
                                 {"CookiesMaxPoints", parseWideInt, CookiesMaxPoints},
                             });
    // The chain stops at the first unreadable key, so one ahead of this leaves the star goal as it
    // was.
    remoteKeys::addToChained(remoteKeys::Place::before(""), {{"StuntLevelMaxStars", parseWideInt, StuntLevelMaxStars}});
}

} // namespace kb
