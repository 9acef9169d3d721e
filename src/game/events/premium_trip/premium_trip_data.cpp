/*
 * Turns the JSON document of premium rides into events and their levels, and looks them up by
 * number. While reading, each id and level number is checked against its place in its list, and
 * the lookup by id rests on that: it goes straight to the place. The shipped collection passes one
 * more check, that its cars and scenes exist, before it is kept for the rest of the run.
 */
#include "game/events/premium_trip/premium_trip_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb {
namespace {

using Level = PremiumTripSpecialEventData::PremiumTripSpecialEventLevelData;

std::vector<std::string> names(const Json& list) {
    std::vector<std::string> read;
    for (const Json& name : list.items()) read.push_back(name.asText());
    return read;
}

Level readLevel(const Json& level) {
    level.allowOnly({"levelNo", "isHardLevel", "distance", "carToLoad", "destination", "sceneToLoad",
                     "hasChristmasCharacter", "christmasTextLocalization", "eventDescriptionLocalisation",
                     "destinationLocalisation", "carToLoadImage", "passengers", "chritmasPassengers"});
    // The answer of asOneOf is cast straight to Distance, so the three words must stay in the
    // enum's order: MEDIUM is second in both.
    Level data{.levelNo = level["levelNo"].asInt(),
               .isHardLevel = level["isHardLevel"].asBool(false),
               .distance = static_cast<PremiumTripSpecialEventData::Distance>(
                   level["distance"].asOneOf({"SHORT", "MEDIUM", "LONG"})),
               .carToLoad = level["carToLoad"].asText(),
               .destination = level["destination"].asText(),
               .sceneToLoad = level["sceneToLoad"].asText(),
               .hasChristmasCharacter = level["hasChristmasCharacter"].asBool(false),
               .christmasTextLocalization = level["christmasTextLocalization"].asText(""),
               .eventDescriptionLocalisation = level["eventDescriptionLocalisation"].asText(),
               .destinationLocalisation = level["destinationLocalisation"].asText(),
               .carToLoadImage = level["carToLoadImage"].asText(""),
               .passengers = names(level["passengers"]),
               .chritmasPassengers =
                   level.has("chritmasPassengers") ? names(level["chritmasPassengers"]) : std::vector<std::string>{}};
    if (data.carToLoad.empty()) level["carToLoad"].fail("a ride is driven in a car of the catalogue");
    if (data.sceneToLoad.empty()) level["sceneToLoad"].fail("a ride is played in a scene");
    if (data.passengers.empty()) level["passengers"].fail("someone waits for the ride");
    // The text is optional and defaults to empty, so its absence matters only once the flag is
    // known to be set.
    if (data.hasChristmasCharacter && data.christmasTextLocalization.empty())
        level["christmasTextLocalization"].fail("a level with a Christmas passenger says so on its intro");
    return data;
}

/// The shipped document's cars and scenes, which a test document need not have.
void checkContent(const Json& document, const PremiumTripSpecialEventlDataCollection& collection) {
    // The collection has one entry for each one in the document, in the same order, so the indexes
    // e and l find the same level in both. The document is walked as well because fail() is called
    // on its fields.
    const std::vector<Json> events = document["_levelsData"].items();
    for (std::size_t e = 0; e < events.size(); ++e) {
        const std::vector<Json> levels = events[e]["levels"].items();
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const Level& level = collection.LevelsData()[e].premiumTripSpecialEventLevelDatas[l];
            if (!Template::find("CarsPrefab/" + level.carToLoad))
                levels[l]["carToLoad"].fail("the catalogue has no such car");
            if (!SceneManager::canLoad(level.sceneToLoad)) levels[l]["sceneToLoad"].fail("there is no such scene");
        }
    }
}

} // namespace

// The pointer leads into the event's own vector, so it holds only while that vector is neither
// changed nor destroyed.
const Level* PremiumTripSpecialEventData::GetSpecialEventIndex(int levelNo) const {
    const auto found = std::ranges::find(premiumTripSpecialEventLevelDatas, levelNo, &Level::levelNo);
    return found == premiumTripSpecialEventLevelDatas.end() ? nullptr : &*found;
}

PremiumTripSpecialEventlDataCollection PremiumTripSpecialEventlDataCollection::read(const Json& document) {
    document.allowOnly({"_levelsData"});
    PremiumTripSpecialEventlDataCollection collection;
    for (const Json& event : document["_levelsData"].items()) {
        event.allowOnly({"eventId", "levels"});
        PremiumTripSpecialEventData data;
        data.eventId = event["eventId"].asInt();
        // The event isn't in the collection yet, hence the plus one: with two events read, the
        // next must have the id 3.
        if (data.eventId != std::ssize(collection.events_) + 1)
            event["eventId"].fail(
                fmt::format("the ids run from 1 without gaps, so this one is {}", collection.events_.size() + 1));
        // Joined without a separator, event 1 with level 11 and event 11 with level 1 would both
        // give 111.
        if (data.eventId > kMostPerKey) event["eventId"].fail("saved keys take ids under 10");
        for (const Json& level : event["levels"].items()) {
            data.premiumTripSpecialEventLevelDatas.push_back(readLevel(level));
            // The marker offers the levels in turn from 1, so a gap would be a level it never reaches.
            const int number = data.premiumTripSpecialEventLevelDatas.back().levelNo;
            // This level has already been added, so the size itself is the number expected: the
            // first level finds a size of 1.
            if (number != std::ssize(data.premiumTripSpecialEventLevelDatas))
                level["levelNo"].fail(fmt::format("the levels run from 1 without gaps, so this one is {}",
                                                  data.premiumTripSpecialEventLevelDatas.size()));
            if (number > kMostPerKey) level["levelNo"].fail("saved keys take levels under 10");
        }
        if (data.premiumTripSpecialEventLevelDatas.empty()) event["levels"].fail("every event has a level 1");
        data.noOfLevelsInThisLevelType = static_cast<int>(data.premiumTripSpecialEventLevelDatas.size());
        collection.events_.push_back(std::move(data));
    }
    return collection;
}

const PremiumTripSpecialEventlDataCollection& PremiumTripSpecialEventlDataCollection::shipped() {
    // Reading and checking run on the first call, and other threads wait for it to finish. If a
    // check throws, the static stays uninitialised and the next call starts again.
    static const PremiumTripSpecialEventlDataCollection collection = [] {
        const Json document = Assets::json(kAssetName);
        PremiumTripSpecialEventlDataCollection read = PremiumTripSpecialEventlDataCollection::read(document);
        checkContent(document, read);
        return read;
    }();
    return collection;
}

// Since read() puts id n at index n - 1, no search is needed: id 3 is events_[2]. Zero, negative
// and too large ids give null.
const PremiumTripSpecialEventData* PremiumTripSpecialEventlDataCollection::GetData(int id) const {
    return id >= 1 && id <= std::ssize(events_) ? &events_[id - 1] : nullptr;
}

const Level* PremiumTripSpecialEventlDataCollection::levelOf(int eventId, int levelNo) const {
    const PremiumTripSpecialEventData* event = GetData(eventId);
    return event ? event->GetSpecialEventIndex(levelNo) : nullptr;
}

} // namespace kb
