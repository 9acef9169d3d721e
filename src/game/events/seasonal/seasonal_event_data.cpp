/*
 * Turns the seasonal event's documents into milestones, texts and spawn intervals, and writes the
 * adjustable part back as JSON. `read` builds the whole event from its asset and throws on a wrong
 * field, while `SetRewardsJson` lays a smaller document over an event that already exists and
 * keeps the old values if it is refused. Both use the same checks for the silver and gold crates
 * and for the credit of a pick-up. `GetTimer` then hands out the intervals in a cycle, and
 * `TempSpawnTimer` holds what is left of the current round.
 */
#include "game/events/seasonal/seasonal_event_data.hpp"

#include "engine/core/log.hpp"
#include "game/events/core/event_document.hpp"
#include "platform/device.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

// `GetTimer` leaves out the first interval and cycles through the rest, so a list of one would
// leave it nothing to give.
constexpr int kFewestIntervals = 2;

using TextField = std::pair<const char*, std::string SeasonalEventRewardLocalisationData::*>;
using L = SeasonalEventRewardLocalisationData;
// Both `read` and `keys` walk this table, so a new text needs its field and one row here, and is
// then loaded and listed.
constexpr TextField kTextFields[] = {
    {"SeasonalEventIntroDescriptionKey", &L::SeasonalEventIntroDescriptionKey},
    {"SeasonalEventIntroCollectableMsg", &L::SeasonalEventIntroCollectableMsg},
    {"goldenInfoCrateTittleKey", &L::goldenInfoCrateTittleKey},
    {"silverInfoCrateTittleKey", &L::silverInfoCrateTittleKey},
    {"supremeInfoCrateTittleKey", &L::supremeInfoCrateTittleKey},
    {"grandInfoCrateTitleKey", &L::grandInfoCrateTitleKey},
    {"infoPoupCTAButtonKey", &L::infoPoupCTAButtonKey},
    {"letsplay", &L::letsplay},
    {"continuePlaying", &L::continuePlaying},
    {"vehicleAlreadyOwnTittleKey", &L::vehicleAlreadyOwnTittleKey},
    {"vehicleInfoCratewinPhrase2Key", &L::vehicleInfoCratewinPhrase2Key},
    {"vehicleInfoCratewinPhrase1Key", &L::vehicleInfoCratewinPhrase1Key},
    {"vehicleInfoCrateTittleKey", &L::vehicleInfoCrateTittleKey},
    {"silverAndGoldAndVehicleOpen_claimCrateTittleKey", &L::silverAndGoldAndVehicleOpen_claimCrateTittleKey},
    {"silverOpenCrateWinmsgKey", &L::silverOpenCrateWinmsgKey},
    {"goldOpenCrateWinmsgKey", &L::goldOpenCrateWinmsgKey},
    {"supremeOpenCrateWinmsgKey", &L::supremeOpenCrateWinmsgKey},
    {"letsDrive", &L::letsDrive},
    {"vehicleClaimCrateWinmsgKey", &L::vehicleClaimCrateWinmsgKey},
};

MilestonePayment readPayment(const Json& json, const SeasonalEventData::IsCatalogueCar& isCar) {
    json.allowOnly({"RewardType", "rewardCount", "vehicleData"});
    MilestonePayment payment{.type = namedField<MilestoneRewardType>(json["RewardType"]),
                             .rewardCount = json["rewardCount"].asInt(0)};
    if (const Json car = json["vehicleData"]) {
        car.allowOnly({"carToReward", "carToRewardActualName", "decalNo", "colorNo"});
        payment.carToReward = car["carToReward"].asText();
        payment.carToRewardActualName = car["carToRewardActualName"].asText("Big_Bus");
        payment.decalNo = car["decalNo"].asInt(-1);
        payment.colorNo = car["colorNo"].asInt(-1);
    }
    // The catalogue is asked for vehicle lines only, and after the car has been read; other lines
    // may carry any car name.
    if (payment.type == MilestoneRewardType::VEHICLE && !isCar(payment.carToReward))
        json["vehicleData"].fail("a vehicle line needs a car of the catalogue");
    return payment;
}

Milestone readMilestone(const Json& json, const SeasonalEventData::IsCatalogueCar& isCar) {
    json.allowOnly({"CollecablesRequired", "rewardIcon", "crateType", "rewards"});
    Milestone milestone{.required = json["CollecablesRequired"].asInt(),
                        .rewardIcon = json["rewardIcon"].asText(),
                        .crateType = namedField<RewardCrateType>(json["crateType"])};
    for (const Json& line : json["rewards"].items()) milestone.rewards.push_back(readPayment(line, isCar));
    return milestone;
}

void requireCredit(int count, const Json& field) {
    if (count < 1) field.fail("a pick-up credits at least 1 collectible");
}

std::string paymentJson(const MilestonePayment& line) {
    std::string car;
    // Doubled braces are how the format library writes a single one. Only a vehicle line gets a
    // `vehicleData` block; elsewhere `car` stays empty and adds nothing between the type and the
    // count.
    if (line.type == MilestoneRewardType::VEHICLE)
        car = fmt::format(
            R"(,"vehicleData":{{"carToReward":"{}","carToRewardActualName":"{}","decalNo":{},"colorNo":{}}})",
            line.carToReward, line.carToRewardActualName, line.decalNo, line.colorNo);
    return fmt::format(R"({{"RewardType":{}{},"rewardCount":{}}})", static_cast<int>(line.type), car, line.rewardCount);
}

} // namespace

