/*
 * Turns the premium rides' JSON into checked event data and answers lookups on it. A shared event
 * reader gets readLevel through kDocument and builds the collection, and checkRides then goes over
 * the result beside the raw document, so that an error can point at the field concerned.
 * readPremiumRides does this for a document passed in, while premiumRides does it for the shipped
 * asset and keeps the result. The level lookup, and through it the level's look, draw on that kept
 * collection; premiumRider works from a level handed to it and a saved value.
 */
#include "game/events/trips/premium_trip_data.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/saved.hpp"
#include "game/events/trips/trip_loader.hpp"

namespace kb {
namespace {

using Level = PremiumTripSpecialEventData::Level;

std::vector<std::string> names(const Json& list) {
    std::vector<std::string> read;
    for (const Json& name : list.items()) read.push_back(name.asText());
    return read;
}

// Reads one level and applies the rules that it can be judged by alone; the rules that need its
// neighbours, such as numbering without gaps, wait for checkRides.
Level readLevel(const Json& level) {
    // Several fields below fall back to a default, so a misspelt "isHardLevel" would pass as false
    // if unknown keys were let through. A new field has to be added to this list as well as to the
    // initialiser.
    level.allowOnly({"levelNo", "isHardLevel", "distance", "carToLoad", "destination", "sceneToLoad",
                     "hasChristmasCharacter", "christmasTextLocalization", "eventDescriptionLocalisation",
                     "destinationLocalisation", "carToLoadImage", "passengers", "chritmasPassengers"});
    // The word's place in the list for "distance" becomes the enum's value, so the list must keep
    // the order of Distance: "LONG" comes third, which gives 2.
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
               .chritmasPassengers = names(level["chritmasPassengers"])};
    // With two digits, saved keys could meet: event 1 with level 11 and event 11 with level 1
    // would both end in 111.
    if (data.levelNo > kMostPremiumRidesPerKey) level["levelNo"].fail("saved keys take levels under 10");
    if (data.carToLoad.empty()) level["carToLoad"].fail("a ride is driven in a car of the catalogue");
    if (data.sceneToLoad.empty()) level["sceneToLoad"].fail("a ride is played in a scene");
    if (data.passengers.empty()) level["passengers"].fail("someone waits for the ride");
    if (data.hasChristmasCharacter && data.christmasTextLocalization.empty())
        level["christmasTextLocalization"].fail("a level with a Christmas passenger says so on its intro");
    if (data.hasChristmasCharacter && data.chritmasPassengers.empty())
        level["chritmasPassengers"].fail("a level with a Christmas passenger names them");
    return data;
}

/// What else a ride needs, field by field: `content` adds the shipped document's cars and scenes, which a test's
/// document need not have.
void checkRides(const Json& document, const PremiumTripSpecialEventlDataCollection& rides, bool content) {
    // Raw entries and parsed events are paired by position, here and for the levels below, so this
    // relies on the reader keeping the document's order and dropping nothing.
    const std::vector<Json> events = document["_levelsData"].items();
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (e + 1 > kMostPremiumRidesPerKey) events[e]["eventId"].fail("saved keys take ids under 10");
        const std::vector<Json> levels = events[e]["levels"].items();
        const PremiumTripSpecialEventData& event = rides.LevelsData()[e];
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // Looking up each number from 1 to the count also rules out duplicates and numbers
            // below 1, as either leaves a number missing. Levels 1, 2, 2 fail at l = 2, where 3 is
            // sought.
            const Level& level = event.premiumTripSpecialEventLevelDatas[l];
            // The marker offers the levels in turn from 1, so a gap would be a level that it never reaches.
            if (!event.GetSpecialEventIndex(static_cast<int>(l) + 1))
                levels[l]["levelNo"].fail(fmt::format("the levels run from 1 without gaps, so one is {}", l + 1));
            if (!content) continue;
            // The document gives the car's bare name; the catalogue's prefix is added here.
            if (!Template::find("CarsPrefab/" + level.carToLoad))
                levels[l]["carToLoad"].fail("the catalogue has no such car");
            if (!SceneManager::canLoad(level.sceneToLoad)) levels[l]["sceneToLoad"].fail("there is no such scene");
        }
    }
}

} // namespace

const EventDocumentFormat<PremiumTripSpecialEventData> PremiumTripSpecialEventData::kDocument{
    .assetName = "events/PremiumTripSpecialEventData.json",
    .kindName = "premium-ride",
    .levels = &PremiumTripSpecialEventData::premiumTripSpecialEventLevelDatas,
    .readLevel = readLevel};

PremiumTripSpecialEventlDataCollection readPremiumRides(const Json& document) {
    PremiumTripSpecialEventlDataCollection rides = PremiumTripSpecialEventlDataCollection::read(document);
    checkRides(document, rides, false);
    return rides;
}

const PremiumTripSpecialEventlDataCollection& premiumRides() {
    // Built on the first call and kept until the program ends, so references and level pointers
    // taken from it stay valid. If a check throws, nothing is kept and the next call reads again.
    static const PremiumTripSpecialEventlDataCollection rides = [] {
        const Json document = Assets::json(PremiumTripSpecialEventData::kDocument.assetName);
        PremiumTripSpecialEventlDataCollection read = PremiumTripSpecialEventlDataCollection::read(document);
        checkRides(document, read, true);
        return read;
    }();
    return rides;
}

const PremiumTripSpecialEventData::Level* premiumRideLevel(int eventId, int levelNo) {
    const PremiumTripSpecialEventData* event = premiumRides().GetData(eventId);
    return event ? event->GetSpecialEventIndex(levelNo) : nullptr;
}

// A saved 0 under the level's own key picks the first Christmas name, and other values leave
// `passenger` as given. Names after the first are not used here.
std::string premiumRider(int eventId, const PremiumTripSpecialEventData::Level& level, const std::string& passenger) {
    // The test for an empty list guards front() below, since a level passed in need not have gone
    // through readLevel.
    if (!level.hasChristmasCharacter || level.chritmasPassengers.empty()) return passenger;
    const SavedAt<int> christmas{TripLoader::keyOf("charcter_type_christmas_premium", eventId, level.levelNo)};
    return christmas.get() == 0 ? level.chritmasPassengers.front() : passenger;
}

// Gives nothing for an unknown event or level, so callers must check before using the look.
std::optional<LevelKind::LevelLook> premiumRideLevelLook(int eventId, int levelNo) {
    const PremiumTripSpecialEventData::Level* level = premiumRideLevel(eventId, levelNo);
    if (!level) return std::nullopt;
    // A ride is driven in the light the open world has; it is shown at dusk, as the menus show the rides.
    return LevelKind::LevelLook{level->sceneToLoad, level->carToLoad, LightMode::Dusk};
}

} // namespace kb
