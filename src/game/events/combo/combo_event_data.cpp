/*
 * Reads the combo event's asset into checked data and lays a served rewards document over data
 * already in use. `read` goes from the plain fields to the levels, the milestones and the texts,
 * and each helper reports a wrong value on the field it came from, so the error names the place.
 * `SetRewardsJson` shares the type check and the silver and gold check with it, but works on a
 * copy and turns a `DocumentError` into a logged refusal. The checks on events and cars come in as
 * functions, so that nothing here looks into another kind's document or the car catalogue itself.
 */
#include "game/events/combo/combo_event_data.hpp"

#include "engine/core/log.hpp"
#include "game/data/level_kind.hpp"
#include "game/events/core/event_document.hpp"
#include "game/events/core/menus/drill_down.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;
using Type = SPECIAL_EVENT_TYPE;

// Bounds what the milestones may ask for, as `read` multiplies it by the number of levels.
constexpr int kMostStarsALevel = 3;

// Decides whether `subLevelToLoad` has a meaning for the kind; the answer comes from the kind's
// own entry, not from a list kept here.
bool startsAnyLevel(Sub kind) { return levelKind(kind).own().runStartsAnyLevel(); }

// The number is checked before the cast, since a cast alone would let any integer through as an
// enum value. Used for each level, for the event and for a served type.
Type comboType(const Json& field) {
    const int number = field.asInt();
    if (number != static_cast<int>(Type::CUSTOM_OPEN_WORLD_EVENT) &&
        number != static_cast<int>(Type::CUSTOM_SAFARI_EVENT))
        field.fail("the combo event's type is 1 (city) or 3 (safari)");
    return static_cast<Type>(number);
}

// `subLevelToLoad` may be left out and is then 1; the other fields have no default here.
ComboLevelData readLevel(const Json& json, const ComboEventExists& exists) {
    json.allowOnly({"eventType", "subEventType", "levelIcon", "levelToLoad", "subLevelToLoad"});
    ComboLevelData level{.eventType = comboType(json["eventType"]),
                         .subEventType = namedField<Sub>(json["subEventType"]),
                         .levelIcon = json["levelIcon"].asText(),
                         .levelToLoad = json["levelToLoad"].asInt(),
                         .subLevelToLoad = json["subLevelToLoad"].asInt(1)};
    // Type and kind are checked as a pair: a kind that plays in the city is refused under type 3,
    // though each value is right by itself.
    if (!isComboLevelKind(level.eventType, level.subEventType))
        json["subEventType"].fail("the run starts bus parking and trips in the city, jobs, tours and bus parking on "
                                  "the safari");
    // A level number that would have no effect is refused, not ignored: 2 is wrong for bus
    // parking, while for a trip it goes on to the check below.
    if (!startsAnyLevel(level.subEventType) && level.subLevelToLoad != 1)
        json["subLevelToLoad"].fail("only a trip starts a level other than its first");
    const int levelNo = startsAnyLevel(level.subEventType) ? level.subLevelToLoad : 1;
    // An empty `exists` skips this check, so a caller without the other documents can still read
    // the asset.
    if (exists && !exists(level.subEventType, level.levelToLoad, levelNo))
        json["levelToLoad"].fail(fmt::format("there is no {} event {} with a level {}", nameOf(level.subEventType),
                                             level.levelToLoad, levelNo));
    return level;
}

// `isCar` has to be set: unlike `exists` it is called without a test, and an empty function would
// throw as soon as a vehicle payment is read.
Milestone readMilestone(const Json& json, const IsCatalogueCar& isCar) {
    json.allowOnly({"starsRequired", "rewardIcon", "crateType", "rewards"});
    Milestone milestone{.required = json["starsRequired"].asInt(),
                        .rewardIcon = json["rewardIcon"].asText(),
                        .crateType = namedField<RewardCrateType>(json["crateType"])};
    for (const Json& line : json["rewards"].items()) {
        line.allowOnly({"comboRewardType", "carToReward", "decalNo", "colorNo", "rewardCount"});
        // A payment gives only the fields its type needs; the others fall back to an empty car, -1
        // for decal and colour, and a count of 0. The reference is used within this pass only, as
        // the next `emplace_back` may move the list.
        MilestonePayment& payment = milestone.rewards.emplace_back(
            MilestonePayment{.type = namedField<MilestoneRewardType>(line["comboRewardType"]),
                             .carToReward = line["carToReward"].asText(""),
                             .decalNo = line["decalNo"].asInt(-1),
                             .colorNo = line["colorNo"].asInt(-1),
                             .rewardCount = line["rewardCount"].asInt(0)});
        // A vehicle line without a car reads as the empty name and goes through the same check.
        if (payment.type == MilestoneRewardType::VEHICLE && !isCar(payment.carToReward))
            line["carToReward"].fail("the catalogue has no such car");
    }
    return milestone;
}