// The pointers lead into this object, so they must not outlive it.
std::vector<const std::string*> SeasonalEventRewardLocalisationData::keys() const {
    std::vector<const std::string*> all;
    for (const auto& [name, field] : kTextFields) all.push_back(&(this->*field));
    return all;
}

SeasonalEventData SeasonalEventData::read(const Json& asset, const IsCatalogueCar& isCar) {
    asset.allowOnly({"eventId", "eventName", "vehicleToRewardIcon", "rewardData", "localisationData",
                     "collectableSetCount", "spawnTimer"});
    SeasonalEventData data{.eventId = asset["eventId"].asInt(),
                           .eventName = asset["eventName"].asText(),
                           .vehicleToRewardIcon = asset["vehicleToRewardIcon"].asText(),
                           .collectableSetCount = asset["collectableSetCount"].asInt(1)};
    std::vector<Milestone> milestones;
    for (const Json& milestone : asset["rewardData"].items()) milestones.push_back(readMilestone(milestone, isCar));
    data.rewardData = MilestoneList(std::move(milestones));
    requireSilverAndGold(data.rewardData, asset["rewardData"]);
    requireCredit(data.collectableSetCount, asset["collectableSetCount"]);
    for (const Json& seconds : asset["spawnTimer"].items()) data.spawnTimer.push_back(seconds.asInt());
    if (data.spawnTimer.size() < kFewestIntervals)
        asset["spawnTimer"].fail("the first interval and at least one of the cycle");
    const Json texts = asset["localisationData"];
    for (const auto& [name, field] : kTextFields) data.localisationData.*field = texts[name].asText();
    return data;
}

bool SeasonalEventData::SetRewardsJson(const std::string& text, const IsCatalogueCar& isCar) {
    // An empty text is no change and no failure.
    if (text.empty()) return true;
    try {
        const Json document = Json::parse(text, "seasonal_event_rewards");
        if (!document.isObject()) document.fail("the rewards are an object");
        // The changes go into a copy that replaces the event only at the end, so an error in any
        // field leaves no half-applied rewards.
        SeasonalEventData applied = *this;
        // The id and the pick-up credit are optional and keep their old values when the document
        // lacks them.
        if (document.has("eventId")) applied.eventId = document["eventId"].asInt();
        applied.rewardData = overwriteMilestones(rewardData, document["rewards"], kSeasonalMilestoneKeys, isCar);
        requireSilverAndGold(applied.rewardData, document);
        // No minimum is asked for here: with fewer than two intervals `GetTimer` gives its
        // fallback. With two or more, what is left in `TempSpawnTimer` is still handed out before
        // the new ones are used.
        applied.spawnTimer.clear();
        for (const Json& seconds : document["spawnTimer"].items()) applied.spawnTimer.push_back(seconds.asInt());
        if (document.has("collectableSetCount")) {
            applied.collectableSetCount = document["collectableSetCount"].asInt();
            requireCredit(applied.collectableSetCount, document["collectableSetCount"]);
        }
        *this = std::move(applied);
        return true;
    } catch (const DocumentError& error) {
        Log::warn("The seasonal event's rewards are refused, the old ones stand: {}", error.what());
        return false;
    }
}

int SeasonalEventData::GetTimer() {
    if (spawnTimer.size() < kFewestIntervals) return kFallbackInterval;
    // The intervals 10, 20 and 30 give 20, 30, 20, 30 and so on. The copy is refilled only when it
    // is empty, and the size test above makes sure that a refill holds at least one.
    if (TempSpawnTimer.empty()) TempSpawnTimer.assign(spawnTimer.begin() + 1, spawnTimer.end());
    const int seconds = TempSpawnTimer.front();
    TempSpawnTimer.erase(TempSpawnTimer.begin());
    return seconds;
}

int SeasonalEventData::getFtueSpawnTimer() const {
    return !spawnTimer.empty() && !TempSpawnTimer.empty() ? spawnTimer.front() : kFallbackInterval;
}

// The names match those that `SetRewardsJson` reads, with the crate and reward types as numbers;
// icons and texts are left out.
std::string SeasonalEventData::GetJson() const {
    std::string rewards;
    for (const Milestone& milestone : rewardData.all()) {
        std::string lines;
        for (const MilestonePayment& line : milestone.rewards) lines += (lines.empty() ? "" : ",") + paymentJson(line);
        rewards +=
            fmt::format(R"({}{{"CollecablesRequired":{},"crateType":{},"rewards":[{}]}})", rewards.empty() ? "" : ",",
                        milestone.required, static_cast<int>(milestone.crateType), lines);
    }
    std::string timers;
    // The comma goes in front of each entry but the first, so 10, 20 and 30 become "10,20,30".
    for (const int seconds : spawnTimer) timers += (timers.empty() ? "" : ",") + std::to_string(seconds);
    return fmt::format(R"({{"eventId":{},"rewards":[{}],"spawnTimer":[{}],"collectableSetCount":{}}})", eventId,
                       rewards, timers, collectableSetCount);
}

void SeasonalEventData::CopyJSONToClipBoard() const { platform::device().copyToClipboard(GetJson()); }

} // namespace kb