// A new text needs its member, an entry in the table here and one in `keys()`.
ComboEventLocalisationData readTexts(const Json& json) {
    ComboEventLocalisationData texts;
    for (const Json& key : json["distanceLocalisation"].items()) texts.distanceLocalisation.push_back(key.asText());
    // The pointers lead into the local `texts`, so the table has to be used up before the return.
    const std::pair<const char*, std::string*> fields[] = {
        {"goldenInfoCrateTittleKey", &texts.goldenInfoCrateTittleKey},
        {"silverInfoCrateTittleKey", &texts.silverInfoCrateTittleKey},
        {"supremeInfoCrateTittleKey", &texts.supremeInfoCrateTittleKey},
        {"vehicleInfoCrateTittleKey", &texts.vehicleInfoCrateTittleKey},
        {"vehicleInfoCratewinPhrase1Key", &texts.vehicleInfoCratewinPhrase1Key},
        {"vehicleInfoCratewinPhrase2Key", &texts.vehicleInfoCratewinPhrase2Key},
        {"letsplay", &texts.letsplay},
        {"letsDrive", &texts.letsDrive},
        {"continuePlaying", &texts.continuePlaying},
        {"silverAndGoldAndVehicleOpen_claimCrateTittleKey", &texts.silverAndGoldAndVehicleOpen_claimCrateTittleKey},
        {"silverOpenCrateWinmsgKey", &texts.silverOpenCrateWinmsgKey},
        {"goldOpenCrateWinmsgKey", &texts.goldOpenCrateWinmsgKey},
        {"supremeOpenCrateWinmsgKey", &texts.supremeOpenCrateWinmsgKey},
        {"vehicleClaimCrateWinmsgKey", &texts.vehicleClaimCrateWinmsgKey},
        {"vehicleAlreadyOwnTittleKey", &texts.vehicleAlreadyOwnTittleKey},
    };
    for (const auto& [name, field] : fields) *field = json[name].asText();
    return texts;
}

} // namespace

// The pointers lead into this object: they hold only while it lives and its strings and distance
// list stay unchanged, so don't call this on a temporary and keep the result. The fifteen single
// keys come first, then the distance keys; with three of those the list has 18 entries.
std::vector<const std::string*> ComboEventLocalisationData::keys() const {
    std::vector<const std::string*> all{&goldenInfoCrateTittleKey,
                                        &silverInfoCrateTittleKey,
                                        &supremeInfoCrateTittleKey,
                                        &vehicleInfoCrateTittleKey,
                                        &vehicleInfoCratewinPhrase1Key,
                                        &vehicleInfoCratewinPhrase2Key,
                                        &letsplay,
                                        &letsDrive,
                                        &continuePlaying,
                                        &silverAndGoldAndVehicleOpen_claimCrateTittleKey,
                                        &silverOpenCrateWinmsgKey,
                                        &goldOpenCrateWinmsgKey,
                                        &supremeOpenCrateWinmsgKey,
                                        &vehicleClaimCrateWinmsgKey,
                                        &vehicleAlreadyOwnTittleKey};
    for (const std::string& key : distanceLocalisation) all.push_back(&key);
    return all;
}

bool isComboLevelKind(Type type, Sub kind) {
    // The run starts the kinds that give it an intro of their levels, each under the type of the map it plays on.
    if (!EventIntros::hasLevelIntro(kind)) return false;
    // The map settles the type, so one kind fits exactly one of the two: a safari kind under the
    // city type answers false.
    const bool inThePark = levelKind(kind).map == LevelKind::Map::Safari;
    return type == (inThePark ? Type::CUSTOM_SAFARI_EVENT : Type::CUSTOM_OPEN_WORLD_EVENT);
}

// The levels are read before the milestones because the limit on stars depends on how many levels
// there are.
ComboEventData ComboEventData::read(const Json& asset, const ComboEventExists& exists, const IsCatalogueCar& isCar) {
    asset.allowOnly({"eventId", "comboEventType", "eventName", "vehicleToRewardIcon", "levelData", "rewardData",
                     "localisationData"});
    ComboEventData data{.eventId = asset["eventId"].asInt(),
                        .comboEventType = comboType(asset["comboEventType"]),
                        .eventName = asset["eventName"].asText(),
                        .vehicleToRewardIcon = asset["vehicleToRewardIcon"].asText()};
    for (const Json& level : asset["levelData"].items()) data.levelData.push_back(readLevel(level, exists));
    // Checked ahead of the stars: with no levels their limit would be 0, and the error would blame
    // the rewards instead.
    if (data.levelData.empty()) asset["levelData"].fail("the run has at least one level");
    std::vector<Milestone> milestones;
    for (const Json& milestone : asset["rewardData"].items()) milestones.push_back(readMilestone(milestone, isCar));
    data.rewardData = MilestoneList(std::move(milestones));
    requireSilverAndGold(data.rewardData, asset["rewardData"]);
    // Five levels give at most 15 stars, so a last milestone at 15 passes and one at 16, which
    // nobody could reach, fails.
    if (data.rewardData.GetMaxRequired() > kMostStarsALevel * static_cast<int>(data.levelData.size()))
        asset["rewardData"].fail("the mega reward takes more stars than the levels give");
    data.localisationData = readTexts(asset["localisationData"]);
    return data;
}

bool ComboEventData::SetRewardsJson(const std::string& text, const IsCatalogueCar& isCar) {
    // True here means "not refused", though nothing was applied.
    if (text.empty()) return true;
    try {
        const Json document = Json::parse(text, "combo_event_rewards");
        if (!document.isObject()) document.fail("the rewards are an object");
        // All changes go into this copy. A throw at any step below leaves the running data as it
        // was, and the move at the end puts everything in place at once.
        ComboEventData applied = *this;
        // Id and type are optional and keep their present values when left out. A new id makes
        // `TryLoadingProgression` start the run again when it next loads.
        if (document.has("eventId")) applied.eventId = document["eventId"].asInt();
        if (document.has("comboEventType")) applied.comboEventType = comboType(document["comboEventType"]);
        // The base is the milestones now in use, so a second served document builds on the first,
        // not on the asset.
        applied.rewardData = overwriteMilestones(rewardData, document["rewards"], kComboMilestoneKeys, isCar);
        requireSilverAndGold(applied.rewardData, document);
        *this = std::move(applied);
        return true;
    } catch (const DocumentError& error) {
        // Only a `DocumentError` counts as a refusal; any other exception goes on to the caller.
        Log::warn("The combo event's rewards are refused, the old ones stand: {}", error.what());
        return false;
    }
}

} // namespace kb
